/*
 * Registers the menu's component classes by name, pairing strings with the members and click
 * handlers they stand for. The strings are written by hand, so renaming a C++ member leaves its
 * registered name unchanged, and a new member stays unknown to the registry until a line is added
 * for it. Pointers that a component finds for itself in Awake or Start, such as sounds and the
 * menu controller, are left out.
 */
#include "menu/menu_components.h"

#include "menu/credits.h"
#include "menu/developer_letter.h"
#include "menu/instructions_panel.h"
#include "menu/menu_bttn.h"
#include "menu/menu_controller.h"
#include "menu/objectives_panel.h"
#include "menu/options.h"
#include "menu/story_messages.h"
#include "platform/registry.h"
#include "platform/ui.h"

namespace bay {

void RegisterMenuComponents(engine::ComponentRegistry& r) {
    // Pairs each word with its value, for example "raids" with Panel::raids, which is 2. A value
    // added to the enum needs an entry here as well.
    r.Enum<Panel>("Panel", {{"improvements", Panel::improvements},
                            {"adventures", Panel::adventures},
                            {"raids", Panel::raids},
                            {"message", Panel::message},
                            {"game", Panel::game},
                            {"options", Panel::options}});

    // Only the labels are registered, because Awake takes the panels from their positions under
    // the canvas.
    r.Add<MenuController>("MenuController")
        .Field("currentLevelText", &MenuController::currentLevelText)
        .Field("currentHeartsText", &MenuController::currentHeartsText)
        .Field("currentHintsText", &MenuController::currentHintsText)
        .Field("currentCoinsText", &MenuController::currentCoinsText)
        .Field("StartBttnText", &MenuController::StartBttnText);

    // One class serves several buttons, and currentPanel tells them apart. Where it is not set,
    // the member keeps its initial value, improvements.
    r.Add<MenuBttn>("MenuBttn")
        .Field("currentPanel", &MenuBttn::currentPanel)
        .Handler("Press", &MenuBttn::Press);

    r.Add<MessagePanel>("MessagePanel").Field("messageText", &MessagePanel::messageText);
    // The button is a component separate from the panel above, with its own caption and handler.
    r.Add<MessagesPanelBttn>("MessagesPanelBttn")
        .Field("bttnText", &MessagesPanelBttn::bttnText)
        .Handler("Press", &MessagesPanelBttn::Press);

    // A goal has a caption and a counter here. The goal elements themselves are taken by child
    // position in Awake.
    r.Add<ObjectivesPanel>("ObjectivesPanel")
        .Field("goal_1Text", &ObjectivesPanel::goal_1Text)
        .Field("goal_1CounterText", &ObjectivesPanel::goal_1CounterText)
        .Field("goal_2Text", &ObjectivesPanel::goal_2Text)
        .Field("goal_2CounterText", &ObjectivesPanel::goal_2CounterText)
        .Field("goal_3Text", &ObjectivesPanel::goal_3Text)
        .Field("goal_3CounterText", &ObjectivesPanel::goal_3CounterText);

    // Some names differ only in the case of the first letter: "musicToggle" is the field and
    // "MusicToggle" the handler, and the sounds pair follows the same pattern.
    r.Add<Options>("Options")
        .Field("selectLanguageText", &Options::selectLanguageText)
        .Field("musicVolumeText", &Options::musicVolumeText)
        .Field("soundsVolumeText", &Options::soundsVolumeText)
        .Field("musicToggleText", &Options::musicToggleText)
        .Field("soundsToggleText", &Options::soundsToggleText)
        .Field("exitBttnText", &Options::exitBttnText)
        .Field("creditsBttnText", &Options::creditsBttnText)
        .Field("musicToggle", &Options::musicToggle)
        .Field("soundsToggle", &Options::soundsToggle)
        .Field("musicSlider", &Options::musicSlider)
        .Field("soundsSlider", &Options::soundsSlider)
        .Field("languageButtons", &Options::languageButtons)
        .Handler("SetEngBttn", &Options::SetEngBttn)
        .Handler("SetRusBttn", &Options::SetRusBttn)
        .Handler("MusicToggle", &Options::MusicToggle)
        .Handler("SoundsToggle", &Options::SoundsToggle)
        .Handler("ChangeMusicVolume", &Options::ChangeMusicVolume)
        .Handler("ChangeSoundsVolume", &Options::ChangeSoundsVolume)
        .Handler("ExitBttn", &Options::ExitBttn)
        .Handler("creditsBttn", &Options::creditsBttn);

    // ClosePanel is not registered, since it is a sequence that ExitBttn starts after the click
    // sound.
    r.Add<Credits>("Credits")
        .Field("gameByText", &Credits::gameByText)
        .Field("gamedevText", &Credits::gamedevText)
        .Field("name_1_Text", &Credits::name_1_Text)
        .Field("name_2_Text", &Credits::name_2_Text)
        .Field("artistsHeader", &Credits::artistsHeader)
        .Field("fontText", &Credits::fontText)
        .Field("exitBttnText", &Credits::exitBttnText)
        .Handler("VarnoltBttn", &Credits::VarnoltBttn)
        .Handler("TessalyBttn", &Credits::TessalyBttn)
        .Handler("ExitBttn", &Credits::ExitBttn);

    // Several components have a handler called "ExitBttn", and each is registered with its own
    // class.
    r.Add<DeveloperLetter>("DeveloperLetter")
        .Field("messageText", &DeveloperLetter::messageText)
        .Field("exitBttnText", &DeveloperLetter::exitBttnText)
        .Handler("ExitBttn", &DeveloperLetter::ExitBttn);

    r.Add<InstructionsPanel>("InstructionsPanel")
        .Field("bttnText", &InstructionsPanel::bttnText)
        .Field("instructionsText", &InstructionsPanel::instructionsText)
        .Handler("CloseBttn", &InstructionsPanel::CloseBttn);
}

}  // namespace bay
