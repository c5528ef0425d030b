// Every label the player can meet, in both languages, measured with the real font as the window
// lays it out: no text may overflow its box, break a word between letters or run under another
// control of its panel. A tour through the screens and panels shows the texts; every entry of
// every text table must turn up on the way.
#ifdef BAY_HAVE_DESKTOP

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/keys.h"
#include "core/localization.h"
#include "core/text_table.h"
#include "desktop/fonts.h"
#include "desktop/sdl_session.h"
#include "desktop/text_cache.h"
#include "level/answer_buttons.h"
#include "platform/application.h"
#include "platform/ui.h"
#include "support/content_locales.h"
#include "support/game_harness.h"

namespace {

using bay::testing::GameHarness;
namespace keys = bay::keys;

// One place the tour stops: progress seeded before a screen loads, then presses that each settle.
struct Stop {
    std::string name;
    std::map<std::string, int> ints;
    int screen = 0;
    std::vector<std::string> presses;  // "wait N" waits N seconds instead
    // Extra seeding that needs the harness (dates relative to its clock).
    std::function<void(GameHarness&)> seed;
};

std::string RaidStartedAgo(GameHarness& h, std::chrono::seconds ago) {
    return h.App().GetDates().Format(h.Clock().LocalNow() - ago);
}

float VisibleAlpha(const engine::Element& e) {
    float a = 1.0f;
    for (const engine::Element* p = &e; p; p = p->Parent()) a *= p->alpha;
    return a;
}

bool IsControl(const engine::Element& e) {
    return e.GetComponent<engine::Button>() || e.GetComponent<engine::Toggle>() ||
           e.GetComponent<engine::Slider>();
}

bool Contains(const engine::Element& ancestor, const engine::Element& e) {
    for (const engine::Element* p = &e; p; p = p->Parent())
        if (p == &ancestor) return true;
    return false;
}

bool Inside(const engine::RectF& inner, const engine::RectF& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// A picture over the whole screen (a panel's backdrop): what lies under it is out of sight, and
// what lies on it belongs to that panel.
bool CoversScreen(const engine::Element& e) {
    if (!e.GetComponent<engine::Image>()) return false;
    return Inside({0, 0, engine::kReferenceWidth, engine::kReferenceHeight}, e.WorldRect());
}

// The face of each framed picture a label may lie on: the part inside its border, rivets and
// ruled line, as fractions of the picture's size (left, top, right, bottom). A label's own box
// may reach over the frame (most fill their button), so the fit is checked against the face the
// player sees, not only against the box.
struct Face {
    float left, top, right, bottom;
};
const std::map<std::string, Face>& FramedFaces() {
    static const std::map<std::string, Face> faces{
        {"Sprites/UI/button", {50 / 600.f, 8 / 160.f, 50 / 600.f, 20 / 160.f}},
        {"Sprites/UI/button_green", {50 / 600.f, 8 / 160.f, 50 / 600.f, 20 / 160.f}},
        {"Sprites/UI/button_red", {50 / 600.f, 8 / 160.f, 50 / 600.f, 20 / 160.f}},
        {"Sprites/UI/option", {36 / 400.f, 34 / 300.f, 36 / 400.f, 42 / 300.f}},
        {"Sprites/UI/plank", {88 / 1000.f, 14 / 180.f, 88 / 1000.f, 28 / 180.f}},
        {"Sprites/UI/panel_wide", {50 / 1000.f, 50 / 700.f, 50 / 1000.f, 60 / 700.f}},
        {"Sprites/UI/panel", {54 / 900.f, 54 / 1200.f, 54 / 900.f, 64 / 1200.f}},
    };
    return faces;
}

// The nearest picture under a label (its own or an ancestor's) and that picture's face, when it
// is a framed one.
std::optional<std::pair<const engine::Element*, engine::RectF>> FaceUnder(const engine::Element& e) {
    for (const engine::Element* p = &e; p; p = p->Parent()) {
        auto* image = p->GetComponent<engine::Image>();
        if (!image || image->sprite.Empty()) continue;
        auto found = FramedFaces().find(image->sprite.path);
        if (found == FramedFaces().end() || image->preserveAspect) return std::nullopt;
        engine::RectF r = p->WorldRect();
        const Face& f = found->second;
        return std::make_pair(p, engine::RectF{r.x + f.left * r.w, r.y + f.top * r.h,
                                               r.w * (1 - f.left - f.right), r.h * (1 - f.top - f.bottom)});
    }
    return std::nullopt;
}

// A sum ("12 × 7 + 29 = ?") reads only on one line: wrapped, its "?" stands alone.
bool IsSum(const std::string& text) { return text.find(" = ") != std::string::npos; }

void Collect(engine::Element& e, std::vector<engine::Element*>& out) {
    if (!e.ActiveSelf() || e.IsDestroyed()) return;
    out.push_back(&e);
    for (std::size_t i = 0; i < e.ChildCount(); ++i) Collect(*e.Child(i), out);
}

class LabelFit : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sdl.Ok()) << sdl.Error();
        ASSERT_TRUE(fonts.Usable()) << "no font found (fonts-dejavu-core)";
    }

    // Measures every label on show; problems are collected with the stop's name.
    void Check(GameHarness& h, const std::string& where) {
        // A language the game would not take is toured in another one, and nothing of it checked.
        EXPECT_EQ(bay::CurrentLanguage(h.App()), language) << where;
        std::vector<engine::Element*> shown;
        for (const auto& root : h.App().ScreenRoots()) Collect(*root, shown);
        // Each element's layer: the last screen-covering picture above it in the tree; elements
        // with a covering picture drawn after them (not their own layer) are out of sight.
        std::vector<const engine::Element*> covers;
        for (auto* e : shown)
            if (CoversScreen(*e) && VisibleAlpha(*e) > 0.05f) covers.push_back(e);
        std::map<const engine::Element*, std::size_t> order;
        for (std::size_t i = 0; i < shown.size(); ++i) order[shown[i]] = i;
        auto layerOf = [&](const engine::Element& e) {
            const engine::Element* layer = nullptr;
            for (const auto* c : covers)
                if (Contains(*c, e)) layer = c;
            return layer;
        };
        auto outOfSight = [&](const engine::Element& e) {
            for (const auto* c : covers)
                if (order[c] > order[&e] && !Contains(*c, e)) return true;
            return false;
        };
        std::vector<engine::Element*> controls;
        for (auto* e : shown)
            if (IsControl(*e) && VisibleAlpha(*e) > 0.05f && !outOfSight(*e)) controls.push_back(e);
        for (auto* e : shown) {
            auto* text = e->GetComponent<engine::Text>();
            if (!text || text->text.empty() || VisibleAlpha(*e) < 0.05f || outOfSight(*e)) continue;
            seen[language].insert(text->text);
            engine::RectF box = e->WorldRect();
            int w = static_cast<int>(std::lround(box.w)), hgt = static_cast<int>(std::lround(box.h));
            desktop::TextFit fit = desktop::FitText(
                fonts, *text, std::max(1, static_cast<int>(std::lround(text->size))), w, hgt);
            const std::string label = e->Path() + " \"" + text->text + "\" (" + where + ", " + language + ")";
            if (fit.fontPixels == 0) {
                problems.insert("no font for " + label);
                continue;
            }
            if (fit.overflows)
                problems.insert("overflows its " + std::to_string(w) + "x" + std::to_string(hgt) +
                                " box: " + label);
            if (fit.cutsWord) problems.insert("breaks a word: " + label);
            if (IsSum(text->text) && fit.lines.size() > 1)
                problems.insert("a sum wraps onto " + std::to_string(fit.lines.size()) + " lines: " + label);
            // Where the block of lines is drawn, as the renderer places it in the box.
            engine::RectF block{box.x, box.y, static_cast<float>(fit.width), static_cast<float>(fit.height)};
            if (text->align == engine::Text::Align::center) block.x += (box.w - block.w) / 2;
            if (text->align == engine::Text::Align::right) block.x += box.w - block.w;
            if (text->valign == engine::Text::VAlign::middle) block.y += (box.h - block.h) / 2;
            if (text->valign == engine::Text::VAlign::bottom) block.y += box.h - block.h;
            // The drawn glyphs, without the outline's halo, must stay on the face of the framed
            // picture they lie on (a button's plank inside its rivets, a card inside its ruled line).
            if (auto face = FaceUnder(*e)) {
                engine::RectF ink{block.x + fit.outline, block.y + fit.outline, block.w - 2.f * fit.outline,
                                  block.h - 2.f * fit.outline};
                engine::RectF f = face->second;
                if (ink.x < f.x - kOverlapSlack || ink.x + ink.w > f.x + f.w + kOverlapSlack ||
                    ink.y < f.y - kOverlapSlack || ink.y + ink.h > f.y + f.h + kOverlapSlack)
                    problems.insert("runs over the frame of " + face->first->Path() + ": " + label);
            }
            for (auto* control : controls) {
                if (Contains(*control, *e) || Contains(*e, *control) || layerOf(*control) != layerOf(*e))
                    continue;
                engine::RectF c = control->WorldRect();
                // A caption laid over its control (an option's number on its picture) is the
                // control's own face; only text running past a control's edge is a fault.
                if (Inside(block, c)) continue;
                float ox = std::min(block.x + block.w, c.x + c.w) - std::max(block.x, c.x);
                float oy = std::min(block.y + block.h, c.y + c.h) - std::max(block.y, c.y);
                if (ox > kOverlapSlack && oy > kOverlapSlack)
                    problems.insert("runs under " + control->Path() + ": " + label);
            }
        }
    }

    void Tour(const std::vector<Stop>& stops) {
        for (const auto& stop : stops) {
            GameHarness h;
            h.Store().SetString(keys::kLanguage, language);
            for (const auto& [key, value] : stop.ints) h.Store().SetInt(key, value);
            if (stop.seed) stop.seed(h);
            h.LoadScreen(stop.screen);
            h.Run(1.5);
            Check(h, stop.name);
            for (const auto& press : stop.presses) {
                if (press.rfind("wait ", 0) == 0) {
                    h.Run(std::stod(press.substr(5)));
                } else {
                    EXPECT_TRUE(h.Press(press)) << stop.name << ": " << h.Drive().Problem();
                    h.Run(1.5);
                }
                Check(h, stop.name + " / " + press);
            }
        }
    }

    // The winner and the failure panel of level 2, and the developer's letter's own screen.
    void EndScreens() {
        for (bool win : {true, false}) {
            GameHarness h;
            h.Store().SetString(keys::kLanguage, language);
            h.Store().SetInt(keys::kLevel, 2);
            h.Store().SetInt(keys::kHearts, 3);
            h.LoadScreen(1);
            h.Run(1.5);
            for (int i = 0; i < (win ? 1 : 3); ++i) {
                std::string path =
                    win ? h.App().FindObjectsOfType<bay::CorrectBttn>().front()->GetElement().Path()
                        : h.App().FindObjectsOfType<bay::WrongBttn>().front()->GetElement().Path();
                EXPECT_TRUE(h.Press(path)) << h.Drive().Problem();
            }
            h.Run(4.0);
            Check(h, win ? "winner panel" : "failure panel");
        }
    }

    // Table entries that no label of the tour showed (their text is not part of any label),
    // besides those the game never puts on a label: spare words of the tables (headings of parts
    // the screens draw as pictures) and story message 3, which no story step shows.
    std::vector<std::string> Unseen(GameHarness& h) {
        static const std::set<std::pair<std::string, std::size_t>> kNeverShown{
            {"/UI", 3},           {"/UI", 4},           {"/UI", 15},          {"/UI", 20}, {"/UI", 23},
            {"/UI", 24},          {"/UI", 25},          {"/UI", 26},          {"/UI", 30}, {"/Messages", 3},
            {"/Improvements", 4}, {"/Improvements", 9}, {"/Improvements", 10}};
        std::vector<std::string> unseen;
        for (const char* table :
             {"/UI", "/Messages", "/Options", "/Credits", "/Objectives", "/Raids", "/Improvements"}) {
            auto asset = h.App().GetResources().LoadText("Localization/" + language + table);
            if (!asset) {
                unseen.push_back(language + table + " is missing");
                continue;
            }
            auto entries = bay::XMLSettings::Load(*asset);
            for (std::size_t i = 0; i < entries.UIelements.size(); ++i) {
                std::string entry = entries.Text(i);
                while (!entry.empty() && entry.back() == ' ') entry.pop_back();
                if (entry.empty() || kNeverShown.count({table, i})) continue;
                bool found =
                    std::any_of(seen[language].begin(), seen[language].end(),
                                [&](const std::string& s) { return s.find(entry) != std::string::npos; });
                if (!found)
                    unseen.push_back(language + table + " " + std::to_string(i) + " \"" + entry + "\"");
            }
        }
        return unseen;
    }

    static constexpr float kOverlapSlack = 4.0f;
    desktop::SdlSession sdl{desktop::SdlSession::Use::offscreen};
    desktop::FontLibrary fonts{desktop::LocateFonts()};
    std::string language;
    std::map<std::string, std::set<std::string>> seen;
    std::set<std::string> problems;
};

