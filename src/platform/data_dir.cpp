/*
 * Works out the folders and the progress file's path from the command line, the environment and
 * the account database. It only builds paths: no folder is created here or checked for existence.
 * The store and settings lookups share XdgFolder, which throws when there is no home folder, while
 * the cache lookup tries the same sources in the same order and returns empty instead.
 */
#include "platform/data_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::optional<std::string> NonEmptyVariable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

std::optional<fs::path> AccountHome() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system states no limit, and 16384 bytes are taken then.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry is no error to getpwuid_r: it returns 0 and leaves found null, so
    // both are tested.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_dir == nullptr || *found->pw_dir == '\0') {
        return std::nullopt;
    }
    return fs::path(found->pw_dir);
}

// With /srv as the current folder, "saves" gives /srv/saves/progress.db; a later change of current
// folder no longer moves the file.
fs::path StoreFileIn(const fs::path& folder) { return fs::absolute(folder) / kStoreFileName; }

// $XDG_... when set to an absolute folder, else the home folder joined with `fallback`.
fs::path XdgFolder(const char* variable, const fs::path& fallback, const std::string& what) {
    if (auto xdg = NonEmptyVariable(variable); xdg && fs::path(*xdg).is_absolute()) {
        return fs::path(*xdg) / kGameDataFolderName;
    }
    std::optional<fs::path> home;
    if (auto value = NonEmptyVariable("HOME")) home = fs::path(*value);
    if (!home) home = AccountHome();
    if (!home) {
        throw std::runtime_error("Cannot find a folder for " + what + ": neither " + variable +
                                 " nor HOME is set.");
    }
    return *home / fallback / kGameDataFolderName;
}

}  // namespace

fs::path DefaultStorePath() {
    try {
        return XdgFolder("XDG_DATA_HOME", fs::path(".local") / "share", "the progress file") / kStoreFileName;
    } catch (const std::runtime_error& e) {
        // The hint is added here and not in XdgFolder because the variable moves only the progress
        // file, not the settings.
        throw std::runtime_error(std::string(e.what()) + " Set " + std::string(kDataDirVariable) +
                                 " to the folder to use.");
    }
}

fs::path DefaultConfigFolder() { return XdgFolder("XDG_CONFIG_HOME", ".config", "the settings"); }

std::optional<fs::path> DefaultCacheFolder() {
    if (auto xdg = NonEmptyVariable("XDG_CACHE_HOME"); xdg && fs::path(*xdg).is_absolute())
        return fs::path(*xdg) / kGameDataFolderName;
    std::optional<fs::path> home;
    if (auto variable = NonEmptyVariable("HOME")) home = fs::path(*variable);
    if (!home) home = AccountHome();
    if (!home) return std::nullopt;
    return *home / ".cache" / kGameDataFolderName;
}

fs::path ResolveStorePath(const std::optional<fs::path>& commandLineFolder) {
    if (commandLineFolder && !commandLineFolder->empty()) return StoreFileIn(*commandLineFolder);
    if (auto folder = NonEmptyVariable(std::string(kDataDirVariable).c_str())) return StoreFileIn(*folder);
    return DefaultStorePath();
}

}  // namespace engine
