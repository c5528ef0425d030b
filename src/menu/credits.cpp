/*
 * Fills the credits panel's labels from its text table and answers its three buttons. Awake finds
 * the click sound and the menu, whose black panel the closing fade uses. The two link buttons hand
 * an address to the application, while the exit button starts a sequence that fades, hides the
 * panel and then has the menu reconsider its message indicator.
 */
#include "menu/credits.h"

#include <filesystem>
#include <string>

#include "core/localization.h"
#include "core/screen_ui.h"
#include "core/sound_tags.h"
#include "core/text_entries.h"
#include "menu/menu_controller.h"
#include "platform/application.h"
#include "platform/audio.h"
#include "platform/file_url.h"

// The font's address is a build setting (the CMake cache variable of the same name).
#ifndef BAY_FONT_URL
#error "BAY_FONT_URL must be defined by the build"
#endif

namespace bay {

std::string ArtworkUrl(engine::Application& app) {
    auto page = app.GetResources().FindFile(kArtworkPage, {".html"});
    if (!page) return {};
    // With an error code, a failed path lookup is reported here instead of thrown. It ends in an
    // empty string, as a missing page does, so VarnoltBttn has one case to test.
    std::error_code ec;
    auto absolute = std::filesystem::absolute(*page, ec);
    return ec ? std::string() : engine::FileUrl(absolute.lexically_normal());
}

std::string_view FontUrl() { return BAY_FONT_URL; }

void Credits::Awake() {
    clickSound = App().FindSound(tags::kClick);
    menu = App().FindObjectOfType<MenuController>();
    // The menu sets this pointer in its own Awake, so it is null until that has run.
    if (menu) blackPanel = menu->BlackPanel();
}

void Credits::Start() { CheckLanguage(); }

void Credits::CheckLanguage() {
    LoadTextTable(App(), kCreditsTable, asset, UIelement);
    SetLabel(App(), gameByText, UIelement, entries::credits::kGameBy);
    SetLabel(App(), gamedevText, UIelement, entries::credits::kGamedev);
    SetLabel(App(), name_1_Text, UIelement, entries::credits::kFirstName);
    SetLabel(App(), name_2_Text, UIelement, entries::credits::kSecondName);
    SetLabel(App(), artistsHeader, UIelement, entries::credits::kArtists);
    SetLabel(App(), fontText, UIelement, entries::credits::kFont);
    SetLabel(App(), exitBttnText, UIelement, entries::credits::kExit);
}

void Credits::VarnoltBttn() {
    std::string url = ArtworkUrl(App());
    if (url.empty()) {
        App().GetLog().Error("No artwork page: the content has no " + std::string(kArtworkPage) + ".html");
        return;
    }
    App().OpenUrl(url);
}

void Credits::TessalyBttn() { App().OpenUrl(std::string(FontUrl())); }

void Credits::ExitBttn() {
    engine::PlaySound(clickSound);
    StartSequence(ClosePanel());
}

engine::Sequence Credits::ClosePanel() {
    co_await FadeOut(blackPanel);
    GetElement().SetActive(false);
    if (menu) menu->CheckMessageIndicator();
}

}  // namespace bay
