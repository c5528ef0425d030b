// The autoplay bot on the real content: a first game played to the developer's letter, a rich
// player's road through the ship, the raids and the crew, and the watchdog when nothing can go on.
#include "autoplay/bot.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "autoplay/answer_sheet.h"
#include "core/keys.h"
#include "support/game_harness.h"

namespace {

using bay::autoplay::Bot;
using bay::autoplay::BotOptions;
using bay::autoplay::BotResult;

// What the bot printed, gathered in memory.
class Transcript {
public:
    // The stream writes into a buffer that it allocates and enlarges itself, and it stores the
    // buffer's address and length through these two pointers.
    Transcript() : file_(open_memstream(&data_, &size_)) {}
    // Closing comes first because it can still write to the buffer or move it. After that the
    // buffer belongs to the caller, who must free it.
    ~Transcript() {
        std::fclose(file_);
        std::free(data_);
    }
    std::FILE* File() { return file_; }
    std::string Text() {
        // data_ and size_ are up to date only after a flush. The text is copied out because a
        // later write may move the buffer.
        std::fflush(file_);
        return std::string(data_, size_);
    }

private:
    char* data_ = nullptr;
    std::size_t size_ = 0;
    // This must stay declared after data_ and size_. Members are initialized in order of
    // declaration, so an earlier file_ would have its buffer address and length overwritten by
    // their default values.
    std::FILE* file_;
};

// Plays frames of 1/60 s until the bot ends, at most `hours` of game time.
BotResult Play(bay::testing::GameHarness& game, Bot& bot, double hours = 2.0) {
    game.LoadScreen(0);
    const double dt = 1.0 / 60.0;
    // The limit counts game time, not real time: 2 hours are 7200 s, or about 432,000 frames. In
    // each step the bot acts first and the application then runs a frame of the same length.
    for (double t = 0; t < hours * 3600 && !bot.Finished(); t += dt) {
        bot.BeforeFrame(dt);
        game.App().Frame(dt);
    }
    return bot.Result();
}

int FirstLevelWithoutTemplate(bay::testing::GameHarness& game) {
    int n = 1;
    while (game.App().TemplateExists("Prefabs/Levels/Level " + std::to_string(n))) ++n;
    return n;
}

TEST(Autoplay, PlaysAFreshGameThroughEveryLevelToTheLetter) {
    for (std::uint64_t seed : {1u, 22u}) {
        bay::testing::GameHarness game;
        Transcript out;
        Bot bot(game.App(), game.Clock(), BotOptions{.seed = seed}, out.File());
        ASSERT_EQ(Play(game, bot), BotResult::reachedLetter) << bot.Outcome() << "\n" << out.Text();
        const int letter = FirstLevelWithoutTemplate(game);
        EXPECT_EQ(game.Store().GetInt(bay::keys::kLevel), letter);
        EXPECT_EQ(game.ScreenName(), "Game");
        std::string text = out.Text();
        // The space after the number matters: without it "level 1" would also be found in "level
        // 12", and a level that was skipped could pass unnoticed.
        for (int level = 1; level < letter; ++level)
            EXPECT_NE(text.find("level " + std::to_string(level) + " "), std::string::npos) << level;
        EXPECT_NE(text.find("memoCard: won"), std::string::npos);
    }
}

TEST(Autoplay, StopsAfterTheLevelAskedFor) {
    bay::testing::GameHarness game;
    Transcript out;
    Bot bot(game.App(), game.Clock(), BotOptions{.seed = 5, .stopAfterLevel = 3}, out.File());
    ASSERT_EQ(Play(game, bot), BotResult::stoppedAfterLevel) << bot.Outcome();
    // The key holds the next level to play, so finishing level 3 leaves 4.
    EXPECT_EQ(game.Store().GetInt(bay::keys::kLevel), 4);
    EXPECT_EQ(game.ScreenName(), "Menu");
}

TEST(Autoplay, ARichPlayerBuildsTheShipRaidsAndHiresTheCrew) {
    bay::testing::GameHarness game;
    auto& store = game.Store();
    // Beginning at level 11 and stopping after 16 gives the bot six levels in which to spend the
    // coins on the ship and the crew.
    store.SetInt(bay::keys::kLevel, 11);
    store.SetInt(bay::keys::kLevelMessages, 1);
    store.SetInt(bay::keys::kHearts, 3);
    store.SetInt(bay::keys::kCoins, 20000);
    Transcript out;
    Bot bot(game.App(), game.Clock(), BotOptions{.seed = 9, .stopAfterLevel = 16}, out.File());
    ASSERT_EQ(Play(game, bot), BotResult::stoppedAfterLevel) << bot.Outcome() << "\n" << out.Text();
    EXPECT_EQ(store.GetInt(bay::keys::kShipImprovements), 10);
    EXPECT_EQ(store.GetInt(bay::keys::kTeam), 6);
    // The raid date was not seeded, so its mere presence shows that a raid was recorded during the
    // run.
    EXPECT_TRUE(store.HasKey(bay::keys::kRaidDate));
    std::string text = out.Text();
    EXPECT_NE(text.find("raid loot"), std::string::npos) << text;
    EXPECT_NE(text.find("starts an adventure"), std::string::npos) << text;
}

TEST(Autoplay, TheWatchdogStopsABotThatCannotGoOn) {
    // No hearts, no coins, and every video fails: the market cannot give the heart a level needs.
    bay::testing::GameHarness game;
    game.Store().SetInt(bay::keys::kLevel, 2);
    game.Store().SetInt(bay::keys::kHearts, 0);
    game.Video().nextResult = engine::VideoResult::failed;
    // There is no transcript here, so the bot also has to work with a null output file.
    Bot bot(game.App(), game.Clock(), BotOptions{.seed = 1, .watchdogSeconds = 60}, nullptr);
    // 0.1 hours are 360 s, six times the watchdog's 60 s, so the watchdog has room to act before
    // the time limit ends the loop.
    ASSERT_EQ(Play(game, bot, 0.1), BotResult::stuck);
    EXPECT_NE(bot.Outcome().find("screen Game shows"), std::string::npos) << bot.Outcome();
    EXPECT_NE(bot.Outcome().find("Market"), std::string::npos) << bot.Outcome();
}

TEST(Autoplay, AnswerSheetGroupsTheButtonsOfEachAnswer) {
    bay::testing::GameHarness game;
    std::string error;
    auto file = [&](int n) {
        return *game.App().GetResources().FindFile("Prefabs/Levels/Level " + std::to_string(n), {".xml"});
    };
    auto differences = bay::autoplay::ReadAnswerSheet(file(1), error);
    ASSERT_TRUE(differences) << error;
    EXPECT_EQ(differences->kind, "differences");
    ASSERT_EQ(differences->answers.size(), 3u);
    // Both spots belong to one difference, so they form a single answer with two buttons rather
    // than two answers.
    EXPECT_EQ(differences->answers[0],
              (std::vector<std::string>{"Difference 1/Left Spot", "Difference 1/Right Spot"}));
    EXPECT_EQ(differences->wrongButtons, std::vector<std::string>{"Wrong Area"});
    auto sum = bay::autoplay::ReadAnswerSheet(file(2), error);
    ASSERT_TRUE(sum) << error;
    // A sum has one right option with one button; the other three options are counted as wrong
    // buttons.
    EXPECT_EQ(sum->answers, (std::vector<std::vector<std::string>>{{"Option B/Button"}}));
    EXPECT_EQ(sum->wrongButtons.size(), 3u);
    auto cards = bay::autoplay::ReadAnswerSheet(file(9), error);
    ASSERT_TRUE(cards) << error;
    EXPECT_EQ(cards->cards.size(), 12u);
    // A file that is no level must give an empty result, and an error that names the file.
    EXPECT_FALSE(bay::autoplay::ReadAnswerSheet(BAY_TEST_SOURCE_DIR "/CMakeLists.txt", error));
    EXPECT_NE(error.find("CMakeLists.txt"), std::string::npos);
}

}  // namespace
