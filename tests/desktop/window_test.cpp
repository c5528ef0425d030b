// The window's loop on SDL's dummy video driver: events become the game's input, a quit saves the
// store, and the window's own capture writes what it shows.
#ifdef BAY_HAVE_DESKTOP

#include "desktop/window.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "desktop/fonts.h"
#include "desktop/picture_jobs.h"
#include "desktop/sdl_session.h"
#include "desktop/viewport.h"
#include "desktop/window_settings.h"
#include "platform/ui.h"
#include "support/game_harness.h"

namespace {

namespace fs = std::filesystem;

// Queues SDL events first and then calls Run, which works through them on the calling thread, so a
// test needs no second thread to play the user. Each test gets its own session, window and game,
// with screen 0 already loaded and run for one second.
class WindowLoop : public ::testing::Test {
protected:
    // The hint has to be set before any SDL session starts, and googletest calls this before it
    // builds the first fixture object and its members. Override priority makes it win over a video
    // driver named in the environment.
    static void SetUpTestSuite() {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    }
    // The members are already built here. Their checks wait for SetUp because a fatal assertion
    // cannot be used in a constructor, and a failure here keeps the test body from running on a
    // window that did not open.
    void SetUp() override {
        ASSERT_TRUE(sdl.Ok()) << sdl.Error();
        ASSERT_TRUE(window.Ok()) << window.Error();
        game.LoadScreen(0);
        game.Run(1.0);
    }
    // A key press is always Escape and ignores the position; other types are filled in as mouse
    // button events. SDL_Event is a union, so only the branch that fits the type may write its
    // fields. SDL_PushEvent gives 1 when the event was queued, 0 when a filter dropped it and a
    // negative number on an error.
    void Push(Uint32 type, int x = 0, int y = 0, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event ev{};
        ev.type = type;
        if (type == SDL_KEYDOWN) {
            ev.key.keysym.sym = SDLK_ESCAPE;
        } else {
            ev.button.button = button;
            ev.button.x = x;
            ev.button.y = y;
            ev.button.which = 0;
        }
        ASSERT_EQ(SDL_PushEvent(&ev), 1) << SDL_GetError();
    }

