# `make package`: the Debian package tesmora_<version>_amd64.deb, made by CPack
# from what the install step puts in place.
set(TESMORA_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/tesmora)
set(TESMORA_MAINTAINER "Tesmora maintainers <maintainers@users.noreply.c-seed-b62021c2.example>")

# The copyright file and the compressed changelog that every package carries.
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog
    @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.gz
    COMMAND gzip -9nc ${CMAKE_BINARY_DIR}/packaging/changelog >
        ${CMAKE_BINARY_DIR}/packaging/changelog.gz
    DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog)
add_custom_target(tesmora_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
    DESTINATION ${TESMORA_DOCDIR})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/lintian-overrides
    DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME tesmora)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tesmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tesmora")
set(CPACK_PACKAGE_CONTACT ${TESMORA_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "check Ombrix language files against a reference file")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The dependencies come from the libraries the programs really link.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# CPack puts the summary first and indents these lines; an empty line parts
# two paragraphs.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Tesmora compares an Ombrix language file (.lng) with a reference file and
reports missing metadata, a version that differs from the reference, and
every numbered text that is missing, extra, defined more than once or has
another count of % variables.

The package holds the window, tesmora, and the command-line checker,
tesmora-check, which writes the same report, JSON or compiler-style lines
for editors and CI, and checks whole folders of translations at once.")
include(CPack)
