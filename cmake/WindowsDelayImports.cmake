# Delay-loaded system libraries for the Windows programs. The DLLs that only
# the dialogs or a drop need (comdlg32 with winspool, shell32) cost the
# window's start under Wine about a third of its time when the loader maps
# them up front; a delay import maps one at the first call into it instead.
#
# tesmora_delay_import(NAME DLL) makes the library delayed_NAME, to link in
# place of NAME. It is written at configure time from the import symbols of
# mingw-w64's own import library lib<NAME>.a, as an assembly file: for each
# function a slot that starts out pointing at a loader stub, the stub, and a
# jump through the slot for direct calls, plus the delay-import descriptor
# that the C run time's __delayLoadHelper2 (libmingwex) reads. The first call
# loads the DLL, fills the slot with the function's address and goes on there.
# (dlltool --output-delaylib would do this, but binutils 2.40 leaves its slots
# without their relocation, so that a first call jumps to address 0.) Every
# import is taken for a function: a library whose data the programs read must
# not be delayed.

find_program(TESMORA_NM ${TESMORA_MINGW_TRIPLE}-nm REQUIRED)
enable_language(ASM)

function(tesmora_delay_import name dll)
    find_library(TESMORA_IMPORT_${name} NAMES lib${name}.a REQUIRED)
    execute_process(
        COMMAND ${TESMORA_NM} -g --defined-only ${TESMORA_IMPORT_${name}}
        OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
    # "I __imp__Name@4": the import of the stdcall function Name@4, which the
    # DLL exports as Name.
    string(REGEX MATCHALL "I __imp__[A-Za-z0-9_]+(@[0-9]+)?[\r\n]" imports "${symbols}")
    list(REMOVE_DUPLICATES imports)

    set(slots "")
    set(names "")
    set(entries "")
    set(stubs "")
    set(index 0)
    foreach(import IN LISTS imports)
        string(STRIP "${import}" import)
        string(REPLACE "I __imp_" "" symbol "${import}")
        string(REGEX REPLACE "^_|@[0-9]+$" "" export "${symbol}")
        string(APPEND slots "    .globl __imp_${symbol}\n__imp_${symbol}:\n    .long .Lload${index}\n")
        string(APPEND entries "    .rva .Lname${index}\n")
        string(APPEND names ".Lname${index}:\n    .short 0\n    .asciz \"${export}\"\n    .balign 2\n")
        string(APPEND stubs "    .globl ${symbol}\n${symbol}:\n    jmp *__imp_${symbol}\n"
            ".Lload${index}:\n    pushl \$__imp_${symbol}\n    jmp .Lresolve\n")
        math(EXPR index "${index} + 1")
    endforeach()

    set(source ${PROJECT_BINARY_DIR}/generated/win32/delay/${name}.s)
    # Written beside and copied only when it changed, so that a configure
    # does not relink every program.
    file(WRITE ${source}.new "\
# Delay imports of ${dll}, written by cmake/WindowsDelayImports.cmake.
    .section .rdata,\"dr\"
    .balign 4
.Ldescriptor:
    .long 1              # attributes: the fields below are RVAs
    .rva .Ldll
    .rva .Lmodule
    .rva .Lslots
    .rva .Lentries
    .long 0, 0, 0        # no bound or unload table, no time stamp
.Ldll:
    .asciz \"${dll}\"
    .balign 4
.Lentries:
${entries}    .long 0
${names}
    .data
    .balign 4
.Lmodule:
    .long 0
.Lslots:
${slots}    .long 0

    .text
${stubs}
# The slot's address is on the stack; the registers that a stdcall or cdecl
# callee may clobber but whose arguments may live there are kept.
.Lresolve:
    popl %eax
    pushl %ecx
    pushl %edx
    pushl %eax
    pushl \$.Ldescriptor
    call ___delayLoadHelper2@8
    popl %edx
    popl %ecx
    jmp *%eax
")
    configure_file(${source}.new ${source} COPYONLY)
    add_library(delayed_${name} STATIC ${source})
endfunction()

tesmora_delay_import(comdlg32 comdlg32.dll)
tesmora_delay_import(winspool winspool.drv)
tesmora_delay_import(shell32 shell32.dll)
