#pragma once

#include <string>
#include <string_view>

#include "core/text_table.h"
#include "platform/element.h"
#include "platform/text_asset.h"

namespace engine {
class Application;
class Text;
}  // namespace engine

namespace bay {

inline constexpr std::string_view kEnglish = "en_US";
inline constexpr std::string_view kRussian = "ru_RU";

// Table suffixes: "Localization/" + language + suffix.
inline constexpr std::string_view kUiTable = "/UI";
inline constexpr std::string_view kCreditsTable = "/Credits";
inline constexpr std::string_view kImprovementsTable = "/Improvements";
inline constexpr std::string_view kMessagesTable = "/Messages";
inline constexpr std::string_view kObjectivesTable = "/Objectives";
inline constexpr std::string_view kOptionsTable = "/Options";
inline constexpr std::string_view kRaidsTable = "/Raids";

// The language of every text, held once for the whole run (it survives screen loads).
struct LanguageState {
    std::string currentLanguage = std::string(kRussian);  // until a LocalizationManager is created
};

// Settles the language when it is created: the stored "Language" when it is one of the game's
// list (Localization/Languages), or on a first start the one the list gives the device language
// (Russian, Ukrainian or Belarusian give "ru_RU", anything else "en_US").
class LocalizationManager final : public engine::Component {
public:
    void Awake() override;
    std::string CurrentLanguage() const;
    // Stores the code under "Language", saves, and takes the stored value as the language.
    void SetCurrentLanguage(std::string_view code);
};

// The language every table loads in now.
std::string& CurrentLanguage(engine::Application& app);

// Loads "Localization/<current language><suffix>" into a component's `asset` and `UIelement`
// fields. A missing or malformed table is logged with its name and leaves an empty table, so
// every label filled from it stays empty and the game goes on.
void LoadTextTable(engine::Application& app, std::string_view suffix, engine::TextAsset& asset,
                   XMLSettings& table);

// Sets a label to the entry at `position` (followed by `suffix`); a missing label or entry is
// logged and leaves the label empty.
void SetLabel(engine::Application& app, engine::Text* label, const XMLSettings& table, std::size_t position,
              std::string_view suffix = {});
// Sets a label to a plain text; a missing label is skipped.
void SetLabelText(engine::Text* label, std::string_view text);

}  // namespace bay
