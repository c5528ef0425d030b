// The real menu and game screens drawn offscreen with SDL's software renderer: each picture must
// hold a real scene, and a known label must show up in its own box.
#ifdef BAY_HAVE_DESKTOP

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>

#include "core/keys.h"
#include "desktop/fonts.h"
#include "desktop/offscreen.h"
#include "desktop/scene_renderer.h"
#include "desktop/sdl_session.h"
#include "platform/ui.h"
#include "support/game_harness.h"

namespace {

namespace fs = std::filesystem;

Uint32 PixelAt(SDL_Surface* s, int x, int y) {
    return static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
}

// Distinct colours on a coarse grid: a blank or flat picture has a handful.
std::size_t DistinctColours(SDL_Surface* s) {
    std::set<Uint32> seen;
    for (int y = 0; y < s->h; y += 7)
        for (int x = 0; x < s->w; x += 7) seen.insert(PixelAt(s, x, y));
    return seen.size();
}

// Pixels inside a rectangle of the reference space that differ between two renders.
int ChangedPixels(SDL_Surface* a, SDL_Surface* b, engine::RectF r) {
    int changed = 0;
    for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(a->h, static_cast<int>(r.y + r.h)); ++y)
        for (int x = std::max(0, static_cast<int>(r.x)); x < std::min(a->w, static_cast<int>(r.x + r.w)); ++x)
            if (PixelAt(a, x, y) != PixelAt(b, x, y)) ++changed;
    return changed;
}

SDL_Surface* Copy(SDL_Surface* s) { return SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0); }

fs::path OutputFolder() { return fs::path(BAY_TEST_BINARY_DIR) / "test-output" / "screens"; }

class OffscreenRender : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sdl.Ok()) << sdl.Error();
        ASSERT_TRUE(fonts.Usable()) << "no font found (fonts-dejavu-core)";
        ASSERT_TRUE(renderer.Ok());
    }

    // Renders the screen, saves it, and checks that it is a real picture with `labelPath` drawn:
    // the label's box must change when its text is taken away.
    void CheckScreen(bay::testing::GameHarness& game, const std::string& file, const std::string& labelPath,
                     const std::string& expectedText) {
        renderer.Render(game.App());
        std::string error;
        ASSERT_TRUE(renderer.SavePng(OutputFolder() / file, &error)) << error;
        EXPECT_GT(DistinctColours(renderer.Pixels()), 200u) << file << " looks blank";

        engine::Element* label = game.Find(labelPath);
        ASSERT_NE(label, nullptr) << labelPath;
        auto* text = label->GetComponent<engine::Text>();
        ASSERT_NE(text, nullptr) << labelPath;
        EXPECT_EQ(text->text, expectedText);
        SDL_Surface* withText = Copy(renderer.Pixels());
        std::string saved = text->text;
        text->text.clear();
        renderer.Render(game.App());
        text->text = saved;
        engine::RectF box = label->WorldRect();
        int changed = ChangedPixels(withText, renderer.Pixels(), box);
        SDL_FreeSurface(withText);
        // Glyph strokes cover a good share of a short label's box.
        EXPECT_GT(changed, static_cast<int>(box.w * box.h * 0.02f))
            << labelPath << " is not drawn in " << file;
    }

    desktop::SdlSession sdl{desktop::SdlSession::Use::offscreen};
    desktop::FontLibrary fonts{desktop::LocateFonts()};
    desktop::OffscreenRenderer renderer{1080, 1920, fonts};
};

TEST_F(OffscreenRender, MenuScreenShowsTheLevel) {
    bay::testing::GameHarness game;
    game.LoadScreen(0);
    game.Run(1.0);
    CheckScreen(game, "menu.png", "Canvas/Main Panel/Top Bar/Level", "Level 1");
}

TEST_F(OffscreenRender, GameScreenShowsTheLevelHeading) {
    bay::testing::GameHarness game;
    game.LoadScreen(1);
    game.Run(1.5);
    CheckScreen(game, "game.png", "Canvas/Game Panel/Top Bar/Heading", "Level 1");
}

TEST_F(OffscreenRender, RussianLabelsAreDrawn) {
    bay::testing::GameHarness game;
    game.Store().SetString(bay::keys::kLanguage, "ru_RU");
    game.LoadScreen(0);
    game.Run(1.0);
    CheckScreen(game, "menu-ru.png", "Canvas/Main Panel/Top Bar/Level", "Уровень 1");
}

