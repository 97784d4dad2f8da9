# The resources of the Windows programs: the application manifest, the icon
# (drawn from data/icons/tesmora.svg at build time with Debian's rsvg-convert
# and icotool) and a version resource.

find_program(TESMORA_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(TESMORA_ICOTOOL icotool REQUIRED)

set(TESMORA_GENERATED ${PROJECT_BINARY_DIR}/generated/win32)
set(TESMORA_MANIFEST ${TESMORA_GENERATED}/tesmora.manifest)
set(TESMORA_ICON ${TESMORA_GENERATED}/tesmora.ico)
configure_file(${PROJECT_SOURCE_DIR}/src/app/win32/tesmora.manifest.in ${TESMORA_MANIFEST} @ONLY)
# The manifest alone, for the test programs.
set(TESMORA_MANIFEST_RC ${TESMORA_GENERATED}/manifest.rc)
configure_file(${PROJECT_SOURCE_DIR}/src/app/win32/manifest.rc.in ${TESMORA_MANIFEST_RC} @ONLY)

# The sizes that Explorer, the taskbar and the caption ask for, 256 stored as PNG.
set(icon_svg ${PROJECT_SOURCE_DIR}/data/icons/tesmora.svg)
set(icon_images)
foreach(size 16 24 32 48 256)
    set(image ${TESMORA_GENERATED}/tesmora-${size}.png)
    add_custom_command(OUTPUT ${image}
        COMMAND ${TESMORA_RSVG_CONVERT} -w ${size} -h ${size} -o ${image} ${icon_svg}
        DEPENDS ${icon_svg} VERBATIM)
    list(APPEND icon_images ${image})
endforeach()
list(POP_BACK icon_images icon_large)
add_custom_command(OUTPUT ${TESMORA_ICON}
    COMMAND ${TESMORA_ICOTOOL} -c -o ${TESMORA_ICON} ${icon_images} --raw=${icon_large}
    DEPENDS ${icon_images} ${icon_large} VERBATIM)
add_custom_target(tesmora_icon DEPENDS ${TESMORA_ICON})

# What the Win32 sources may call: Windows 10's interfaces, in their wide forms.
set(TESMORA_WIN32_DEFINITIONS _WIN32_WINNT=0x0A00 WINVER=0x0A00 UNICODE _UNICODE NOMINMAX)

# tesmora_windows_resources(TARGET DESCRIPTION): gives a program the icon, the
# manifest and a version resource that names it and says what it is.
function(tesmora_windows_resources target description)
    set(TESMORA_PROGRAM ${target})
    set(TESMORA_DESCRIPTION ${description})
    set(script ${TESMORA_GENERATED}/${target}.rc)
    configure_file(${PROJECT_SOURCE_DIR}/src/app/win32/program.rc.in ${script} @ONLY)
    set_source_files_properties(${script} PROPERTIES
        OBJECT_DEPENDS "${TESMORA_ICON};${TESMORA_MANIFEST}")
    target_sources(${target} PRIVATE ${script})
    add_dependencies(${target} tesmora_icon)
endfunction()
