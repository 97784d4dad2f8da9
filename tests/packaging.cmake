# The manual pages and the Debian packages, as a user gets them; a parent
# project that takes Tesmora in makes packages of its own.
add_test(NAME ManualPages
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/packaging/manual_test.sh ${PROJECT_BINARY_DIR}/man
        $<TARGET_FILE:tesmora-check> $<TARGET_FILE:tesmora-lsp>)
if(NOT TESMORA_SANITIZE AND PROJECT_IS_TOP_LEVEL)
    add_test(NAME DebianPackage
        COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/packaging/package_test.sh ${CMAKE_CPACK_COMMAND}
            ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR} ${PROJECT_VERSION}
            "tesmora-check;tesmora-lsp")
    # The longest case: started first, it runs beside the others.
    set_tests_properties(DebianPackage PROPERTIES TIMEOUT 300 COST 1000)
endif()
