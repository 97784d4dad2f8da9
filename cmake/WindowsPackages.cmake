# The Windows packages: tesmora-<version>-setup.exe, a per-user installer made
# with Debian's makensis, and tesmora-<version>-win32.zip with the portable
# programs. Both hold the same stripped programs (the window, the checker and
# the language server) and the reference file; the zip also a README.txt on
# how to use the programs, since nothing installs a shortcut or a manual.

find_program(TESMORA_MAKENSIS makensis REQUIRED)

set(package_name tesmora-${PROJECT_VERSION})
set(package_root ${PROJECT_BINARY_DIR}/package)
set(stage ${package_root}/${package_name}-win32)
set(TESMORA_SETUP ${PROJECT_BINARY_DIR}/${package_name}-setup.exe)
set(TESMORA_ZIP ${PROJECT_BINARY_DIR}/${package_name}-win32.zip)
set(TESMORA_SETUP ${TESMORA_SETUP} PARENT_SCOPE)
set(TESMORA_ZIP ${TESMORA_ZIP} PARENT_SCOPE)
set(installer_script ${PROJECT_SOURCE_DIR}/packaging/win32/tesmora.nsi)

set(programs tesmora tesmora-check tesmora-lsp)
set(staged ${stage}/english.lng ${stage}/README.txt)
set(strip_commands)
foreach(program ${programs})
    list(APPEND staged ${stage}/${program}.exe)
    list(APPEND strip_commands
        COMMAND ${CMAKE_STRIP} -o ${stage}/${program}.exe $<TARGET_FILE:${program}>)
endforeach()
# Notepad and every other Windows editor read CR LF.
configure_file(${PROJECT_SOURCE_DIR}/packaging/win32/README.txt.in ${package_root}/README.txt
    @ONLY NEWLINE_STYLE CRLF)

add_custom_command(OUTPUT ${staged}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}
    ${strip_commands}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/data/english.lng ${stage}/english.lng
    COMMAND ${CMAKE_COMMAND} -E copy ${package_root}/README.txt ${stage}/README.txt
    DEPENDS ${programs} ${PROJECT_SOURCE_DIR}/data/english.lng ${package_root}/README.txt VERBATIM)

add_custom_command(OUTPUT ${TESMORA_ZIP}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${TESMORA_ZIP}
    COMMAND ${CMAKE_COMMAND} -E tar cf ${TESMORA_ZIP} --format=zip ${package_name}-win32
    WORKING_DIRECTORY ${package_root}
    DEPENDS ${staged} VERBATIM)

# The installer leaves the README out: it puts the programs on the Start
# menu and, if asked, tesmora-check on the PATH.
add_custom_command(OUTPUT ${TESMORA_SETUP}
    COMMAND ${TESMORA_MAKENSIS} -V2 -DVERSION=${PROJECT_VERSION} -DBINDIR=${stage}
        -DICON=${TESMORA_ICON} -DOUTFILE=${TESMORA_SETUP} ${installer_script}
    DEPENDS ${installer_script} ${staged} ${TESMORA_ICON} VERBATIM)

add_custom_target(windows_packages ALL DEPENDS ${TESMORA_SETUP} ${TESMORA_ZIP})
