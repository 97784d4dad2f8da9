# The manual pages, tesmora(1), tesmora-check(1) and tesmora-lsp(1):
# configured with the version and compressed as Debian keeps them; cmake
# --install and the packages install the same files, the window's page with
# the window and the others with the tools.
include(GNUInstallDirs)
set(TESMORA_MAN_DATE ${TESMORA_RELEASE_DATE})
set(TESMORA_MAN_PAGES)
foreach(entry tesmora:window tesmora-check:tools tesmora-lsp:tools)
    string(REPLACE ":" ";" entry ${entry})
    list(GET entry 0 page)
    list(GET entry 1 component)
    set(source ${PROJECT_BINARY_DIR}/man/${page}.1)
    configure_file(${PROJECT_SOURCE_DIR}/docs/man/${page}.1.in ${source} @ONLY)
    add_custom_command(OUTPUT ${source}.gz
        COMMAND gzip -9nc ${source} > ${source}.gz
        DEPENDS ${source}
        COMMENT "Compressing the manual page ${page}(1)")
    list(APPEND TESMORA_MAN_PAGES ${source}.gz)
    install(FILES ${source}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT ${component})
endforeach()
add_custom_target(tesmora_manual ALL DEPENDS ${TESMORA_MAN_PAGES})