constexpr const char* kImprovements = "Canvas/Main Panel/Navigation Panel/Improvements Button";
constexpr const char* kShipChoice = "Canvas/Improvements Panel/Improvements Menu/Ship Button";
constexpr const char* kCrewChoice = "Canvas/Improvements Panel/Improvements Menu/Crew Button";
constexpr const char* kOffer = "Canvas/Improvements Panel/Button Container/Button Panel/Improvement Button#1";
constexpr const char* kArrow = "Canvas/Improvements Panel/Button Container/Arrow Button";
constexpr const char* kTooltipClose = "Canvas/Improvements Panel/Tooltip Panel/Close Button";
constexpr const char* kRaids = "Canvas/Main Panel/Navigation Panel/Raids Button";
constexpr const char* kRegular = "Canvas/Raids Panel/Regular Button Panel/Regular Button";
constexpr const char* kHint = "Canvas/Hint Button";

std::vector<Stop> MenuStops() {
    std::vector<Stop> stops;
    stops.push_back({"first start", {}, 0, {"Canvas/New Message Panel/Message Button"}, {}});
    stops.push_back({"options and credits",
                     {{std::string(keys::kLevel), 12}},
                     0,
                     {"Canvas/Main Panel/Options Button", "Canvas/Options Panel/Credits Button"},
                     {}});
    for (int level : {11, 15})
        stops.push_back({"story message of level " + std::to_string(level),
                         {{std::string(keys::kLevel), level}, {std::string(keys::kShipImprovements), 6}},
                         0,
                         {"Canvas/New Message Panel/Message Button"},
                         {}});
    for (const char* key : {"Show Message 6", "Show Message 7"})
        stops.push_back(
            {std::string("story message ") + key,
             {{std::string(keys::kLevel), 16}, {key, 1}, {std::string(keys::kShipImprovements), 6}},
             0,
             {"Canvas/New Message Panel/Message Button"},
             {}});
    // Every ship improvement on offer, with its tooltip, and the finished ship.
    for (int bought = 0; bought <= 10; ++bought) {
        std::vector<std::string> presses{kImprovements, kShipChoice};
        if (bought < 10)
            presses.insert(presses.end(), {std::string(kOffer) + "/Tooltip Button", kTooltipClose});
        stops.push_back({"ship improvement " + std::to_string(bought + 1),
                         {{std::string(keys::kLevel), 16},
                          {std::string(keys::kLevelMessages), 16},
                          {std::string(keys::kShipImprovements), bought},
                          {std::string(keys::kCoins), bought == 3 ? 5 : 5000}},
                         0,
                         presses,
                         {}});
    }
    // Every crew member on offer with its tooltip, with some hired, then the full crew.
    {
        std::vector<std::string> presses{kImprovements, kCrewChoice};
        for (int member = 0; member < 4; ++member)
            presses.insert(presses.end(), {std::string(kOffer) + "/Tooltip Button", kArrow});
        stops.push_back({"crew for hire",
                         {{std::string(keys::kLevel), 16},
                          {std::string(keys::kLevelMessages), 16},
                          {std::string(keys::kShipImprovements), 10},
                          {std::string(keys::kTeam), 2},
                          {std::string(keys::kLookout), 1},
                          {std::string(keys::kParrot), 1},
                          {std::string(keys::kCoins), 100}},
                         0,
                         presses,
                         {}});
        std::vector<std::string> all{kImprovements, kCrewChoice};
        for (int member = 0; member < 6; ++member)
            all.insert(all.end(), {std::string(kOffer) + "/Tooltip Button", kArrow});
        stops.push_back({"whole crew for hire",
                         {{std::string(keys::kLevel), 16},
                          {std::string(keys::kLevelMessages), 16},
                          {std::string(keys::kShipImprovements), 10},
                          {std::string(keys::kTeam), 0},
                          {std::string(keys::kCoins), 5000}},
                         0,
                         all,
                         {}});
        stops.push_back({"whole crew hired",
                         {{std::string(keys::kLevel), 16},
                          {std::string(keys::kLevelMessages), 16},
                          {std::string(keys::kShipImprovements), 10},
                          {std::string(keys::kTeam), 6},
                          {std::string(keys::kLookout), 1},
                          {std::string(keys::kCutthroat), 1},
                          {std::string(keys::kThug), 1},
                          {std::string(keys::kBoatswain), 1},
                          {std::string(keys::kQuartermaster), 1},
                          {std::string(keys::kParrot), 1}},
                         0,
                         {kImprovements, kCrewChoice},
                         {}});
    }
    // The raids in each state, and the adventures.
    const std::map<std::string, int> raids{{std::string(keys::kLevel), 16},
                                           {std::string(keys::kLevelMessages), 16},
                                           {std::string(keys::kShipImprovements), 6},
                                           {std::string(keys::kParrot), 1},
                                           {std::string(keys::kQuartermaster), 1}};
    stops.push_back({"raid ready", raids, 0, {kRaids}, {}});
    stops.push_back({"raid under way", raids, 0, {kRaids}, [](GameHarness& h) {
                         h.Store().SetString(keys::kRaidDate, RaidStartedAgo(h, std::chrono::seconds(10)));
                         h.Store().SetInt(keys::kLoot, 0);
                     }});
    stops.push_back({"raid loot", raids, 0, {kRaids, kRegular}, [](GameHarness& h) {
                         h.Store().SetString(keys::kRaidDate, RaidStartedAgo(h, std::chrono::hours(2)));
                         h.Store().SetInt(keys::kLoot, 0);
                         h.Store().SetInt(keys::kDamage, 18);
                     }});
    stops.push_back({"raid rest", raids, 0, {kRaids}, [](GameHarness& h) {
                         h.Store().SetString(keys::kRaidDate, RaidStartedAgo(h, std::chrono::hours(2)));
                     }});
    stops.push_back({"ship damaged", raids, 0, {kRaids}, [](GameHarness& h) {
                         h.Store().SetString(keys::kRaidDate, RaidStartedAgo(h, std::chrono::hours(30)));
                         h.Store().SetInt(keys::kDamage, 18);
                     }});
    for (int left : {3, 0})
        stops.push_back({"adventures " + std::to_string(left),
                         {{std::string(keys::kLevel), 16},
                          {std::string(keys::kLevelMessages), 16},
                          {std::string(keys::kAdventures), left}},
                         0,
                         {"Canvas/Main Panel/Navigation Panel/Adventures Button"},
                         [](GameHarness& h) {
                             h.Store().SetString(keys::kAdventureDate,
                                                 RaidStartedAgo(h, -std::chrono::hours(5)));
                         }});
    // The notice of failing saves: the menu saves the hearts it creates as it starts.
    stops.push_back({"saves failing", {}, 0, {}, [](GameHarness& h) { h.Store().failSaves = true; }});
    return stops;
}

