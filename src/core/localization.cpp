/*
 * Settles which language the game speaks and fills labels from that language's tables. Awake must
 * run before the first table is loaded, because LoadTextTable builds its path from the shared
 * LanguageState, which Awake and SetCurrentLanguage copy from the store. SetLabel then takes
 * entries out of a loaded table. A language change reaches a label only when its table is loaded
 * and the label set again.
 */
#include "core/localization.h"

#include "core/keys.h"
#include "core/languages.h"
#include "platform/application.h"
#include "platform/ui.h"

namespace bay {

namespace {

constexpr std::string_view kUnknownLanguageLog = "The stored language \"";

}  // namespace

std::string& CurrentLanguage(engine::Application& app) { return app.State<LanguageState>().currentLanguage; }

void LocalizationManager::Awake() {
    auto& store = App().GetStore();
    const LanguageList& languages = GameLanguages(App());
    // With no usable list the game still speaks the language of a first start elsewhere.
    const std::string fallback = languages.All().empty() ? std::string(kEnglish) : languages.ForDevice({});
    if (!store.HasKey(keys::kLanguage)) {
        const std::string chosen = languages.ForDevice(App().SystemLanguage());
        store.SetString(keys::kLanguage, chosen.empty() ? fallback : chosen);
        store.Save();
    } else if (const std::string stored = store.GetString(keys::kLanguage); !languages.Find(stored)) {
        // The game has no tables in that language: every text would be blank. The language a
        // first start on a device of another language gets.
        App().GetLog().Error(std::string(kUnknownLanguageLog) + stored + "\" is not one of the game's (" +
                             languages.Codes() + "), " + fallback + " is used");
        store.SetString(keys::kLanguage, fallback);
        store.Save();
    }
    // Read back after all three cases, a first start, an unknown code and a listed one, so the
    // shared language equals the stored one.
    bay::CurrentLanguage(App()) = store.GetString(keys::kLanguage);
    App().GetLog().Write(bay::CurrentLanguage(App()));
}

std::string LocalizationManager::CurrentLanguage() const { return bay::CurrentLanguage(App()); }

void LocalizationManager::SetCurrentLanguage(std::string_view code) {
    auto& store = App().GetStore();
    // The code is not checked against the list here; one that is not in it lasts until the next
    // Awake, which stores the fallback instead.
    store.SetString(keys::kLanguage, code);
    store.Save();
    bay::CurrentLanguage(App()) = store.GetString(keys::kLanguage);
}

void LoadTextTable(engine::Application& app, std::string_view suffix, engine::TextAsset& asset,
                   XMLSettings& table) {
    std::string path = "Localization/" + CurrentLanguage(app) + std::string(suffix);
    auto loaded = app.GetResources().LoadText(path);
    if (!loaded) {
        // Both outputs are replaced, so no text of an earlier language stays behind; the path is
        // kept as the table's resource because SetLabel names it in its message.
        asset = engine::TextAsset{path, {}};
        table = XMLSettings{};
        table.resource = path;
        return;
    }
    asset = *loaded;
    table = XMLSettings::Load(asset);
    if (!table.error.empty()) app.GetLog().Error(table.error);
    for (const auto& problem : table.problems) app.GetLog().Error(problem);
    for (const auto& note : table.notes) app.GetLog().Write(note);
}

void SetLabel(engine::Application& app, engine::Text* label, const XMLSettings& table, std::size_t position,
              std::string_view suffix) {
    // Looked up before the label is checked, so a missing entry is reported even when the label is
    // missing too.
    std::string text = table.Text(position, app.GetLog());
    if (!label) {
        app.GetLog().Error(table.resource + ": entry " + std::to_string(position) +
                           " has no label to show it");
        return;
    }
    label->text = text + std::string(suffix);
}

void SetLabelText(engine::Text* label, std::string_view text) {
    if (label) label->text = std::string(text);
}

}  // namespace bay
