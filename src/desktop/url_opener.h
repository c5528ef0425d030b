#pragma once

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

// Opens web pages with the desktop's launcher (xdg-open), started directly with the address as
// its one argument: no shell ever sees it. The launcher runs detached; the game does not wait.
class LauncherUrlOpener final : public engine::UrlOpener {
public:
    explicit LauncherUrlOpener(engine::Log& log, std::string launcher = "xdg-open")
        : log_(log), launcher_(std::move(launcher)) {}
    void Open(const std::string& url) override;

private:
    engine::Log& log_;
    std::string launcher_;
};

}  // namespace desktop
