// Linux calls the engine uses that the browser's C library (emscripten's musl) lacks, for the
// browser build only (included ahead of every file of it). The page runs one thread and owns its
// file system, so each is a plain sequence of the calls it has.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#endif

// rename, refused with EEXIST where `to` already names anything when RENAME_NOREPLACE is given;
// other flags are refused with EINVAL.
int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned int flags);

#ifdef __cplusplus
}
#endif