    // The order matters: members are destroyed in reverse, so the game goes first, then the
    // window, then the fonts it was given, and the SDL session last.
    desktop::SdlSession sdl{desktop::SdlSession::Use::window};
    desktop::FontLibrary fonts{desktop::LocateFonts()};
    desktop::Window window{"test", fonts};
    bay::testing::GameHarness game;
};

TEST_F(WindowLoop, AClickReachesTheButtonUnderItAndEscapeQuitsWithTheStoreSaved) {
    engine::Element* target = game.Find("Canvas/New Message Panel/Message Button");
    ASSERT_NE(target, nullptr);
    auto* button = target->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    // Where the button's centre lies in the window (the dummy display has no high-DPI scaling).
    auto view = desktop::Viewport::Fit(window.OutputWidth(), window.OutputHeight());
    // The button's centre is in the game's world units, while mouse events carry window pixels.
    // The cast below cuts the fraction off, which moves the point by less than one pixel.
    engine::Vec2 at = view.ToPixels(target->WorldRect().Center());
    Push(SDL_MOUSEBUTTONDOWN, static_cast<int>(at.x), static_cast<int>(at.y));
    Push(SDL_MOUSEBUTTONUP, static_cast<int>(at.x), static_cast<int>(at.y));
    Push(SDL_MOUSEBUTTONDOWN, 2, 2, SDL_BUTTON_RIGHT);  // in the bar or a corner: no button there
    // Escape is queued last, so both clicks are handled before the quit it asks for ends Run.
    Push(SDL_KEYDOWN);
    // Counted after SetUp, so saves made while the screen was loading do not pass for the save on
    // quitting.
    int saves = game.Store().saveCount;
    window.Run(game.App());
    EXPECT_EQ(button->ClickCount(), 1);
    EXPECT_TRUE(game.App().QuitRequested());
    EXPECT_GT(game.Store().saveCount, saves);
}

TEST_F(WindowLoop, ScreenshotShowsTheSettledScreenAtTheWindowSize) {
    // The process number keeps test processes that run side by side from writing the same file.
    fs::path file =
        fs::path(BAY_TEST_BINARY_DIR) / "test-output" / ("window-" + std::to_string(getpid()) + ".png");
    int saves = game.Store().saveCount;
    // No quit event is queued here: once the picture is written, Run returns by itself, and it
    // saves the store on this way out too.
    window.Run(game.App(), {file});
    EXPECT_GT(game.Store().saveCount, saves);
    SDL_Surface* shot = IMG_Load(file.c_str());
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    EXPECT_EQ(shot->w, window.OutputWidth());
    EXPECT_EQ(shot->h, window.OutputHeight());
    // A PNG may load in another pixel layout; after the conversion each pixel is one Uint32 with
    // alpha in the top byte.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
    auto* px = static_cast<const Uint32*>(argb->pixels);
    // The pitch is a row's length in bytes and may include padding, so a row is pitch / 4 pixels
    // long, not always the width. The mask below drops alpha: opaque black is 0xFF000000 and would
    // otherwise count as not black.
    Uint32 centre = px[(argb->h / 2) * (argb->pitch / 4) + argb->w / 2];
    EXPECT_NE(centre & 0x00FFFFFFu, 0u) << "the middle of the window is black";
    SDL_FreeSurface(argb);
    SDL_FreeSurface(shot);
    fs::remove(file);
}

// Once a new screen is shown the window says so, once a load (the game gives back what the old
// screen left free then), and only after a frame of the new screen has been shown.
TEST_F(WindowLoop, EachScreenLoadIsFollowedByOneSettledCallAfterItsFirstShownFrame) {
    int frames = 0;
    std::vector<std::string> shownScreens, settledScreens;
    desktop::WindowRun run;
    run.stayAwake = true;
    // Counts from 1 and ends the run by returning false at frame 120. The loads at frames 5 and 60
    // leave each new screen more than fifty frames in which to be shown and settle, and in which a
    // wrong second call would turn up.
    run.beforeFrame = [&](double) {
        ++frames;
        if (frames == 5) game.App().LoadScreen(1);
        if (frames == 60) game.App().LoadScreen(0);
        return frames < 120;
    };
    run.shown = [&](const desktop::FrameSteps& steps) {
        shownScreens.push_back(game.App().ActiveScreenName());
        // Each shown frame was drawn and presented, and says how long that took.
        EXPECT_GT(steps.draw, 0.0);
        EXPECT_GT(steps.present, 0.0);
        EXPECT_GE(steps.logic, 0.0);
    };
    // After the load at frame 5 the last shown name stays "Menu" until a frame of the new screen
    // is presented. A call made too early would therefore compare "Menu" with "Game" and fail.
    run.screenSettled = [&] {
        ASSERT_FALSE(shownScreens.empty());
        EXPECT_EQ(shownScreens.back(), game.App().ActiveScreenName()) << "settled before it was shown";
        settledScreens.push_back(game.App().ActiveScreenName());
    };
    window.Run(game.App(), run);
    // Comparing the whole list checks order and number at once. The menu loaded in SetUp, before
    // Run, is not expected in it: only the two loads made during the run are.
    EXPECT_EQ(settledScreens, (std::vector<std::string>{"Game", "Menu"}));
}

TEST_F(WindowLoop, KeysAndPadButtonsPlayAndF11FillsTheScreenAndBack) {
    // Pushes straight into the queue, because the fixture's Push can only send Escape and has no
    // modifier keys.
    auto key = [](SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
        SDL_Event ev{};
        ev.type = SDL_KEYDOWN;
        ev.key.keysym.sym = sym;
        ev.key.keysym.mod = mod;
        SDL_PushEvent(&ev);
    };
    auto pad = [](SDL_GameControllerButton button) {
        SDL_Event ev{};
        ev.type = SDL_CONTROLLERBUTTONDOWN;
        ev.cbutton.button = static_cast<Uint8>(button);
        SDL_PushEvent(&ev);
    };
    desktop::WindowPlacement before = window.Placement();
    EXPECT_FALSE(before.fullscreen);
    // Tab shows the ring on the options button, Shift+Tab steps back round to the message button,
    // the pad's D-pad finds nothing below it, and A presses it.
    key(SDLK_TAB);
    key(SDLK_TAB, KMOD_LSHIFT);
    // F11 comes between choosing the button and pressing it, so the press also shows that the
    // selection outlives the switch to full screen.
    key(SDLK_F11);
    pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    pad(SDL_CONTROLLER_BUTTON_A);
    key(SDLK_ESCAPE);
    window.Run(game.App());
    EXPECT_EQ(
        game.Find("Canvas/New Message Panel/Message Button")->GetComponent<engine::Button>()->ClickCount(),
        1);
    EXPECT_TRUE(window.Fullscreen());
    // Full screen keeps the window's own place and size for the way back.
    desktop::WindowPlacement now = window.Placement();
    EXPECT_TRUE(now.fullscreen);
    // The size is that of the window before F11, not of the screen it now fills; saved settings
    // could not restore the window otherwise.
    EXPECT_EQ(now.width, before.width);
    EXPECT_EQ(now.height, before.height);
    window.ToggleFullscreen();
    EXPECT_FALSE(window.Fullscreen());
}

TEST(WindowSettings, TheWindowAndTheRendererRoundTripAndADamagedFileIsIgnoredWithItsLine) {
    // The folder is removed and not made again, so the first load finds no file, which gives the
    // defaults and no problem text. The first save below has to create the folder itself.
    fs::path dir = fs::path(BAY_TEST_BINARY_DIR) / "test-output" / ("settings-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::path file = dir / desktop::kSettingsFileName;
    std::string problem;
    EXPECT_EQ(desktop::LoadWindowSettings(file, problem), desktop::WindowSettings{});
    EXPECT_TRUE(problem.empty());
    // These cover a place left of the screen's origin (x = -40), full screen on and off, and a
    // renderer setting with no window place at all.
    const desktop::WindowSettings kept[] = {
        {desktop::WindowPlacement{-40, 60, 600, 1000, true}, desktop::RendererSetting::software},
        {desktop::WindowPlacement{0, 0, 540, 960, false}, desktop::RendererSetting::automatic},
        {std::nullopt, desktop::RendererSetting::gl},
    };
    for (const auto& settings : kept) {
        ASSERT_TRUE(desktop::SaveWindowSettings(file, settings, problem)) << problem;
        EXPECT_EQ(desktop::LoadWindowSettings(file, problem), settings);
        EXPECT_TRUE(problem.empty()) << problem;
    }
    // The player may write the renderer alone.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "# mine\nrenderer = software\n";
    EXPECT_EQ(desktop::LoadWindowSettings(file, problem).renderer, desktop::RendererSetting::software);
    EXPECT_TRUE(problem.empty()) << problem;

    // The message is only a part of the reported problem, so a case may leave out its end, as the
    // first one does with the allowed range.
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"window-x = 1\nwindow-y = 2\nwindow-width = 50\nwindow-height = 900\n",
         "settings.ini:3: window-width 50 is out of range"},
        {"window-x = 1\nwindow-y = 2\nwindow-width = 16385\nwindow-height = 900\n",
         "settings.ini:3: window-width 16385 is out of range 100 to 16384"},
        {"window-x = 1\nwindow-y = 2\nwindow-width = 600\nwindow-height = 16385\n",
         "settings.ini:4: window-height 16385 is out of range 100 to 16384"},
        {"# fine\nwindow-x = 1\nwindow-y = two\n", "settings.ini:3: 'two' is not a whole number"},
        {"colour = 3\n", "settings.ini:1: unknown setting 'colour'"},
        {"fullscreen = 2\n", "settings.ini:1: fullscreen is 0 or 1"},
        {"window-x = 1\n", "settings.ini: the window's place and size are incomplete"},
        {"renderer = software\nfullscreen = 1\n", "settings.ini: the window's place and size are incomplete"},
        {"renderer = vulkan\n", "settings.ini:1: renderer is gl, software or auto, not 'vulkan'"},
        {"renderer = GL\n", "settings.ini:1: renderer is gl, software or auto, not 'GL'"},
        // Found by the fuzzer: two lines of one field stood in for a missing one (height 0).
        {"window-width = 778\nwindow-x = 317\nwindow-width = 389\nwindow-x = 31\n",
         "settings.ini:3: window-width is given twice"},
        {"\x7f"
         "ELF binary junk\n",
         "settings.ini:1: expected NAME = VALUE"},
    };
    for (const auto& c : cases) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
        // One bad line discards the whole file: "renderer = software" followed by a lone
        // "fullscreen = 1" gives the default renderer, not software.
        EXPECT_EQ(desktop::LoadWindowSettings(file, problem), desktop::WindowSettings{}) << c.text;
        EXPECT_NE(problem.find(c.message), std::string::npos) << problem;
        EXPECT_NE(problem.find("ignored"), std::string::npos) << problem;
    }
    fs::remove_all(dir);
}