// A screen left behind keeps no textures: back on the menu after a level, the renderer holds the
// pictures the menu has (at the one size it draws each), not the level's too; the window may sleep
// there for long.
TEST_F(OffscreenRender, TheTexturesOfAScreenLeftBehindGo) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* sdlRenderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(sdlRenderer, nullptr);
    {
        desktop::SceneRenderer scene(sdlRenderer, fonts);
        bay::testing::GameHarness game;
        auto showFor = [&](double seconds) {
            for (double t = 0; t < seconds; t += 0.1) {
                game.Run(0.1);
                scene.Draw(game.App());
            }
        };
        auto cachedPaths = [&] {
            std::multiset<std::string> paths;
            for (const auto& key : scene.Pictures().Keys()) paths.insert(key.path);
            return paths;
        };
        game.LoadScreen(0);
        showFor(1.0);
        game.LoadScreen(1);
        showFor(1.5);
        const auto level = cachedPaths();
        const std::string levelPicture = "Sprites/Levels/Level 1/left";
        ASSERT_EQ(level.count(levelPicture), 1u);
        game.LoadScreen(0);
        showFor(1.0);

        std::set<std::string> menuHas;
        game.App().VisitAll([&](engine::Element& e) {
            if (auto* img = e.GetComponent<engine::Image>(); img && !img->sprite.Empty())
                menuHas.insert(img->sprite.path);
            return true;
        });
        const auto kept = cachedPaths();
        EXPECT_EQ(kept.count(levelPicture), 0u);
        for (const auto& path : kept) {
            if (path.rfind("#rounded", 0) == 0) continue;
            EXPECT_TRUE(menuHas.contains(path)) << path << " is not on the menu";
            EXPECT_EQ(kept.count(path), 1u) << path << " is kept at several sizes";
        }
    }
    SDL_DestroyRenderer(sdlRenderer);
    SDL_FreeSurface(surface);
}

TEST_F(OffscreenRender, WideOutputIsLetterboxedAtTheSides) {
    bay::testing::GameHarness game;
    game.LoadScreen(0);
    game.Run(1.0);
    desktop::OffscreenRenderer wide(1200, 900, fonts);
    wide.Render(game.App());
    ASSERT_TRUE(wide.SavePng(OutputFolder() / "menu-wide.png"));
    SDL_Surface* s = wide.Pixels();
    const Uint32 bar = 0xFF000000u | (desktop::kLetterboxColor.r << 16) | (desktop::kLetterboxColor.g << 8) |
                       desktop::kLetterboxColor.b;
    // The screen is 506 pixels wide in the middle; the bars fill the rest from top to bottom.
    for (int y : {0, 450, 899}) {
        EXPECT_EQ(PixelAt(s, 5, y), bar);
        EXPECT_EQ(PixelAt(s, 340, y), bar);
        EXPECT_EQ(PixelAt(s, 860, y), bar);
        EXPECT_EQ(PixelAt(s, 1194, y), bar);
        EXPECT_NE(PixelAt(s, 600, y), bar);
    }
}

// Keyboard play is seen: a gold ring around the focused stop and, on the pictures of a
// differences level, a crosshair where Enter would press.
TEST_F(OffscreenRender, TheFocusRingAndTheCrosshairAreDrawn) {
    bay::testing::GameHarness game;
    game.Store().SetInt(bay::keys::kHearts, 3);
    game.LoadScreen(1);
    game.Run(1.5);
    const Uint32 gold = 0xFF000000u | (242u << 16) | (194u << 8) | 48u;
    renderer.Render(game.App());
    // Level 1's pictures span 30..1050 x 690..1350; the ring lies just outside them.
    EXPECT_NE(PixelAt(renderer.Pixels(), 18, 1020), gold);
    EXPECT_NE(PixelAt(renderer.Pixels(), 510, 1020), gold);

    game.Drive().Key(engine::Key::tab);
    renderer.Render(game.App());
    ASSERT_TRUE(renderer.SavePng(OutputFolder() / "game-focus.png"));
    EXPECT_EQ(PixelAt(renderer.Pixels(), 18, 1020), gold) << "no ring beside the pictures";
    EXPECT_EQ(PixelAt(renderer.Pixels(), 540, 678), gold) << "no ring above the pictures";
    EXPECT_EQ(PixelAt(renderer.Pixels(), 510, 1020), gold) << "no crosshair in the middle";

    // On the hint button: the ring goes with it, and the crosshair is gone.
    game.Drive().Key(engine::Key::tab);
    renderer.Render(game.App());
    EXPECT_NE(PixelAt(renderer.Pixels(), 18, 1020), gold);
    EXPECT_NE(PixelAt(renderer.Pixels(), 510, 1020), gold);
}

