// Every level template 1 to 20 builds on the real game screen without a logged error and has the
// shape its kind needs; the right option of each option level is the real answer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/registration.h"
#include "level/answer_buttons.h"
#include "level/game_manager.h"
#include "level/level_controller.h"
#include "level/memory_cards.h"
#include "platform/ui.h"
#include "support/game_harness.h"

namespace {

using bay::LevelController;
using Type = LevelController::Type;

struct Expected {
    int level;
    Type type;
    int answers;
    int cost;
};

TEST(LevelTemplates, EachBuildsWithTheShapeOfItsKind) {
    const Expected levels[] = {
        {1, Type::differences, 3, 30},  {2, Type::mathematical, 1, 30},  {3, Type::puzzle, 1, 30},
        {4, Type::differences, 4, 40},  {5, Type::mathematical, 1, 30},  {6, Type::puzzle, 1, 30},
        {7, Type::differences, 5, 50},  {8, Type::mathematical, 1, 30},  {9, Type::memoCard, 1, 30},
        {10, Type::puzzle, 1, 30},      {11, Type::differences, 5, 50},  {12, Type::mathematical, 1, 30},
        {13, Type::differences, 5, 50}, {14, Type::mathematical, 1, 30}, {15, Type::puzzle, 1, 30},
        {16, Type::differences, 6, 60}, {17, Type::mathematical, 1, 30}, {18, Type::memoCard, 1, 30},
        {19, Type::puzzle, 1, 30},      {20, Type::mathematical, 1, 30},
    };
    for (const auto& e : levels) {
        SCOPED_TRACE("level " + std::to_string(e.level));
        bay::testing::GameHarness game;
        game.Store().SetInt("Hearts", 3);
        game.Store().SetInt("Level", e.level);
        game.LoadScreen(1);
        EXPECT_TRUE(game.Log().errors.empty())
            << (game.Log().errors.empty() ? "" : game.Log().errors.front());
        auto* manager = game.App().FindObjectOfType<bay::GameManager>();
        ASSERT_NE(manager, nullptr);
        LevelController* level = manager->CurrentLevelController();
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->levelType, e.type);
        EXPECT_EQ(level->Answers(), e.answers);
        EXPECT_EQ(manager->LevelCost(), e.cost);
    }
}

// The one correct button of an option level sits on the option that answers the question: the
// number of a sum, the picture the riddle asks for.
TEST(LevelTemplates, TheRightOptionCarriesTheAnswer) {
    struct Answer {
        int level;
        std::string number;   // the right option's label on a mathematical level
        std::string picture;  // the right option's picture on a puzzle level
    };
    const Answer answers[] = {
        {2, "25", ""},
        {5, "39", ""},
        {8, "24", ""},
        {12, "13", ""},
        {14, "64", ""},
        {17, "25", ""},
        {20, "35", ""},
        {3, "", "Sprites/Levels/Level 3/option_2"},
        {6, "", "Sprites/Levels/Level 6/option_1"},
        {10, "", "Sprites/Levels/Level 10/option_3"},
        {15, "", "Sprites/Levels/Level 15/option_0"},
        {19, "", "Sprites/Levels/Level 19/option_2"},
    };
    for (const auto& a : answers) {
        SCOPED_TRACE("level " + std::to_string(a.level));
        bay::testing::GameHarness game;
        game.Store().SetInt("Hearts", 3);
        game.Store().SetInt("Level", a.level);
        game.LoadScreen(1);
        const auto correct = game.App().FindObjectsOfType<bay::CorrectBttn>();
        ASSERT_EQ(correct.size(), 1u);
        engine::Element& button = correct.front()->GetElement();
        if (!a.number.empty()) {
            // The option holds the button as child 0 and its number as child 1.
            engine::Element* label = button.Parent()->Child(1);
            ASSERT_NE(label, nullptr);
            ASSERT_NE(label->GetComponent<engine::Text>(), nullptr);
            EXPECT_EQ(label->GetComponent<engine::Text>()->text, a.number);
        } else {
            ASSERT_NE(button.GetComponent<engine::Image>(), nullptr);
            EXPECT_EQ(button.GetComponent<engine::Image>()->sprite.path, a.picture);
        }
    }
}

// Each difference is one spot in each picture, the two naming each other, so finding it in either
// picture closes it in both.
TEST(LevelTemplates, EachDifferenceHasASpotInBothPicturesLinkedToTheOther) {
    for (int number : {1, 4, 7, 11, 13, 16}) {
        SCOPED_TRACE("level " + std::to_string(number));
        bay::testing::GameHarness game;
        game.Store().SetInt("Hearts", 3);
        game.Store().SetInt("Level", number);
        game.LoadScreen(1);
        auto* manager = game.App().FindObjectOfType<bay::GameManager>();
        ASSERT_NE(manager->CurrentLevelController(), nullptr);
        const auto spots = game.App().FindObjectsOfType<bay::CorrectBttn>();
        ASSERT_EQ(spots.size(), 2u * static_cast<std::size_t>(manager->CurrentLevelController()->Answers()));
        for (const bay::CorrectBttn* spot : spots) {
            SCOPED_TRACE(spot->GetElement().Parent()->Name());
            ASSERT_NE(spot->extraBttn, nullptr);
            EXPECT_NE(spot->extraBttn, &spot->GetElement());
            EXPECT_EQ(spot->extraBttn->Parent(), spot->GetElement().Parent());
            auto* other = spot->extraBttn->GetComponent<bay::CorrectBttn>();
            ASSERT_NE(other, nullptr);
            EXPECT_EQ(other->extraBttn, &spot->GetElement());
        }
    }
}

