# The language server's test program: its logic in-process, and the real
# tesmora-lsp over pipes, driven by a client of our own.
tesmora_add_gtest(lsp_tests
    SOURCES lsp/LspLogicTest.cpp lsp/LspServerTest.cpp lsp/LspClient.cpp
        lsp/${TESMORA_NATIVE}/ServerProcess.cpp
    LIBS tesmora_lsp tesmora_core_test_support)
add_dependencies(lsp_tests tesmora-lsp)
target_compile_definitions(lsp_tests PRIVATE TESMORA_LSP_PROGRAM="$<TARGET_FILE:tesmora-lsp>")
set_target_properties(lsp_tests PROPERTIES AUTOMOC OFF)
