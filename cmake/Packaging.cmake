# `make package`: two Debian packages, made by CPack from the install step's
# components. tesmora-tools (component "tools") holds the programs without a
# window, tesmora-check and tesmora-lsp, with english.lng and their manual
# pages, and needs no Qt, so that a headless CI machine installs it alone;
# tesmora (component "window") holds the window and depends on it.
set(TESMORA_MAINTAINER "Tesmora maintainers <maintainers@users.noreply.c-seed-b62021c2.example>")

# The copyright file and the compressed changelog that every package carries.
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${PROJECT_BINARY_DIR}/packaging/changelog
    @ONLY)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/packaging/changelog.gz
    COMMAND gzip -9nc ${PROJECT_BINARY_DIR}/packaging/changelog >
        ${PROJECT_BINARY_DIR}/packaging/changelog.gz
    DEPENDS ${PROJECT_BINARY_DIR}/packaging/changelog)
add_custom_target(tesmora_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
foreach(entry tesmora:window tesmora-tools:tools)
    string(REPLACE ":" ";" entry ${entry})
    list(GET entry 0 package)
    list(GET entry 1 component)
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright
        ${PROJECT_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides
    DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME tesmora-tools COMPONENT tools)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tesmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tesmora")
set(CPACK_PACKAGE_CONTACT ${TESMORA_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL tools window)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_TOOLS_PACKAGE_NAME tesmora-tools)
set(CPACK_DEBIAN_WINDOW_PACKAGE_NAME tesmora)
# The window depends on the tools of its own version.
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_COMPONENT_WINDOW_DEPENDS tools)
# The other dependencies come from the libraries the programs really link.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The first line is the summary; CPack indents the others, and an empty line
# parts two paragraphs.
set(tesmora_about
    "Tesmora compares an Ombrix language file (.lng) with a reference file and
reports missing metadata, a version that differs from the reference, and
every numbered text that is missing, extra, defined more than once or has
another count of % variables.")
set(CPACK_DEBIAN_TOOLS_DESCRIPTION
    "check Ombrix language files against a reference file, without a window
${tesmora_about}

This package holds the command-line checker, tesmora-check, which writes
the report, JSON or compiler-style lines for CI and checks whole folders of
translations at once; the language server, tesmora-lsp, which shows the
same findings in any editor that speaks the Language Server Protocol, as a
file is typed, with hovers and quick fixes; and the English reference file.
Neither needs a display or Qt.")
set(CPACK_DEBIAN_WINDOW_DESCRIPTION
    "check Ombrix language files against a reference file, in a window
${tesmora_about}

This package holds the window, tesmora. The command-line checker and the
language server are in tesmora-tools.")
include(CPack)
