// The game on damaged content and stored values it does not know: it reports what is wrong with
// the file and line and keeps running, as close to the intended game as the damage allows.
#include <gtest/gtest.h>

#include "core/keys.h"
#include "support/content_copy.h"
#include "support/game_harness.h"

namespace bay::testing {
namespace {

constexpr const char* kLevelLabel = "Canvas/Main Panel/Top Bar/Level";

GameHarness::Options On(const ContentCopy& content) {
    GameHarness::Options options;
    options.contentRoot = content.Root();
    return options;
}

bool Logged(const GameHarness& game, std::string_view part) {
    for (const auto& line : const_cast<GameHarness&>(game).Log().lines)
        if (line.find(part) != std::string::npos) return true;
    return false;
}

TEST(DamagedContent, AFadeOutWithoutAPlayableDarkClipGoesOnWithoutIt) {
    ContentCopy content;
    content.Write("Animations/Dark.xml",
                  "<clip name=\"Dark\" length=\"nan\" hideAtEnd=\"true\">\n"
                  "  <track property=\"alpha\"><key t=\"0\" v=\"0\"/><key t=\"0.4\" v=\"1\"/></track>\n"
                  "</clip>\n");
    GameHarness game(On(content));
    game.Store().SetInt(keys::kHearts, 3);
    game.LoadScreen(0);
    EXPECT_TRUE(Logged(game, "Animations/Dark.xml:1: length 'nan' is not a number from 0 to 600"));
    // The options button fades out into its panel on the same screen: without the clip the
    // black panel would stay up over it and take every press.
    ASSERT_TRUE(game.Press("Canvas/Main Panel/Options Button")) << game.Drive().Problem();
    game.Run(1.5);
    EXPECT_TRUE(game.Shown("Canvas/Options Panel"));
    EXPECT_FALSE(game.Shown("Canvas/Black Panel"));
    EXPECT_TRUE(Logged(game, "No playable clip 'Dark' on Canvas/Black Panel: the fade-out is skipped"));
}

// The developer's letter comes after the last level; a level template lost from the middle of the
// content is told, naming it, where the letter stands in for it.
TEST(DamagedContent, ALevelMissingBeforeTheLastIsToldWhereTheLetterStandsIn) {
    ContentCopy content;
    content.Remove("Prefabs/Levels/Level 5.xml");
    GameHarness game(On(content));
    game.Store().SetInt(keys::kLevel, 5);
    game.Store().SetInt(keys::kHearts, 3);
    game.LoadScreen(1);
    EXPECT_TRUE(
        Logged(game, "No level template 'Prefabs/Levels/Level 5', though 'Prefabs/Levels/Level 6' is there"));
    GameHarness last;
    last.Store().SetInt(keys::kLevel, 1000);
    last.Store().SetInt(keys::kHearts, 3);
    last.LoadScreen(1);
    EXPECT_TRUE(last.Log().errors.empty()) << last.Log().errors.front();
}

// A level that cannot be built leaves the player the failure panel's ways out, charging nothing.
TEST(DamagedContent, ALevelThatCannotBeBuiltOffersTheWayBackToTheMenu) {
    for (const char* damage :
         {"<element name=\"Level 5\"><Unknown/></element>", "<element name=\"Level 5\"/>"}) {
        SCOPED_TRACE(damage);
        ContentCopy content;
        content.Write("Prefabs/Levels/Level 5.xml", damage);
        GameHarness game(On(content));
        game.Store().SetInt(keys::kLevel, 5);
        game.Store().SetInt(keys::kHearts, 3);
        game.LoadScreen(1);
        EXPECT_TRUE(Logged(game, "Prefabs/Levels/Level 5"));
        EXPECT_TRUE(game.Shown("Canvas/Failure Panel"));
        EXPECT_FALSE(game.Shown("Canvas/Hint Button"));
        EXPECT_TRUE(game.Press("Canvas/Failure Panel/Panel/Menu Button")) << game.Drive().Problem();
        game.Frame();
        EXPECT_EQ(game.ScreenName(), "Menu");
        EXPECT_EQ(game.Store().GetInt(keys::kHearts), 3);
    }
}

// A screen file whose children are out of the places the game reads them from is reported when
// the screen starts, with the file and the path, instead of panels that silently never show.
struct Reordering {
    const char* file;
    const char* renamed;  // an element given another name, as a reordering would show it
    int screen;
    const char* report;
};

TEST(DamagedContent, AScreenChildOutOfPlaceIsReportedWithTheFileAndThePath) {
    const Reordering cases[] = {
        {"Scenes/Game.xml", "Black Panel", 1,
         "Scenes/Game.xml: child 5 of Canvas is 'Moved', where the game expects 'Black Panel'"},
        {"Scenes/Menu.xml", "Raids Button", 0,
         "Scenes/Menu.xml: child 2 of Canvas/Main Panel/Navigation Panel is 'Moved', where the game expects "
         "'Raids Button'"},
        {"Scenes/Menu.xml", "Arrow Button", 0,
         "Scenes/Menu.xml: child 0 of Canvas/Improvements Panel/Button Container is 'Moved', where the game "
         "expects 'Arrow Button'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.renamed);
        ContentCopy content;
        std::string scene = content.Read(c.file);
        const std::string name = std::string("<element name=\"") + c.renamed + "\"";
        const auto at = scene.find(name);
        ASSERT_NE(at, std::string::npos);
        scene.replace(at, name.size(), "<element name=\"Moved\"");
        content.Write(c.file, scene);
        GameHarness game(On(content));
        game.Store().SetInt(keys::kHearts, 3);
        game.Store().SetInt(keys::kLevel, 12);
        game.LoadScreen(c.screen);
        if (std::string_view(c.renamed) == "Arrow Button") {
            ASSERT_TRUE(game.Press("Canvas/Main Panel/Navigation Panel/Improvements Button"))
                << game.Drive().Problem();
            game.Run(1.5);
        }
        EXPECT_TRUE(Logged(game, c.report));
    }
}

TEST(DamagedContent, ABadTextTableEntryBlanksOnlyItself) {
    ContentCopy content;
    std::string table = content.Read("Localization/en_US/UI.xml");
    const auto second = table.find("ElementKey=\"", table.find("ElementKey=\"") + 1);
    ASSERT_NE(second, std::string::npos);
    table.replace(second, std::string("ElementKey=\"1\"").size(), "ElementKey=\"x\"");
    content.Write("Localization/en_US/UI.xml", table);
    GameHarness game(On(content));
    game.Store().SetString(keys::kLanguage, "en_US");
    game.LoadScreen(0);
    EXPECT_EQ(game.Label(kLevelLabel), "Level 1");
    EXPECT_TRUE(Logged(game, "Localization/en_US/UI:")) << "the bad entry is reported with its line";
    EXPECT_TRUE(Logged(game, "entry 1 has no integer ElementKey ('x')"));
}

TEST(DamagedContent, AStoredLanguageOfNeitherTableFallsBackOnEnglish) {
    GameHarness game;
    game.Store().SetString(keys::kLanguage, "xx_XX");
    game.LoadScreen(0);
    EXPECT_EQ(game.Label(kLevelLabel), "Level 1");
    EXPECT_EQ(game.Store().Saved().GetString(keys::kLanguage), "en_US");
    EXPECT_TRUE(Logged(game, "The stored language \"xx_XX\" is not one of the game's (en_US, ru_RU"));
    EXPECT_TRUE(Logged(game, "), en_US is used"));
}

}  // namespace
}  // namespace bay::testing
