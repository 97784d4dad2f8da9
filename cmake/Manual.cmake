# The manual pages, tesmora(1) and tesmora-check(1): configured with the
# version and compressed as Debian keeps them; cmake --install and the
# package install the same files.
include(GNUInstallDirs)
set(TESMORA_MAN_DATE ${TESMORA_RELEASE_DATE})
set(TESMORA_MAN_PAGES)
foreach(page tesmora tesmora-check)
    set(source ${PROJECT_BINARY_DIR}/man/${page}.1)
    configure_file(${PROJECT_SOURCE_DIR}/docs/man/${page}.1.in ${source} @ONLY)
    add_custom_command(OUTPUT ${source}.gz
        COMMAND gzip -9nc ${source} > ${source}.gz
        DEPENDS ${source}
        COMMENT "Compressing the manual page ${page}(1)")
    list(APPEND TESMORA_MAN_PAGES ${source}.gz)
endforeach()
add_custom_target(tesmora_manual ALL DEPENDS ${TESMORA_MAN_PAGES})
install(FILES ${TESMORA_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
