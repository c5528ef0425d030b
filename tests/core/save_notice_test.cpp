// The notice of failing saves on both screens, in both languages: up from the first failed save
// until one succeeds, whatever the player does in between.
#include <gtest/gtest.h>

#include "core/keys.h"
#include "platform/input_routing.h"
#include "support/game_harness.h"

namespace bay::testing {
namespace {

constexpr const char* kNotice = "Canvas/Save Notice/Panel";
constexpr const char* kNoticeText = "Canvas/Save Notice/Panel/Text";

TEST(SaveNotice, StaysUpFromAFailedSaveUntilASaveSucceeds) {
    struct Case {
        int screen;
        const char* language;
        const char* start;  // how the notice text begins
    };
    for (const Case& c : {Case{0, "en_US", "Your progress is not being saved"},
                          Case{1, "en_US", "Your progress is not being saved"},
                          Case{0, "ru_RU", "Прогресс сейчас не сохраняется"},
                          Case{1, "ru_RU", "Прогресс сейчас не сохраняется"}}) {
        SCOPED_TRACE(std::to_string(c.screen) + " " + c.language);
        GameHarness game;
        game.Store().SetString(keys::kLanguage, c.language);
        game.Store().SetInt(keys::kHearts, 3);
        game.LoadScreen(c.screen);
        game.Run(0.5);
        EXPECT_FALSE(game.Shown(kNotice)) << "saves work: no notice";

        game.Store().failSaves = true;
        game.Store().SetInt(keys::kCoins, 10);
        game.Store().Save();
        game.Frame();
        ASSERT_TRUE(game.Shown(kNotice));
        EXPECT_EQ(game.Label(kNoticeText).rfind(c.start, 0), 0u) << game.Label(kNoticeText);
        game.Run(5.0);
        EXPECT_TRUE(game.Shown(kNotice)) << "it stays while nothing is saved";

        game.Store().failSaves = false;
        game.Store().Save();
        game.Frame();
        EXPECT_FALSE(game.Shown(kNotice));
    }
}

TEST(SaveNotice, AFailingSaveAtTheStartOfAScreenShowsAtOnceAndTakesNoPresses) {
    GameHarness game;
    game.Store().failSaves = true;
    game.LoadScreen(0);  // the menu creates "Hearts" and saves
    game.Frame();
    EXPECT_TRUE(game.Shown(kNotice));
    // A press in the middle of the notice reaches whatever lies under it.
    const engine::Element* hit = engine::HitTest(game.App(), {540.0f, 470.0f});
    EXPECT_TRUE(hit == nullptr || hit->Path().find("Save Notice") == std::string::npos) << hit->Path();
}

}  // namespace
}  // namespace bay::testing
