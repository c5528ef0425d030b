#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/services.h"

namespace engine {
class Log;
}

namespace desktop {

// Only web pages are opened: an "http://" or "https://" address with a host, without blanks,
// control characters or anything a launcher could take for an option.
bool IsWebAddress(std::string_view url);

// Besides web pages, only the game's own pages: a "file:///" address of a file that lies, once
// links and ".." are resolved, inside `pagesFolder` (the content's docs folder).
bool IsOwnPage(std::string_view url, const std::filesystem::path& pagesFolder);

// Opens web pages (and the game's own pages) with the desktop's launcher (xdg-open), started
// directly with the address as its one argument: no shell ever sees it. The launcher runs
// detached; the game does not wait.
class LauncherUrlOpener final : public engine::UrlOpener {
public:
    explicit LauncherUrlOpener(engine::Log& log, std::string launcher = "xdg-open",
                               std::filesystem::path pagesFolder = {})
        : log_(log), launcher_(std::move(launcher)), pagesFolder_(std::move(pagesFolder)) {}
    void Open(const std::string& url) override;

private:
    engine::Log& log_;
    std::string launcher_;
    std::filesystem::path pagesFolder_;
};

}  // namespace desktop
