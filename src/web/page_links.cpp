/*
 * Opens a link in a new browser tab when it is a web address or one of the game's own pages, and
 * logs an error for anything else.
 */
#include "web/page_links.h"

#include <emscripten.h>

#include "desktop/url_opener.h"
#include "platform/file_url.h"
#include "platform/log.h"

namespace web {

namespace {

constexpr const char* kOwnPages = "/content/docs";  // served beside the page as docs/

void OpenTab(const std::string& url) {
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
}

}  // namespace

void PageLinks::Open(const std::string& url) {
    if (desktop::IsWebAddress(url)) {
        OpenTab(url);
    } else if (desktop::IsOwnPage(url, kOwnPages)) {
        // Only the file name is kept: /content/docs/a.html opens docs/a.html.
        OpenTab("docs/" + engine::FileUrlPath(url)->filename().string());
    } else {
        log_.Error("Not opened: \"" + url + "\" is neither a web page nor one of the game's own pages.");
    }
}

}  // namespace web
