// The same screens drawn by the window on GL and on SDL's software renderer look the same: every
// picture, label, panel caught halfway through its animation and particle effect, on every screen
// of the game. SDL's offscreen video driver needs no display; its GL is Mesa's (EGL).
#ifdef BAY_HAVE_DESKTOP

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/keys.h"
#include "desktop/fonts.h"
#include "desktop/offscreen.h"
#include "desktop/renderer_choice.h"
#include "desktop/sdl_session.h"
#include "desktop/window.h"
#include "level/answer_buttons.h"
#include "platform/ui.h"
#include "support/content_levels.h"
#include "support/game_harness.h"
#include "support/gl_driver_allocations.h"

namespace {

namespace fs = std::filesystem;
using bay::testing::GameHarness;

fs::path OutputFolder() { return fs::path(BAY_TEST_BINARY_DIR) / "test-output" / "renderers"; }

// The window is half the reference screen: every picture is drawn scaled from its own pixels.
constexpr desktop::WindowPlacement kPlace{0, 0, 540, 960, false};
// Compared in squares this big: a label, an icon or a handful of particles missing in one of
// them moves its mean by far more than the two renderers' rounding and filtering do.
constexpr int kTile = 12;
constexpr double kLargestTileDifference = 14.0;  // mean of |a - b| over a tile's channels, 0..255
constexpr double kLargestMeanDifference = 1.5;   // the same over the whole picture

struct Difference {
    double mean = 0.0;
    double worstTile = 0.0;
    int worstX = 0, worstY = 0;
};

int Channel(Uint32 p, int shift) { return static_cast<int>((p >> shift) & 0xFFu); }

Difference Compare(SDL_Surface* a, SDL_Surface* b) {
    Difference d;
    auto px = [](SDL_Surface* s, int x, int y) {
        return static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
    };
    double total = 0.0;
    for (int ty = 0; ty < a->h; ty += kTile)
        for (int tx = 0; tx < a->w; tx += kTile) {
            double sum = 0.0;
            int n = 0;
            for (int y = ty; y < std::min(a->h, ty + kTile); ++y)
                for (int x = tx; x < std::min(a->w, tx + kTile); ++x, ++n)
                    for (int shift : {0, 8, 16})
                        sum += std::abs(Channel(px(a, x, y), shift) - Channel(px(b, x, y), shift));
            total += sum;
            const double mean = sum / (3.0 * n);
            if (mean > d.worstTile) d = {0.0, mean, tx, ty};
        }
    d.mean = total / (3.0 * a->w * a->h);
    return d;
}

// A picture of where two drawings differ, amplified, to look at when the comparison fails.
void SaveDifference(SDL_Surface* a, SDL_Surface* b, const fs::path& file) {
    SDL_Surface* d = SDL_CreateRGBSurfaceWithFormat(0, a->w, a->h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            Uint32 pa = static_cast<const Uint32*>(a->pixels)[y * (a->pitch / 4) + x];
            Uint32 pb = static_cast<const Uint32*>(b->pixels)[y * (b->pitch / 4) + x];
            Uint32 out = 0xFF000000u;
            for (int shift : {0, 8, 16})
                out |=
                    static_cast<Uint32>(std::min(255, 4 * std::abs(Channel(pa, shift) - Channel(pb, shift))))
                    << shift;
            static_cast<Uint32*>(d->pixels)[y * (d->pitch / 4) + x] = out;
        }
    desktop::SaveSurfacePng(d, file, nullptr);
    SDL_FreeSurface(d);
}

// A state of the game as a player reaches it, and an element that must be shown in it.
struct Screen {
    const char* name;
    std::function<void(GameHarness&)> reach;
    const char* shown;
};

void Menu(GameHarness& g) {
    g.LoadScreen(0);
    g.Run(1.0);
}
// The menu of a player far enough on for the ship, the raids and the adventures.
void MenuFarOn(GameHarness& g) {
    g.Store().SetInt(bay::keys::kLevel, 16);
    g.Store().SetInt(bay::keys::kLevelMessages, 15);
    g.Store().SetInt(bay::keys::kShipImprovements, 6);
    g.Store().SetInt(bay::keys::kCoins, 5000);
    Menu(g);
}
void Level(GameHarness& g, int level) {
    g.Store().SetInt(bay::keys::kLevel, level);
    g.Store().SetInt(bay::keys::kHearts, 3);
    g.LoadScreen(1);
    g.Run(1.5);
}
std::vector<std::string> CorrectAnswers(GameHarness& g) {
    std::vector<std::string> paths;
    for (auto* c : g.App().FindObjectsOfType<bay::CorrectBttn>()) paths.push_back(c->GetElement().Path());
    return paths;
}
void WinLevel(GameHarness& g, int level) {
    Level(g, level);
    for (const auto& p : CorrectAnswers(g))
        if (g.Find(p)->GetComponent<engine::Button>()->interactable) g.Press(p);
}
void LoseLevel(GameHarness& g, int level) {
    Level(g, level);
    for (int i = 0; i < 3; ++i) {
        auto wrong = g.App().FindObjectsOfType<bay::WrongBttn>();
        if (!wrong.empty()) g.Press(wrong.front()->GetElement().Path());
        g.Run(0.2);
    }
}

const Screen kScreens[] = {
    {"menu", Menu, "Canvas/Main Panel/Top Bar/Level"},
    {"menu-ru",
     [](GameHarness& g) {
         g.Store().SetString(bay::keys::kLanguage, "ru_RU");
         Menu(g);
     },
     "Canvas/Main Panel/Top Bar/Level"},
    {"letter",
     [](GameHarness& g) {
         Menu(g);
         g.Press("Canvas/New Message Panel/Message Button");
         g.Run(1.5);
     },
     "Canvas/Message Panel"},
    {"options-fading-in",  // caught halfway through the black panel's fade: alpha over everything
     [](GameHarness& g) {
         Menu(g);
         g.Press("Canvas/Main Panel/Options Button");
         g.Run(1.2);
     },
     "Canvas/Options Panel"},
    {"options",
     [](GameHarness& g) {
         Menu(g);
         g.Press("Canvas/Main Panel/Options Button");
         g.Run(1.5);
     },
     "Canvas/Options Panel"},
    {"credits",
     [](GameHarness& g) {
         Menu(g);
         g.Press("Canvas/Main Panel/Options Button");
         g.Run(1.5);
         g.Press("Canvas/Options Panel/Credits Button");
         g.Run(1.5);
     },
     "Canvas/Credits Panel"},
    {"improvements",
     [](GameHarness& g) {
         MenuFarOn(g);
         g.Press("Canvas/Main Panel/Navigation Panel/Improvements Button");
         g.Run(1.5);
     },
     "Canvas/Improvements Panel"},
    {"adventures",
     [](GameHarness& g) {
         MenuFarOn(g);
         g.Press("Canvas/Main Panel/Navigation Panel/Adventures Button");
         g.Run(1.5);
     },
     "Canvas/Adventures Panel"},
    {"raids",
     [](GameHarness& g) {
         MenuFarOn(g);
         g.Press("Canvas/Main Panel/Navigation Panel/Raids Button");
         g.Run(1.5);
     },
     "Canvas/Raids Panel"},
    {"differences", [](GameHarness& g) { Level(g, 1); }, "Canvas/Game Panel/Level 1"},
    {"differences-found-sparkling",  // a found difference's sparkle, mid-flight
     [](GameHarness& g) {
         Level(g, 1);
         g.Press(CorrectAnswers(g).front());
         g.Run(0.25);
     },
     "Canvas/Game Panel/Level 1"},
    {"sums", [](GameHarness& g) { Level(g, 2); }, "Canvas/Game Panel/Level 2"},
    {"riddle", [](GameHarness& g) { Level(g, 3); }, "Canvas/Game Panel/Level 3"},
    {"memory-cards", [](GameHarness& g) { Level(g, 9); }, "Canvas/Game Panel/Level 9"},
    {"memory-card-turning",  // a card halfway through its flip: squeezed flat along one axis
     [](GameHarness& g) {
         Level(g, 9);
         g.Press("Canvas/Game Panel/Level 9/Cards/Card 01");
         g.Run(0.1);
     },
     "Canvas/Game Panel/Level 9"},
    {"confetti",  // the win's particles in the air
     [](GameHarness& g) {
         WinLevel(g, 2);
         g.Run(1.4);
     },
     "Canvas/Game Panel"},
    {"winner",
     [](GameHarness& g) {
         WinLevel(g, 2);
         g.Run(3.7);
     },
     "Canvas/Winner Panel"},
    {"failure",
     [](GameHarness& g) {
         LoseLevel(g, 2);
         g.Run(1.5);
     },
     "Canvas/Failure Panel"},
    {"market",
     [](GameHarness& g) {
         g.Store().SetInt(bay::keys::kHints, 0);
         g.Store().SetInt(bay::keys::kCoins, 500);
         Level(g, 2);
         g.Press("Canvas/Hint Button");
         g.Run(1.5);
     },
     "Canvas/Market"},
    {"developer-letter", [](GameHarness& g) { Level(g, bay::testing::ContentLevelCount() + 1); },
     "Canvas/Game Panel/Developer Letter"},
};

class BothRenderers : public ::testing::TestWithParam<Screen> {
protected:
    static void SetUpTestSuite() {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    }
    void SetUp() override {
        ASSERT_TRUE(sdl.Ok()) << sdl.Error();
        ASSERT_TRUE(fonts.Usable()) << "no font found (fonts-dejavu-core)";
    }
    // A window drawing with that renderer; GL must really be GL.
    std::unique_ptr<desktop::Window> Open(desktop::RendererKind kind) {
        auto w = std::make_unique<desktop::Window>("test", fonts, nullptr, desktop::Window::Renderer::later,
                                                   kPlace);
        EXPECT_TRUE(w->StartRenderer(kind)) << w->Error();
        EXPECT_EQ(w->Kind(), kind) << "GL did not start (Mesa's EGL and GL drivers: scripts/setup.sh)";
        return w;
    }

