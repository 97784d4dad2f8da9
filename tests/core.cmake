# Test programs of the core and of tesmora-check.

# Temporary folders, child processes, the system's special entries and report
# diffs for the core's tests.
add_library(tesmora_core_test_support STATIC
    util/TempFolder.cpp
    util/${TESMORA_NATIVE}/ChildProcess.cpp
    util/${TESMORA_NATIVE}/SystemEntries.cpp
    util/${TESMORA_NATIVE}/FileTestRows.cpp)
target_include_directories(tesmora_core_test_support PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(tesmora_core_test_support
    PUBLIC GTest::gtest PRIVATE tesmora_core tesmora_options)
if(NOT WIN32)
    # openpty
    target_link_libraries(tesmora_core_test_support PRIVATE util)
endif()
set_target_properties(tesmora_core_test_support PROPERTIES AUTOMOC OFF)
tesmora_use_test_pch(tesmora_core_test_support)

# Cases that exist on one platform only.
if(WIN32)
    set(TESMORA_NATIVE_NAME Win32)
else()
    set(TESMORA_NATIVE_NAME Posix)
endif()
set(TESMORA_CORE_PLATFORM_TESTS util/${TESMORA_NATIVE}/FileReader${TESMORA_NATIVE_NAME}Test.cpp)
if(NOT WIN32)
    list(APPEND TESMORA_CORE_PLATFORM_TESTS util/posix/mMiscPosixTest.cpp
        util/posix/ChildProcessPosixTest.cpp)
endif()
set(TESMORA_APP_PLATFORM_TESTS app/${TESMORA_NATIVE}/CheckCommand${TESMORA_NATIVE_NAME}Test.cpp)
if(NOT WIN32)
    # The output formats' cases with links, FIFOs, a shell, a terminal or
    # names that are not UTF-8.
    list(APPEND TESMORA_APP_PLATFORM_TESTS app/posix/CheckFormatsPosixTest.cpp)
endif()

tesmora_add_gtest(core_util_test
    SOURCES util/mMiscTest.cpp util/TextCodecTest.cpp util/ByteScanTest.cpp
        util/FileReaderTest.cpp util/TerminalTextTest.cpp
        ${TESMORA_CORE_PLATFORM_TESTS}
    LIBS tesmora_core tesmora_core_test_support)

tesmora_add_gtest(core_model_test
    SOURCES model/NumericKeyTest.cpp model/cTranslationCompareTest.cpp
    LIBS tesmora_core tesmora_core_test_support)

tesmora_add_gtest(core_check_test
    SOURCES check/RunCheckTest.cpp check/FindingTest.cpp check/RulesTest.cpp
        check/AddedChecksTest.cpp
    LIBS tesmora_core tesmora_core_test_support)

tesmora_add_gtest(core_app_test
    SOURCES app/CheckCommandTest.cpp app/CheckFormatsTest.cpp app/CheckModelTest.cpp
        app/JsonWriterTest.cpp
        ${TESMORA_APP_PLATFORM_TESTS}
    LIBS tesmora_check_command tesmora_core_test_support nlohmann_json::nlohmann_json)
add_dependencies(core_app_test tesmora-check)
target_compile_definitions(core_app_test PRIVATE
    TESMORA_CHECK_PROGRAM="$<TARGET_FILE:tesmora-check>")

set_target_properties(core_util_test core_model_test core_check_test core_app_test
    PROPERTIES AUTOMOC OFF)

if(WIN32)
    # The console needs a terminal for Wine to give it; no emulator wraps this one.
    add_test(NAME CheckCommandTest.ConsoleShowsEveryCharacter
        COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/app/win32/console_test.sh
            ${CMAKE_BINARY_DIR}/wine-prefix $<TARGET_FILE:tesmora-check>)
endif()
