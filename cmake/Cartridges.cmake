# Builds cartridges from our own sources with the start-up code in tools/cartridge. The images land in
# <build>/cartridges, and the target `cartridges` builds them all.

find_program(TMB_ARM_GCC arm-none-eabi-gcc REQUIRED)
find_program(TMB_ARM_OBJCOPY arm-none-eabi-objcopy REQUIRED)
find_program(TMB_SDCC sdcc REQUIRED)
find_program(TMB_SDAS sdasgb REQUIRED)
find_program(TMB_MAKEBIN makebin REQUIRED)

set(TMB_CARTRIDGE_DIR ${PROJECT_BINARY_DIR}/cartridges)
set(TMB_CARTRIDGE_KIT ${PROJECT_SOURCE_DIR}/tools/cartridge)
file(MAKE_DIRECTORY ${TMB_CARTRIDGE_DIR})
add_custom_target(cartridges)

# Makes the listed sources absolute, and finds the headers that lie beside them, in the kit or shared by both kits.
function(tmb_cartridge_inputs kit sources_variable headers_variable)
    file(GLOB headers ${kit}/* ${TMB_CARTRIDGE_KIT}/*.h)
    foreach(source IN LISTS ${sources_variable})
        cmake_path(ABSOLUTE_PATH source)
        cmake_path(GET source PARENT_PATH folder)
        file(GLOB beside ${folder}/*.h)
        list(APPEND absolute ${source})
        list(APPEND headers ${beside})
    endforeach()
    set(${sources_variable} ${absolute} PARENT_SCOPE)
    set(${headers_variable} ${headers} PARENT_SCOPE)
endfunction()

function(tmb_cartridge_target file)
    add_custom_target(cartridge-${file} DEPENDS ${TMB_CARTRIDGE_DIR}/${file})
    add_dependencies(cartridges cartridge-${file})
endfunction()

# tmb_gba_cartridge(<name> SOURCES <.c or .s>... [OPTIONS <gcc option>...]) makes <name>.gba and <name>.elf.
# The code is THUMB at -O2 unless the options say otherwise.
function(tmb_gba_cartridge name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;OPTIONS")
    set(kit ${TMB_CARTRIDGE_KIT}/gba)
    set(stem ${TMB_CARTRIDGE_DIR}/${name})
    tmb_cartridge_inputs(${kit} arg_SOURCES headers)
    add_custom_command(
        OUTPUT ${stem}.gba ${stem}.elf
        COMMAND ${TMB_ARM_GCC} -mcpu=arm7tdmi -mthumb -mthumb-interwork -O2 -g -Wall -Wextra -ffreestanding -nostdlib
                ${arg_OPTIONS} -I${kit} -T${kit}/cartridge.ld -Wl,--no-warn-rwx-segments
                ${kit}/start.s ${kit}/memory.c ${arg_SOURCES} -lgcc -o ${stem}.elf
        COMMAND ${TMB_ARM_OBJCOPY} -O binary ${stem}.elf ${stem}.gba
        DEPENDS ${arg_SOURCES} ${headers}
        COMMENT "Building cartridge ${name}.gba"
        VERBATIM)
    tmb_cartridge_target(${name}.gba)
endfunction()

# tmb_gb_cartridge(<name> SOURCES <.c or .s>... [OPTIONS <sdcc option>...] [HEADER <makebin option>...]) makes
# <name>.gb. Header options: -yc colour, -ys Super Game Boy, -yt type, -yo ROM banks, -ya RAM banks.
function(tmb_gb_cartridge name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;OPTIONS;HEADER")
    set(kit ${TMB_CARTRIDGE_KIT}/gb)
    set(work ${CMAKE_CURRENT_BINARY_DIR}/${name}.dir)
    file(MAKE_DIRECTORY ${work})
    tmb_cartridge_inputs(${kit} arg_SOURCES headers)
    foreach(source IN LISTS arg_SOURCES ITEMS ${kit}/start.s)
        cmake_path(GET source STEM stem)
        list(PREPEND objects ${work}/${stem}.rel)  # the start-up code comes first: it orders the areas
        if(source MATCHES "\\.s$")
            list(APPEND compile COMMAND ${TMB_SDAS} -o ${work}/${stem}.rel ${source})
        else()
            list(APPEND compile COMMAND ${TMB_SDCC} -msm83 ${arg_OPTIONS} -I${kit} -c ${source} -o ${work}/${stem}.rel)
        endif()
    endforeach()
    add_custom_command(
        OUTPUT ${TMB_CARTRIDGE_DIR}/${name}.gb
        ${compile}
        COMMAND ${TMB_SDCC} -msm83 --no-std-crt0 --code-loc 0x200 --data-loc 0xC000 ${objects} -o ${work}/image.ihx
        COMMAND ${TMB_MAKEBIN} -Z -yN -yn TAMBERLIN ${arg_HEADER} ${work}/image.ihx ${TMB_CARTRIDGE_DIR}/${name}.gb
        DEPENDS ${arg_SOURCES} ${headers}
        COMMENT "Building cartridge ${name}.gb"
        VERBATIM)
    tmb_cartridge_target(${name}.gb)
endfunction()