    desktop::SdlSession sdl{desktop::SdlSession::Use::window};
    desktop::FontLibrary fonts{desktop::LocateFonts()};
};

TEST_P(BothRenderers, DrawTheScreenAlike) {
    SkipGlUnderTheLeakChecker();
    const Screen& screen = GetParam();
    GameHarness game;
    screen.reach(game);
    ASSERT_TRUE(game.Shown(screen.shown)) << screen.shown << " is not shown on " << screen.name;
    std::string error;
    SDL_Surface* a = nullptr;
    {
        bay::testing::GlDriverAllocations drivers;
        auto gl = Open(desktop::RendererKind::gl);
        if (HasFailure()) return;
        EXPECT_FALSE(gl->GlRenderer().empty());
        a = gl->ReadPixels(game.App(), &error);
    }
    ASSERT_NE(a, nullptr) << error;
    auto software = Open(desktop::RendererKind::software);
    if (HasFailure()) return;
    SDL_Surface* b = software->ReadPixels(game.App(), &error);
    ASSERT_NE(b, nullptr) << error;
    ASSERT_EQ(a->w, b->w);
    ASSERT_EQ(a->h, b->h);
    const std::string name = screen.name;
    desktop::SaveSurfacePng(a, OutputFolder() / (name + "-gl.png"), nullptr);
    desktop::SaveSurfacePng(b, OutputFolder() / (name + "-software.png"), nullptr);
    Difference d = Compare(a, b);
    RecordProperty("mean", std::to_string(d.mean));
    RecordProperty("worstTile", std::to_string(d.worstTile));
    if (d.mean > kLargestMeanDifference || d.worstTile > kLargestTileDifference)
        SaveDifference(a, b, OutputFolder() / (name + "-difference.png"));
    EXPECT_LE(d.mean, kLargestMeanDifference) << name;
    EXPECT_LE(d.worstTile, kLargestTileDifference)
        << name << ": the square at " << d.worstX << "," << d.worstY << " differs (see "
        << (OutputFolder() / (name + "-difference.png")).string() << ")";
    std::printf("%s: mean %.3f, worst square %.2f at %d,%d\n", screen.name, d.mean, d.worstTile, d.worstX,
                d.worstY);
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
}

// The software renderer's shortcuts in a window (software_shortcuts.h) draw the very pixels of SDL's
// own calls: every screen, in windows of the reference shape at two scales (the bench's window:
// the background a pixel larger than the screen, cut) and in one with bars beside the screen,
// drawn three frames running (a scaled picture is kept from its second frame) with them and then
// without.
using ShortcutsOnScreens = BothRenderers;

TEST_P(ShortcutsOnScreens, DrawEveryPixelAsSdlsOwnCalls) {
    const Screen& screen = GetParam();
    GameHarness game;
    screen.reach(game);
    ASSERT_TRUE(game.Shown(screen.shown)) << screen.shown << " is not shown on " << screen.name;
    for (const desktop::WindowPlacement& place : {kPlace, desktop::WindowPlacement{0, 0, 518, 921, false},
                                                  desktop::WindowPlacement{0, 0, 700, 1000, false}}) {
        auto w = std::make_unique<desktop::Window>("test", fonts, nullptr, desktop::Window::Renderer::later,
                                                   place);
        ASSERT_TRUE(w->StartRenderer(desktop::RendererKind::software)) << w->Error();
        ASSERT_TRUE(w->UsesSoftwareShortcuts()) << "the offscreen window's pixels have no alpha";
        std::string error;
        SDL_Surface* fast = nullptr;
        for (int frame = 0; frame < 3; ++frame) {
            SDL_FreeSurface(fast);
            fast = w->ReadPixels(game.App(), &error);
            ASSERT_NE(fast, nullptr) << error;
        }
        w->UseSoftwareShortcuts(false);
        ASSERT_FALSE(w->UsesSoftwareShortcuts());
        SDL_Surface* plain = w->ReadPixels(game.App(), &error);
        ASSERT_NE(plain, nullptr) << error;
        int differing = 0, firstX = -1, firstY = -1;
        for (int y = 0; y < plain->h; ++y)
            for (int x = 0; x < plain->w; ++x)
                if (static_cast<const Uint32*>(fast->pixels)[y * (fast->pitch / 4) + x] !=
                        static_cast<const Uint32*>(plain->pixels)[y * (plain->pitch / 4) + x] &&
                    differing++ == 0) {
                    firstX = x;
                    firstY = y;
                }
        const std::string name = std::string(screen.name) + "-" + std::to_string(place.width) + "x" +
                                 std::to_string(place.height) + "-shortcuts";
        if (differing > 0) SaveDifference(fast, plain, OutputFolder() / (name + "-difference.png"));
        EXPECT_EQ(differing, 0) << name << ": the first at " << firstX << "," << firstY;
        SDL_FreeSurface(fast);
        SDL_FreeSurface(plain);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ShortcutsOnScreens, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& param) {
                             std::string name = param.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

INSTANTIATE_TEST_SUITE_P(EveryScreen, BothRenderers, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& param) {
                             std::string name = param.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace

#endif  // BAY_HAVE_DESKTOP