std::vector<Stop> GameStops() {
    std::vector<Stop> stops;
    // Every level template there is, and the developer's letter after the last.
    int levels = 0;
    while (std::filesystem::exists(std::filesystem::path(BAY_CONTENT_DIR) / "Prefabs" / "Levels" /
                                   ("Level " + std::to_string(levels + 1) + ".xml")))
        ++levels;
    for (int level = 1; level <= levels + 1; ++level)
        stops.push_back({"level " + std::to_string(level),
                         {{std::string(keys::kLevel), level}, {std::string(keys::kHearts), 3}},
                         1,
                         {},
                         {}});
    stops.push_back(
        {"market for hints",
         {{std::string(keys::kLevel), 2},
          {std::string(keys::kHearts), 3},
          {std::string(keys::kHints), 0},
          {std::string(keys::kCoins), 10}},
         1,
         {kHint, "Canvas/Market/Panel/Quantity/Buy Button", "Canvas/Market/Panel/Quantity/Buy Button"},
         {}});
    stops.push_back(
        {"market for hearts",
         {{std::string(keys::kLevel), 2}, {std::string(keys::kHearts), 0}, {std::string(keys::kCoins), 30}},
         1,
         {"Canvas/Market/Panel/Quantity/Buy Button"},
         {}});
    // The notice of failing saves: the game screen saves its start-up check.
    stops.push_back({"saves failing", {{std::string(keys::kHearts), 3}}, 1, {}, [](GameHarness& h) {
                         h.Store().failSaves = true;
                     }});
    return stops;
}

TEST_F(LabelFit, EveryLabelFitsItsBoxInEveryLanguage) {
    for (const std::string& lang : bay::testing::ContentLocales()) {
        language = lang;
        Tour(MenuStops());
        Tour(GameStops());
        EndScreens();
    }
    std::string report;
    for (const auto& p : problems) report += "\n  " + p;
    EXPECT_TRUE(problems.empty()) << problems.size() << " labels do not fit:" << report;
    GameHarness h;
    std::string unseenReport;
    for (const std::string& lang : bay::testing::ContentLocales()) {
        language = lang;
        for (const auto& u : Unseen(h)) unseenReport += "\n  " + u;
    }
    EXPECT_TRUE(unseenReport.empty()) << "entries no label showed on the tour:" << unseenReport;
}

}  // namespace

#endif  // BAY_HAVE_DESKTOP
