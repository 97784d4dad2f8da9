# The language server in real editors, headless: Neovim's own LSP client and
# Emacs's eglot, each against what tesmora-check reports on the same file.
foreach(editor Neovim Emacs)
    string(TOLOWER ${editor} script)
    add_test(NAME LspIn${editor}
        COMMAND ${CMAKE_CURRENT_LIST_DIR}/editor_test.sh ${script} $<TARGET_FILE:tesmora-lsp>
            $<TARGET_FILE:tesmora-check> ${PROJECT_SOURCE_DIR})
    # Each wait inside the editor is bounded well within the test's own limit.
    set_tests_properties(LspIn${editor} PROPERTIES TIMEOUT 90 ENVIRONMENT TESMORA_WAIT_MS=30000)
endforeach()
