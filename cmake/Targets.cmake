# One folder, one target: every source below the folder belongs to it.

function(tmb_folder_sources result folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h ${folder}/*.qrc)
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

function(tmb_use_qt target)
    set_target_properties(${target} PROPERTIES AUTOMOC ON AUTORCC ON)
    target_precompile_headers(${target} PRIVATE <QCoreApplication> <QImage> <QVariant> <filesystem> <functional>)
endfunction()

# tmb_library(<folder> [QT] USES <target>...) makes tmb_<folder>.
function(tmb_library folder)
    cmake_parse_arguments(PARSE_ARGV 1 arg "QT" "" "USES")
    tmb_folder_sources(sources ${folder})
    if(NOT sources MATCHES "\\.cpp")
        add_library(tmb_${folder} INTERFACE)
        target_link_libraries(tmb_${folder} INTERFACE ${arg_USES})
        return()
    endif()
    add_library(tmb_${folder} STATIC ${sources})
    target_include_directories(tmb_${folder} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(tmb_${folder} PUBLIC ${arg_USES})
    if(arg_QT)
        tmb_use_qt(tmb_${folder})
    else()
        set_target_properties(tmb_${folder} PROPERTIES INTERPROCEDURAL_OPTIMIZATION ${TMB_LTO})
    endif()
endfunction()

# tmb_program(<name> SOURCES <file>... USES <target>...) puts the program at the top of the build folder.
function(tmb_program name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;USES")
    add_executable(${name} ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE ${arg_USES})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
endfunction()

# tmb_render_plugin(<name> <source> <folder>) makes <build>/<folder>/<name>.rpi, as the target plugin-<name>.
function(tmb_render_plugin name source folder)
    add_library(plugin-${name} MODULE ${source})
    target_include_directories(plugin-${name} PRIVATE ${PROJECT_SOURCE_DIR}/src/filters)
    set_target_properties(plugin-${name} PROPERTIES
        OUTPUT_NAME ${name} PREFIX "" SUFFIX .rpi LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/${folder})
endfunction()
