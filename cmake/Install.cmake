# `cmake --install build` (with --prefix, and DESTDIR for a staging folder): the program, its manual, its icon, its
# desktop entry and its file types. The test programs and test plug-ins stay in the build folder.

# Relative to the prefix. The program finds them from its own place, so an installed tree may be moved as a whole.
set(TMB_INSTALLED_FILES share/tamberlin)
set(TMB_INSTALLED_PLUGINS lib/tamberlin/plugins)
target_compile_definitions(tmb_platform PRIVATE TMB_INSTALLED_FILES="${TMB_INSTALLED_FILES}"
                                                TMB_INSTALLED_PLUGINS="${TMB_INSTALLED_PLUGINS}")

install(TARGETS tamberlin RUNTIME DESTINATION bin)
install(FILES ${PROJECT_BINARY_DIR}/tmb-x_help.html DESTINATION ${TMB_INSTALLED_FILES})
# Languages (tmb_<code>.qm) go beside the manual, render plug-ins (*.rpi) in their own folder.
install(DIRECTORY DESTINATION ${TMB_INSTALLED_PLUGINS})
install(FILES ${PROJECT_SOURCE_DIR}/src/shell/icon/tamberlin.png DESTINATION share/icons/hicolor/128x128/apps)
install(FILES ${PROJECT_SOURCE_DIR}/dist/tamberlin.desktop DESTINATION share/applications)
install(FILES ${PROJECT_SOURCE_DIR}/dist/tamberlin.xml DESTINATION share/mime/packages)

# Into a staging folder, the packager's tools make the indexes on the target machine.
install(CODE [[
    if(NOT DEFINED ENV{DESTDIR} OR "$ENV{DESTDIR}" STREQUAL "")
        find_program(update_mime update-mime-database)
        if(update_mime)
            execute_process(COMMAND ${update_mime} "${CMAKE_INSTALL_PREFIX}/share/mime")
        endif()
    endif()
]])
