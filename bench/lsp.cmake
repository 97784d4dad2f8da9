# The language server: diagnostics after each edit of a scripted session, in
# process and through the real program's pipes, and the program's idle memory.
if(TARGET tesmora_lsp_process)
    tesmora_add_bench(lsp SOURCES lsp/LspBench.cpp LIBS tesmora_lsp tesmora_lsp_process)
    set_target_properties(bench_lsp PROPERTIES AUTOMOC OFF)
    add_dependencies(bench_lsp tesmora-lsp)
    target_compile_definitions(bench_lsp PRIVATE TESMORA_LSP_PROGRAM="$<TARGET_FILE:tesmora-lsp>")
endif()