TEST(LevelTemplates, TheLevelsEndInTheDevelopersLetter) {
    bay::testing::GameHarness game;
    game.Store().SetInt("Hearts", 3);
    game.Store().SetInt("Level", 21);
    game.LoadScreen(1);
    auto* manager = game.App().FindObjectOfType<bay::GameManager>();
    ASSERT_NE(manager->currentLevel, nullptr);
    EXPECT_EQ(manager->currentLevel->Name(), "Developer Letter");
    EXPECT_TRUE(game.Log().errors.empty()) << (game.Log().errors.empty() ? "" : game.Log().errors.front());
}

namespace fallback {

namespace fs = std::filesystem;

// The real game screen over a level folder of the test's own: the real screens, pictures, clips
// and tables are linked in, the level templates are the test's.
class OwnLevelsGame {
public:
    explicit OwnLevelsGame(const std::vector<std::pair<std::string, std::string>>& templates) {
        root_ = fs::path(BAY_TEST_BINARY_DIR) / "level_fallback" /
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(root_);
        fs::create_directories(root_ / "Prefabs" / "Levels");
        for (const char* dir : {"Scenes", "Sprites", "Animations", "Localization", "Sounds"})
            fs::create_directory_symlink(fs::path(BAY_CONTENT_DIR) / dir, root_ / dir);
        for (const auto& [name, text] : templates)
            std::ofstream(root_ / "Prefabs" / "Levels" / (name + ".xml")) << text;

        bay::RegisterGameComponents(registry_);
        engine::Services s;
        s.store = std::make_unique<engine::MemoryStore>();
        s.clock = std::make_unique<engine::FakeClock>(engine::UtcTime(std::chrono::seconds(1'798'027'200)));
        s.random = std::make_unique<engine::ScriptedRandom>();
        auto log = std::make_unique<engine::MemoryLog>();
        log_ = log.get();
        s.log = std::move(log);
        app_ = std::make_unique<engine::Application>(registry_, root_, std::move(s));
    }
    void Play(int level) {
        app_->Store().SetInt("Hearts", 3);
        app_->Store().SetInt("Level", level);
        app_->LoadScreen(1);
        app_->Frame(1.0 / 60.0);
    }
    engine::Application& App() { return *app_; }
    engine::MemoryLog& Log() { return *log_; }

private:
    fs::path root_;
    engine::ComponentRegistry registry_;
    engine::MemoryLog* log_ = nullptr;
    std::unique_ptr<engine::Application> app_;
};

constexpr const char* kLetter = R"(<element name="Developer Letter"/>)";

struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> templates;
    std::string content;  // name of the level content, empty for none
    std::string error;    // a text the one logged error contains, empty for none
};

TEST(LevelTemplates, ALevelWithoutATemplateFallsBackWithoutACrash) {
    const Case cases[] = {
        {"the letter ends the levels", {{"Developer Letter", kLetter}}, "Developer Letter", ""},
        {"no letter either", {}, "", "Prefabs/Levels/Level 13"},
        {"a template without a level definition",
         {{"Level 13", R"(<element name="Level 13"/>)"}},
         "Level 13",
         "carries no LevelController"},
        {"a broken template is reported, not replaced",
         {{"Level 13", R"(<element name="Level 13"><Nonsense/></element>)"}, {"Developer Letter", kLetter}},
         "",
         "Nonsense"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OwnLevelsGame game(c.templates);
        game.Play(13);
        auto* manager = game.App().FindObjectOfType<bay::GameManager>();
        ASSERT_NE(manager, nullptr);
        engine::Element* content = manager->currentLevel;
        EXPECT_EQ(content ? content->Name() : std::string(), c.content);
        if (content) {
            EXPECT_EQ(content->Parent(), manager->gamePanel);
        }
        EXPECT_EQ(manager->CurrentLevelController(), nullptr);
        ASSERT_EQ(game.Log().errors.size(), c.error.empty() ? 0u : 1u);
        if (!c.error.empty()) {
            const std::string& line = game.Log().errors.front();
            EXPECT_NE(line.find(c.error), std::string::npos) << line;
        }

        // Nothing breaks on the empty level: the hint button and a second of frames.
        manager->HintBttn();
        for (int i = 0; i < 60; ++i) game.App().Frame(1.0 / 60.0);
        EXPECT_EQ(game.App().ActiveScreenName(), "Game");
    }
}

}  // namespace fallback

}  // namespace
