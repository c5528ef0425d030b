#include "core/localization.h"

#include <algorithm>
#include <cctype>

#include "core/keys.h"
#include "platform/application.h"
#include "platform/ui.h"

namespace bay {

namespace {

constexpr std::string_view kUnknownLanguageLog = "The stored language is neither en_US nor ru_RU but \"";

}  // namespace

std::string& CurrentLanguage(engine::Application& app) { return app.State<LanguageState>().currentLanguage; }

std::string LanguageForSystem(std::string_view systemLanguage) {
    std::string code;
    for (char c : systemLanguage) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    if (code == "ru" || code == "uk" || code == "be") return std::string(kRussian);
    return std::string(kEnglish);
}

void LocalizationManager::Awake() {
    auto& store = App().GetStore();
    if (!store.HasKey(keys::kLanguage)) {
        store.SetString(keys::kLanguage, LanguageForSystem(App().SystemLanguage()));
        store.Save();
    } else if (const std::string stored = store.GetString(keys::kLanguage);
               stored != kEnglish && stored != kRussian) {
        // No table exists in another language: every text would be blank. English, as a first
        // start on a device of another language gets.
        App().GetLog().Error(std::string(kUnknownLanguageLog) + stored + "\", English is used");
        store.SetString(keys::kLanguage, kEnglish);
        store.Save();
    }
    bay::CurrentLanguage(App()) = store.GetString(keys::kLanguage);
    App().GetLog().Write(bay::CurrentLanguage(App()));
}

std::string LocalizationManager::CurrentLanguage() const { return bay::CurrentLanguage(App()); }

void LocalizationManager::SetCurrentLanguage(std::string_view code) {
    auto& store = App().GetStore();
    store.SetString(keys::kLanguage, code);
    store.Save();
    bay::CurrentLanguage(App()) = store.GetString(keys::kLanguage);
}

void LoadTextTable(engine::Application& app, std::string_view suffix, engine::TextAsset& asset,
                   XMLSettings& table) {
    std::string path = "Localization/" + CurrentLanguage(app) + std::string(suffix);
    auto loaded = app.GetResources().LoadText(path);
    if (!loaded) {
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
