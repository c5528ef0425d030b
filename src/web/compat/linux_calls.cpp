/*
 * Provides renameat2 as a check of the target name followed by a plain renameat.
 */
#include "web/compat/linux_calls.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

extern "C" int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned int flags) {
    if ((flags & ~static_cast<unsigned int>(RENAME_NOREPLACE)) != 0) {
        errno = EINVAL;
        return -1;
    }
    struct stat existing;
    // A symlink is not followed, so even one that points nowhere counts as a taken name.
    if ((flags & RENAME_NOREPLACE) != 0 && fstatat(toDir, to, &existing, AT_SYMLINK_NOFOLLOW) == 0) {
        errno = EEXIST;
        return -1;
    }
    return renameat(fromDir, from, toDir, to);
}