// With picture workers the window's capture still shows every picture: it waits for them.
TEST(WindowPictures, TheScreenshotWaitsForThePicturesTheWorkersMake) {
    // Repeated here because this test does not use the fixture; it must come before the session
    // below.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    desktop::SdlSession sdl{desktop::SdlSession::Use::window};
    ASSERT_TRUE(sdl.Ok()) << sdl.Error();
    desktop::FontLibrary fonts{desktop::LocateFonts()};
    // Declared before the window, which gets a pointer to the workers, so that the window is
    // destroyed first.
    desktop::PictureWorkers workers(2, std::nullopt, desktop::SendPictureReady);
    desktop::Window window{"test", fonts, &workers};
    ASSERT_TRUE(window.Ok()) << window.Error();
    bay::testing::GameHarness game;
    game.LoadScreen(0);
    fs::path file = fs::path(BAY_TEST_BINARY_DIR) / "test-output" /
                    ("window-workers-" + std::to_string(getpid()) + ".png");
    window.Run(game.App(), {file});
    SDL_Surface* shot = IMG_Load(file.c_str());
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
    // The menu's background picture fills the screen with many colours; without it, a flat fill.
    std::set<Uint32> colours;
    auto* px = static_cast<const Uint32*>(argb->pixels);
    // Every fifth pixel of every fifth row is enough to tell a picture from a flat fill, and the
    // set keeps each colour once.
    for (int y = 0; y < argb->h; y += 5)
        for (int x = 0; x < argb->w; x += 5) colours.insert(px[y * (argb->pitch / 4) + x]);
    EXPECT_GT(colours.size(), 200u);
    // The colours alone would not show who made the pictures; this count rules out that the window
    // drew them without the workers.
    EXPECT_GT(workers.Rasterised(), 5u) << "the pictures were not made by the workers";
    SDL_FreeSurface(argb);
    SDL_FreeSurface(shot);
    fs::remove(file);
}

}  // namespace

#endif  // BAY_HAVE_DESKTOP
