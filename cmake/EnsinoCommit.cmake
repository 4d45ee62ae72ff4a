# Run at every build (cmake -P): writes DESTINO, the source that tells the programs which commit
# they were built from, and leaves it untouched while the commit stays the same, so that only a
# new commit (or a change of its local edits) relinks the programs.
#   -DORIGEM=<source tree> -DDESTINO=<generated .cpp> [-DCOMMIT=<given commit>]
if(NOT COMMIT)
    find_package(Git QUIET)
    if(GIT_FOUND)
        execute_process(COMMAND ${GIT_EXECUTABLE} -C ${ORIGEM} rev-parse --short=12 HEAD
                        OUTPUT_VARIABLE COMMIT RESULT_VARIABLE falhou
                        OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        if(falhou)
            set(COMMIT "")
        else()
            # A build from edited sources is not the commit's own.
            execute_process(COMMAND ${GIT_EXECUTABLE} -C ${ORIGEM} status --porcelain
                                    --untracked-files=no
                            OUTPUT_VARIABLE alteracoes OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
            if(alteracoes)
                string(APPEND COMMIT "-modificado")
            endif()
        endif()
    endif()
endif()

string(CONCAT texto "// Written by cmake/EnsinoCommit.cmake at every build.\n"
       "#include \"host/commit_compilacao.h\"\n\n"
       "const char *CommitDaCompilacao() {\n"
       "    return \"${COMMIT}\";\n"
       "}\n")
if(EXISTS ${DESTINO})
    file(READ ${DESTINO} atual)
endif()
if(NOT atual STREQUAL texto)
    file(WRITE ${DESTINO} "${texto}")
endif()
