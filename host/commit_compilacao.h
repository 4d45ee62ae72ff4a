#pragma once

// The commit the program was built from ("0123456789ab", with "-modificado" when the sources
// had local edits; empty when the build could not tell). Defined by a source the build writes
// (cmake/EnsinoCommit.cmake) in the library ensino_commit, which only the programs link: a new
// commit relinks the three programs, not the tests.
const char *CommitDaCompilacao();