// Rotation and scale turn about the element's centre; alpha multiplies down the tree.
TEST_F(OffscreenRender, TransformsAndAlphaFollowTheTree) {
    bay::testing::GameHarness game;
    game.LoadScreen(0);
    game.Run(1.0);
    engine::Element* canvas = game.Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    auto add = [&](engine::Element& parent, const char* name, engine::RectF rect, engine::Color color,
                   bool image = true) {
        auto& e = parent.AddChild(std::make_unique<engine::Element>(game.App(), name));
        e.rect = rect;
        if (image) e.AddComponent<engine::Image>().color = color;
        return &e;
    };
    engine::Element* turned = add(*canvas, "Turned", {340, 860, 400, 200}, {1, 0, 0, 1});
    turned->rotation = 90.0f;
    engine::Element* grown = add(*canvas, "Grown", {700, 100, 100, 100}, {0, 1, 0, 1});
    grown->scale = {2.0f, 2.0f};
    add(*canvas, "Backing", {100, 100, 200, 200}, {0, 0, 0, 1});
    engine::Element* faded = add(*canvas, "Faded", {100, 100, 200, 200}, {}, false);
    faded->alpha = 0.5f;
    add(*faded, "Inner", {0, 0, 200, 200}, {1, 1, 1, 1})->alpha = 0.5f;
    renderer.Render(game.App());
    renderer.SavePng(OutputFolder() / "transforms.png");
    SDL_Surface* s = renderer.Pixels();
    EXPECT_EQ(PixelAt(s, 540, 780), 0xFFFF0000u) << "turned upright about its centre";
    EXPECT_NE(PixelAt(s, 360, 960), 0xFFFF0000u) << "no longer lying flat";
    EXPECT_EQ(PixelAt(s, 660, 60), 0xFF00FF00u) << "doubled about its centre";
    EXPECT_NE(PixelAt(s, 640, 40), 0xFF00FF00u);
    Uint32 grey = PixelAt(s, 200, 200);
    int red = static_cast<int>((grey >> 16) & 0xFF);
    EXPECT_NEAR(red, 64, 8) << "a quarter of white over black";
    EXPECT_EQ((grey >> 8) & 0xFF, (grey >> 16) & 0xFF);
}

TEST_F(OffscreenRender, SameTreeGivesTheSamePixels) {
    bay::testing::GameHarness game;
    game.LoadScreen(0);
    game.Run(1.0);
    renderer.Render(game.App());
    SDL_Surface* first = Copy(renderer.Pixels());
    desktop::OffscreenRenderer fresh(1080, 1920, fonts);
    fresh.Render(game.App());
    EXPECT_EQ(ChangedPixels(first, fresh.Pixels(), {0, 0, 1080, 1920}), 0);
    SDL_FreeSurface(first);
}

TEST_F(OffscreenRender, AHugeLabelIsClippedAndTheScreenStillDraws) {
    bay::testing::GameHarness game;
    game.LoadScreen(0);
    game.Run(1.0);
    auto* text = game.Find("Canvas/Main Panel/Top Bar/Level")->GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr);
    struct Case {
        const char* what;
        std::string text;
        bool wrap;
        float size;
    };
    const std::string twoMegabytes(2u << 20, 'W');
    std::string words;
    while (words.size() < (2u << 20)) words += "Пиастры и дублоны ";
    const Case cases[] = {
        {"one line of 2 MB", twoMegabytes, false, 48.0f},
        {"2 MB of words, wrapped", words, true, 48.0f},
        {"a font size beyond any screen, set from code", "Level 1", false, 2e9f},
        {"a size that is not a number", "Level 1", true, std::nanf("")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        text->text = c.text;
        text->wrap = c.wrap;
        text->size = c.size;
        renderer.Render(game.App());
        EXPECT_GT(DistinctColours(renderer.Pixels()), 200u) << "the rest of the menu is drawn";
    }
}

}  // namespace

#endif  // BAY_HAVE_DESKTOP
