#pragma once

#include <string>

#include "platform/services.h"

namespace engine {
class Log;
}

namespace web {

// Opens the game's links in a new tab: web pages only (the desktop's rule for what is one), and
// the game's own pages, which the page serves beside itself.
class PageLinks final : public engine::UrlOpener {
public:
    explicit PageLinks(engine::Log& log) : log_(log) {}
    void Open(const std::string& url) override;

private:
    engine::Log& log_;
};

}  // namespace web
