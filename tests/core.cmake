# Test programs of the core and of tesmora-check.

# Temporary folders, child processes and report diffs for the core's tests.
add_library(tesmora_core_test_support STATIC util/TempFolder.cpp util/ChildProcess.cpp)
target_include_directories(tesmora_core_test_support PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(tesmora_core_test_support PUBLIC GTest::gtest util PRIVATE tesmora_options)
set_target_properties(tesmora_core_test_support PROPERTIES AUTOMOC OFF)

tesmora_add_gtest(core_util_tests
    SOURCES util/mMiscTest.cpp util/TextCodecTest.cpp util/FileReaderTest.cpp
    LIBS tesmora_core tesmora_core_test_support)

tesmora_add_gtest(core_model_tests
    SOURCES model/NumericKeyTest.cpp model/cTranslationCompareTest.cpp
    LIBS tesmora_core tesmora_core_test_support)

tesmora_add_gtest(core_check_tests
    SOURCES check/RunCheckTest.cpp check/FindingTest.cpp
    LIBS tesmora_core tesmora_core_test_support)

tesmora_add_gtest(core_app_tests
    SOURCES app/CheckCommandTest.cpp app/CheckFormatsTest.cpp
    LIBS tesmora_check_command tesmora_core_test_support nlohmann_json::nlohmann_json)
add_dependencies(core_app_tests tesmora-check)
target_compile_definitions(core_app_tests PRIVATE
    TESMORA_CHECK_PROGRAM="$<TARGET_FILE:tesmora-check>")

set_target_properties(core_util_tests core_model_tests core_check_tests core_app_tests
    PROPERTIES AUTOMOC OFF)
