# The Windows packages: tesmora-<version>-setup.exe, a per-user installer made
# with Debian's makensis, and tesmora-<version>-win32.zip with the portable
# programs. Both hold the same stripped programs and the reference file.

find_program(TESMORA_MAKENSIS makensis REQUIRED)

set(package_name tesmora-${PROJECT_VERSION})
set(package_root ${PROJECT_BINARY_DIR}/package)
set(stage ${package_root}/${package_name}-win32)
set(TESMORA_SETUP ${PROJECT_BINARY_DIR}/${package_name}-setup.exe)
set(TESMORA_ZIP ${PROJECT_BINARY_DIR}/${package_name}-win32.zip)
set(TESMORA_SETUP ${TESMORA_SETUP} PARENT_SCOPE)
set(TESMORA_ZIP ${TESMORA_ZIP} PARENT_SCOPE)
set(installer_script ${PROJECT_SOURCE_DIR}/packaging/win32/tesmora.nsi)

add_custom_command(OUTPUT ${stage}/tesmora.exe ${stage}/tesmora-check.exe ${stage}/english.lng
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}
    COMMAND ${CMAKE_STRIP} -o ${stage}/tesmora.exe $<TARGET_FILE:tesmora>
    COMMAND ${CMAKE_STRIP} -o ${stage}/tesmora-check.exe $<TARGET_FILE:tesmora-check>
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/data/english.lng ${stage}/english.lng
    DEPENDS tesmora tesmora-check ${PROJECT_SOURCE_DIR}/data/english.lng VERBATIM)

add_custom_command(OUTPUT ${TESMORA_ZIP}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${TESMORA_ZIP}
    COMMAND ${CMAKE_COMMAND} -E tar cf ${TESMORA_ZIP} --format=zip ${package_name}-win32
    WORKING_DIRECTORY ${package_root}
    DEPENDS ${stage}/tesmora.exe ${stage}/tesmora-check.exe ${stage}/english.lng VERBATIM)

add_custom_command(OUTPUT ${TESMORA_SETUP}
    COMMAND ${TESMORA_MAKENSIS} -V2 -DVERSION=${PROJECT_VERSION} -DBINDIR=${stage}
        -DICON=${TESMORA_ICON} -DOUTFILE=${TESMORA_SETUP} ${installer_script}
    DEPENDS ${installer_script} ${stage}/tesmora.exe ${stage}/tesmora-check.exe
        ${stage}/english.lng ${TESMORA_ICON} VERBATIM)

add_custom_target(windows_packages ALL DEPENDS ${TESMORA_SETUP} ${TESMORA_ZIP})
