# The language server's test program: its logic in-process, and the real
# tesmora-lsp over pipes, driven by a client of our own. The client's process
# layer is a library, which the benchmarks drive the server with too.
add_library(tesmora_lsp_process STATIC lsp/${TESMORA_NATIVE}/ServerProcess.cpp)
target_include_directories(tesmora_lsp_process PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(tesmora_lsp_process PRIVATE tesmora_options)

tesmora_add_gtest(lsp_test
    SOURCES lsp/LspLogicTest.cpp lsp/LspServerTest.cpp lsp/LspClient.cpp
    LIBS tesmora_lsp tesmora_lsp_process tesmora_core_test_support)
add_dependencies(lsp_test tesmora-lsp)
target_compile_definitions(lsp_test PRIVATE TESMORA_LSP_PROGRAM="$<TARGET_FILE:tesmora-lsp>")
set_target_properties(tesmora_lsp_process lsp_test PROPERTIES AUTOMOC OFF)
