// Every level template of the content builds on the real game screen without a logged error and has the
// shape its kind needs: the worth and the answers its kind gives, every correct button on screen
// where a press reaches it, every picture it names on disk, and for a memory game a full set of
// card pictures; the right option of each option level is the real answer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "game/registration.h"
#include "level/answer_buttons.h"
#include "level/game_manager.h"
#include "level/level_controller.h"
#include "level/memory_cards.h"
#include "platform/input_routing.h"
#include "platform/ui.h"
#include "support/content_levels.h"
#include "support/game_harness.h"

namespace {

using bay::LevelController;
using Type = LevelController::Type;

// The levels of the content; the tables below describe each of them, so a level added to the
// content without its row here fails.
const int kLastLevel = bay::testing::ContentLevelCount();
// The kind of each level from 1 on: Differences, Mathematical, Puzzle, memory Cards.
constexpr std::string_view kKinds =
    "DMPDMPDMCPDMDMPDMCPM"
    "DMPDMDCPDMDPDMDCPDMD"
    "PDMDCPDMDPDMDCPDMDPD"
    "MDPCDMDPDMDC";
// The differences of each differences level.
const std::map<int, int> kDifferences = {
    {1, 3},   {4, 4},   {7, 5},   {11, 5},  {13, 5},  {16, 6},  {21, 8},  {24, 8},  {26, 8},  {29, 8},
    {31, 10}, {33, 10}, {35, 10}, {38, 10}, {40, 10}, {42, 10}, {44, 10}, {47, 12}, {49, 12}, {51, 12},
    {53, 12}, {56, 12}, {58, 12}, {60, 12}, {62, 12}, {65, 12}, {67, 12}, {69, 12}, {71, 12}};

Type KindOf(int level) {
    switch (kKinds[static_cast<std::size_t>(level - 1)]) {
        case 'D':
            return Type::differences;
        case 'M':
            return Type::mathematical;
        case 'P':
            return Type::puzzle;
        default:
            return Type::memoCard;
    }
}

class LevelOnScreen {
public:
    explicit LevelOnScreen(int level) {
        game.Store().SetInt("Hearts", 3);
        game.Store().SetInt("Level", level);
        game.LoadScreen(1);
    }
    bay::GameManager& Manager() { return *game.App().FindObjectOfType<bay::GameManager>(); }
    bay::testing::GameHarness game;
};

void ForEachElement(engine::Element& e, const std::function<void(engine::Element&)>& visit) {
    visit(e);
    for (std::size_t i = 0; i < e.ChildCount(); ++i) ForEachElement(*e.Child(i), visit);
}

TEST(LevelTemplates, KindsAlternateAndGrowHarder) {
    ASSERT_EQ(kKinds.size(), static_cast<std::size_t>(kLastLevel));
    for (int level = 3; level <= kLastLevel; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const auto at = static_cast<std::size_t>(level - 1);
        EXPECT_FALSE(kKinds[at] == kKinds[at - 1] && kKinds[at] == kKinds[at - 2]);
    }
    for (int level = 1; level <= kLastLevel; ++level) {
        const bool memory = level == 9 || level == 18 || level == 27 || level == 36 || level == 45 ||
                            level == 54 || level == 64 || level == 72;
        EXPECT_EQ(KindOf(level) == Type::memoCard, memory) << "level " << level;
        EXPECT_EQ(KindOf(level) == Type::differences, kDifferences.count(level) == 1) << "level " << level;
    }
    int previous = 3;
    for (const auto& [level, count] : kDifferences) {
        EXPECT_GE(count, previous) << "level " << level;
        EXPECT_LE(count, 12) << "level " << level;  // a scene of twelve places changes each at most once
        previous = count;
    }
}

TEST(LevelTemplates, EachBuildsWithTheShapeOfItsKind) {
    for (int number = 1; number <= kLastLevel; ++number) {
        SCOPED_TRACE("level " + std::to_string(number));
        LevelOnScreen screen(number);
        auto& game = screen.game;
        EXPECT_TRUE(game.Log().errors.empty())
            << (game.Log().errors.empty() ? "" : game.Log().errors.front());
        LevelController* level = screen.Manager().CurrentLevelController();
        ASSERT_NE(level, nullptr);
        ASSERT_EQ(screen.Manager().currentLevel->Name(), "Level " + std::to_string(number));
        const Type type = KindOf(number);
        EXPECT_EQ(level->levelType, type);
        const int answers = type == Type::differences ? kDifferences.at(number) : 1;
        EXPECT_EQ(level->Answers(), answers);
        EXPECT_EQ(screen.Manager().LevelCost(), type == Type::differences ? 10 * answers : 30);

        // Every correct button lies inside the play area, and a press on its middle reaches it.
        for (bay::CorrectBttn* correct : game.App().FindObjectsOfType<bay::CorrectBttn>()) {
            engine::Element& button = correct->GetElement();
            SCOPED_TRACE(button.Path());
            const engine::RectF r = button.WorldRect();
            EXPECT_GE(r.x, 0.0f);
            EXPECT_GE(r.y, 350.0f);
            EXPECT_LE(r.x + r.w, 1080.0f);
            EXPECT_LE(r.y + r.h, 1920.0f);
            engine::Element* target = engine::PressTarget(game.App(), r.Center());
            EXPECT_EQ(target, &button) << (target ? target->Path() : "nothing");
        }
        // Every picture the level names exists.
        ForEachElement(*screen.Manager().currentLevel, [&](engine::Element& e) {
            for (auto* image : e.GetComponents<engine::Image>()) {
                if (image->sprite.Empty()) continue;
                EXPECT_TRUE(game.App().GetResources().PictureExists(image->sprite.path))
                    << e.Path() << " names " << image->sprite.path;
            }
        });
        if (type == Type::memoCard) {
            const std::string set = "Sprites/Memory cards/Level " + std::to_string(number);
            EXPECT_GE(game.App().GetResources().LoadAllPictures(set).size(), 8u) << set;
            auto* memory = game.App().FindObjectOfType<bay::MemoryCard>();
            ASSERT_NE(memory, nullptr);
            ASSERT_EQ(memory->cardFaces.size(), 6u);
            for (const auto& face : memory->cardFaces) EXPECT_FALSE(face.Empty()) << set;
        }
    }
}

// The one correct button of an option level sits on the option that answers the question: the
// number of a sum, the picture the riddle asks for.
TEST(LevelTemplates, TheRightOptionCarriesTheAnswer) {
    const std::map<int, std::string> numbers = {
        {2, "25"},  {5, "39"},   {8, "24"},   {12, "13"},  {14, "64"}, {17, "25"}, {20, "35"},
        {22, "65"}, {25, "108"}, {30, "113"}, {34, "76"},  {39, "72"}, {43, "83"}, {48, "63"},
        {52, "50"}, {57, "138"}, {61, "54"},  {66, "128"}, {70, "63"}};
    const std::map<int, int> pictures = {{3, 2},  {6, 1},  {10, 3}, {15, 0}, {19, 2}, {23, 1},
                                         {28, 2}, {32, 3}, {37, 0}, {41, 1}, {46, 2}, {50, 3},
                                         {55, 0}, {59, 1}, {63, 2}, {68, 3}};
    for (int number = 1; number <= kLastLevel; ++number) {
        const Type type = KindOf(number);
        if (type != Type::mathematical && type != Type::puzzle) continue;
        SCOPED_TRACE("level " + std::to_string(number));
        LevelOnScreen screen(number);
        const auto correct = screen.game.App().FindObjectsOfType<bay::CorrectBttn>();
        ASSERT_EQ(correct.size(), 1u);
        engine::Element& button = correct.front()->GetElement();
        if (type == Type::mathematical) {
            ASSERT_EQ(numbers.count(number), 1u);
            // The option holds the button as child 0 and its number as child 1.
            engine::Element* label = button.Parent()->Child(1);
            ASSERT_NE(label, nullptr);
            ASSERT_NE(label->GetComponent<engine::Text>(), nullptr);
            EXPECT_EQ(label->GetComponent<engine::Text>()->text, numbers.at(number));
        } else {
            ASSERT_EQ(pictures.count(number), 1u);
            ASSERT_NE(button.GetComponent<engine::Image>(), nullptr);
            EXPECT_EQ(button.GetComponent<engine::Image>()->sprite.path,
                      "Sprites/Levels/Level " + std::to_string(number) + "/option_" +
                          std::to_string(pictures.at(number)));
        }
    }
}

// Each difference is one spot in each picture, the two naming each other, so finding it in either
// picture closes it in both.
TEST(LevelTemplates, EachDifferenceHasASpotInBothPicturesLinkedToTheOther) {
    for (const auto& [number, count] : kDifferences) {
        SCOPED_TRACE("level " + std::to_string(number));
        LevelOnScreen screen(number);
        ASSERT_NE(screen.Manager().CurrentLevelController(), nullptr);
        const auto spots = screen.game.App().FindObjectsOfType<bay::CorrectBttn>();
        ASSERT_EQ(spots.size(), 2u * static_cast<std::size_t>(count));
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

// A found difference's marks (the disc and the tick, over both pictures) stay on the pictures:
// a spot reaching the picture's edge must not put its marks on the frame or the gap beside it.
TEST(LevelTemplates, FoundMarksStayOnThePictures) {
    for (const auto& [number, count] : kDifferences) {
        SCOPED_TRACE("level " + std::to_string(number));
        LevelOnScreen screen(number);
        engine::Element* root = screen.Manager().currentLevel;
        ASSERT_NE(root, nullptr);
        engine::Element* left = root->FindChild("Left Picture");
        engine::Element* right = root->FindChild("Right Picture");
        ASSERT_TRUE(left && right);
        const engine::RectF pictures[] = {left->WorldRect(), right->WorldRect()};
        int marks = 0;
        ForEachElement(*root, [&](engine::Element& e) {
            bool inFound = false;
            for (const engine::Element* p = &e; p && p != root; p = p->Parent()) inFound = inFound || p->Name() == "Found";
            if (!inFound || !e.GetComponent<engine::Image>()) return;
            ++marks;
            const engine::RectF r = e.WorldRect();
            bool onOne = false;
            for (const auto& pic : pictures)
                onOne = onOne || (r.x >= pic.x - 0.5f && r.y >= pic.y - 0.5f && r.x + r.w <= pic.x + pic.w + 0.5f &&
                                  r.y + r.h <= pic.y + pic.h + 0.5f);
            EXPECT_TRUE(onOne) << e.Path() << " at " << r.x << ", " << r.y << " (" << r.w << " x " << r.h
                               << ") lies off the pictures";
        });
        EXPECT_EQ(marks, 8 * count);  // per difference: a disc and a tick over each picture, from each spot
    }
}

TEST(LevelTemplates, TheLevelsEndInTheDevelopersLetter) {
    LevelOnScreen screen(kLastLevel + 1);
    ASSERT_NE(screen.Manager().currentLevel, nullptr);
    EXPECT_EQ(screen.Manager().currentLevel->Name(), "Developer Letter");
    EXPECT_TRUE(screen.game.Log().errors.empty())
        << (screen.game.Log().errors.empty() ? "" : screen.game.Log().errors.front());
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
        app_->GetStore().SetInt("Hearts", 3);
        app_->GetStore().SetInt("Level", level);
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
