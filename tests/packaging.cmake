# The manual pages and the Debian package, as a user gets them.
add_test(NAME ManualPages
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/packaging/manual_test.sh ${PROJECT_BINARY_DIR}/man
        $<TARGET_FILE:tesmora-check>)
if(NOT TESMORA_SANITIZE AND PROJECT_IS_TOP_LEVEL)
    add_test(NAME DebianPackage
        COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/packaging/package_test.sh ${CMAKE_CPACK_COMMAND}
            ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR} ${PROJECT_VERSION})
    # The longest case: started first, it runs beside the others.
    set_tests_properties(DebianPackage PROPERTIES TIMEOUT 300 COST 1000)
endif()
