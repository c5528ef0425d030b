/*
 * Checks an address and hands it to a launcher program in a detached process. Open lets through
 * what IsWebAddress or IsOwnPage accepts and logs a refusal for the rest. It then forks twice, and
 * the parent learns the outcome from two sources: the middle child's exit status for the second
 * fork, and a pipe for the exec.
 */
#include "desktop/url_opener.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/file_url.h"
#include "platform/log.h"

namespace desktop {

bool IsWebAddress(std::string_view url) {
    std::string_view rest;
    for (std::string_view scheme : {"http://", "https://"}) {
        // The scheme is matched in lower case only, and something must follow it.
        if (url.size() > scheme.size() && url.substr(0, scheme.size()) == scheme)
            rest = url.substr(scheme.size());
    }
    if (rest.empty() || rest.front() == '/' || rest.front() == '-') return false;
    // Read as unsigned, since bytes of 0x80 and above would be negative in a signed char and fail
    // the test for blanks.
    for (unsigned char ch : url)
        if (ch <= 0x20 || ch == 0x7F) return false;
    return true;
}

bool IsOwnPage(std::string_view url, const std::filesystem::path& pagesFolder) {
    namespace fs = std::filesystem;
    if (pagesFolder.empty()) return false;
    for (unsigned char ch : url)
        if (ch <= 0x20 || ch == 0x7F) return false;
    auto path = engine::FileUrlPath(url);
    if (!path) return false;
    std::error_code ec;
    // Resolving needs the file to exist, so an address of a missing page is refused.
    fs::path file = fs::canonical(*path, ec);
    if (ec || !fs::is_regular_file(file, ec)) return false;
    fs::path folder = fs::canonical(pagesFolder, ec);
    if (ec) return false;
    // Compares whole path components, so /docs2/a.html does not count as inside /docs. The file
    // must also have a component left over beyond the folder.
    auto [end, rest] = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
    return end == folder.end() && rest != file.end();
}

void LauncherUrlOpener::Open(const std::string& url) {
    if (!IsWebAddress(url) && !IsOwnPage(url, pagesFolder_)) {
        log_.Error("Refused to open '" + url +
                   "': only http and https pages and the game's own pages are opened");
        return;
    }
    // Fork twice so that the launcher is adopted by init and never left as a zombie of the game;
    // the middle child is reaped at once. A close-on-exec pipe tells whether the exec worked.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        log_.Error(std::string("Could not start ") + launcher_ + ": " + std::strerror(errno));
        return;
    }
    pid_t child = fork();
    if (child < 0) {
        log_.Error(std::string("Could not start ") + launcher_ + ": " + std::strerror(errno));
        close(report[0]);
        close(report[1]);
        return;
    }
    if (child == 0) {
        close(report[0]);
        setsid();
        pid_t grandchild = fork();
        // The middle child leaves at once, with 1 if the second fork failed. _exit skips the exit
        // handlers and stream buffers copied from the game.
        if (grandchild != 0) _exit(grandchild < 0 ? 1 : 0);
        int devNull = open("/dev/null", O_RDWR);
        if (devNull >= 0) {
            dup2(devNull, STDIN_FILENO);
            dup2(devNull, STDOUT_FILENO);
            close(devNull);
        }
        const char* argv[] = {launcher_.c_str(), url.c_str(), nullptr};
        execvp(argv[0], const_cast<char* const*>(argv));
        // Saved at once, before another call can change errno.
        int failure = errno;
        ssize_t written = write(report[1], &failure, sizeof failure);
        (void)written;
        _exit(127);
    }
    // The parent must close its own write end, or the read below would never see the end of the
    // pipe.
    close(report[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int failure = 0;
    ssize_t got;
    // Blocks only until the exec happens or fails. Success closes the pipe and gives 0 bytes; a
    // launcher that is not installed sends ENOENT, and its text ends up in the log.
    while ((got = read(report[0], &failure, sizeof failure)) < 0 && errno == EINTR) {
    }
    close(report[0]);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        log_.Error("Could not start " + launcher_ + " for " + url);
    else if (got == static_cast<ssize_t>(sizeof failure))
        log_.Error("Could not start " + launcher_ + " for " + url + ": " + std::strerror(failure));
}

}  // namespace desktop
