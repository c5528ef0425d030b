// The front end's own rules: line breaking, fitting the screen into a window, particles, the
// idle test that lets the window sleep, sound levels and the web-page launcher.
#ifdef BAY_HAVE_DESKTOP

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <thread>

#include "core/keys.h"
#include "desktop/mixer_library.h"
#include "desktop/motion.h"
#include "desktop/particles.h"
#include "desktop/sdl_audio.h"
#include "desktop/text_layout.h"
#include "desktop/url_opener.h"
#include "desktop/viewport.h"
#include "platform/audio.h"
#include "platform/file_url.h"
#include "platform/ui.h"
#include "support/game_harness.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Ten pixels a character (UTF-8 sequences count once).
int TenPerCharacter(std::string_view s) {
    int n = 0;
    for (std::size_t i = 0; i < s.size();
         i += static_cast<std::size_t>(desktop::Utf8SequenceLength(static_cast<unsigned char>(s[i]))))
        ++n;
    return n * 10;
}

TEST(BreakLines, WrapsAtWordsAndKeepsExplicitBreaks) {
    struct Case {
        std::string text;
        int width;
        Lines expected;
    };
    const Case cases[] = {
        {"a bb ccc", 50, {"a bb", "ccc"}},
        {"a bb ccc", 0, {"a bb ccc"}},               // no wrapping
        {"one\n\ntwo", 100, {"one", "", "two"}},     // a blank line stays
        {"abcdefghij", 40, {"abcd", "efgh", "ij"}},  // a word longer than a line is cut
        {"ab   cd", 100, {"ab   cd"}},               // blanks inside a line stay
        {"ab    cd", 30, {"ab", "cd"}},              // blanks at a wrap go
        {"", 100, {""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(desktop::BreakLines(c.text, c.width, TenPerCharacter), c.expected) << c.text;
}

TEST(BreakLines, CutsLongCyrillicWordsBetweenLetters) {
    Lines lines = desktop::BreakLines("Жжжжжж", 40, TenPerCharacter);
    EXPECT_EQ(lines, (Lines{"Жжжж", "жж"}));
}

TEST(Viewport, FitsThePortraitScreenAndMapsPointsBack) {
    // A landscape window: bars left and right.
    auto wide = desktop::Viewport::Fit(1200, 900);
    EXPECT_FLOAT_EQ(wide.scale, 900.0f / 1920.0f);
    EXPECT_FLOAT_EQ(wide.originY, 0.0f);
    EXPECT_NEAR(wide.originX, (1200.0f - 1080.0f * wide.scale) / 2.0f, 1e-3f);
    engine::Vec2 centre = wide.ToReference(600.0f, 450.0f);
    EXPECT_NEAR(centre.x, 540.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 960.0f, 1e-3f);
    // A press in a bar lies outside the reference screen, so it reaches nothing.
    EXPECT_LT(wide.ToReference(10.0f, 450.0f).x, 0.0f);
    // A tall narrow window: bars above and below.
    auto tall = desktop::Viewport::Fit(540, 1200);
    EXPECT_FLOAT_EQ(tall.scale, 0.5f);
    EXPECT_FLOAT_EQ(tall.originY, 120.0f);
    engine::Vec2 corner = tall.ToReference(540.0f, 1080.0f);
    EXPECT_NEAR(corner.x, 1080.0f, 1e-3f);
    EXPECT_NEAR(corner.y, 1920.0f, 1e-3f);
    engine::Vec2 back = tall.ToPixels(tall.ToReference(123.0f, 456.0f));
    EXPECT_NEAR(back.x, 123.0f, 1e-3f);
    EXPECT_NEAR(back.y, 456.0f, 1e-3f);
}

TEST(Particles, AreTheSameForTheSameMomentAndSeed) {
    using Kind = engine::ParticleEffect::Kind;
    for (Kind kind : {Kind::confetti, Kind::embers, Kind::sparkle, Kind::burst}) {
        desktop::ParticleSettings s{kind, 40, 2.0f, false, {1.0f, 0.8f, 0.3f, 1.0f}};
        auto a = desktop::ParticlesAt(s, 0.7, {600, 900}, 42);
        auto b = desktop::ParticlesAt(s, 0.7, {600, 900}, 42);
        auto other = desktop::ParticlesAt(s, 0.7, {600, 900}, 43);
        ASSERT_FALSE(a.empty()) << static_cast<int>(kind);
        ASSERT_EQ(a.size(), b.size());
        EXPECT_LE(a.size(), 40u);
        for (std::size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].center.x, b[i].center.x);
            EXPECT_EQ(a[i].center.y, b[i].center.y);
            EXPECT_EQ(a[i].color.a, b[i].color.a);
        }
        bool differs = other.size() != a.size();
        for (std::size_t i = 0; !differs && i < a.size(); ++i) differs = other[i].center.x != a[i].center.x;
        EXPECT_TRUE(differs) << "another seed moves the same way, kind " << static_cast<int>(kind);
        // Over once its time is up, unless it loops.
        EXPECT_TRUE(desktop::ParticlesAt(s, 2.0, {600, 900}, 42).empty());
        s.loop = true;
        EXPECT_FALSE(desktop::ParticlesAt(s, 12.3, {600, 900}, 42).empty());
    }
}

TEST(Particles, ConfettiFallsAndEmbersRise) {
    auto meanY = [](const std::vector<desktop::Particle>& ps) {
        double sum = 0;
        for (const auto& p : ps) sum += p.center.y;
        return ps.empty() ? 0.0 : sum / static_cast<double>(ps.size());
    };
    desktop::ParticleSettings confetti{engine::ParticleEffect::Kind::confetti, 60, 3.0f, false, {1, 1, 1, 1}};
    EXPECT_GT(meanY(desktop::ParticlesAt(confetti, 2.0, {1080, 1920}, 7)),
              meanY(desktop::ParticlesAt(confetti, 0.5, {1080, 1920}, 7)) + 300.0);
    // Embers start at the bottom of their area.
    desktop::ParticleSettings embers{
        engine::ParticleEffect::Kind::embers, 60, 1.0f, true, {1, 0.5f, 0.1f, 1}};
    for (const auto& p : desktop::ParticlesAt(embers, 3.0, {200, 400}, 7)) EXPECT_LE(p.center.y, 400.0f);
}

TEST(Motion, ASettledMenuIsIdleUntilSomethingChanges) {
    bay::testing::GameHarness game;
    // Past the first story message: nothing on the menu calls for attention.
    game.Store().SetInt(bay::keys::kLevel, 2);
    game.Store().SetInt(bay::keys::kLevelMessages, 1);
    game.LoadScreen(0);
    game.Run(3.0);
    desktop::MotionState settled = desktop::InspectMotion(game.App());
    EXPECT_FALSE(game.App().NextFrameDue()) << "a still menu asks for another frame";
    EXPECT_FALSE(game.App().LastFrameReadClock());
    game.Video().AnnounceReady("rewardedVideo");  // a notice waits for a frame to deliver it
    EXPECT_EQ(game.App().NextFrameDue(), 0);
    game.Frame();
    EXPECT_FALSE(game.App().NextFrameDue());
    game.Run(1.0);
    EXPECT_EQ(desktop::InspectMotion(game.App()).signature, settled.signature)
        << "nothing moved, yet the tree changed";

    auto* level = game.Find("Canvas/Main Panel/Top Bar/Level")->GetComponent<engine::Text>();
    level->text = "Level 99";
    EXPECT_NE(desktop::InspectMotion(game.App()).signature, settled.signature);

    auto& fx = game.Find("Canvas/Main Panel")->AddComponent<engine::ParticleEffect>();
    fx.Play();
    desktop::MotionState playing = desktop::InspectMotion(game.App());
    EXPECT_EQ(game.App().NextFrameDue(), 0);
    EXPECT_TRUE(playing.particles);
    game.Run(0.5);
    EXPECT_EQ(game.App().NextFrameDue(), 0) << "the effect plays on";
    game.Run(fx.duration);
    EXPECT_FALSE(game.App().NextFrameDue());
    EXPECT_FALSE(desktop::InspectMotion(game.App()).particles);
}

TEST(Sound, MixerLevelsBecomeGains) {
    EXPECT_FLOAT_EQ(desktop::DecibelsToGain(0.0f), 1.0f);
    EXPECT_NEAR(desktop::DecibelsToGain(-6.0206f), 0.5f, 1e-4f);
    EXPECT_NEAR(desktop::DecibelsToGain(-20.0f), 0.1f, 1e-5f);
    EXPECT_EQ(desktop::DecibelsToGain(-80.0f), 0.0f);  // the game's silence
    EXPECT_EQ(desktop::DecibelsToGain(-200.0f), 0.0f);
    EXPECT_EQ(desktop::DecibelsToGain(6.0f), 1.0f);
    EXPECT_EQ(desktop::DecibelsToGain(std::nanf("")), 0.0f);
}

// Real sound on SDL's dummy device: sources start, pause, resume and stop by their pointer,
// group levels apply, and a missing clip is reported once.
TEST(Sound, SourcesPlayOnTheDeviceAndMissingClipsAreReported) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    engine::MemoryLog log;
    desktop::SdlAudio audio(log);
    ASSERT_TRUE(audio.Ok()) << (log.errors.empty() ? "" : log.errors[0]);
    audio.SetSoundFinder([](const std::string& clip) -> std::optional<fs::path> {
        for (const char* ext : {".ogg", ".wav"}) {
            fs::path file = fs::path(BAY_CONTENT_DIR) / (clip + ext);
            if (fs::exists(file)) return file;
        }
        return std::nullopt;
    });
    int click = 0, music = 0, missing = 0;
    // The pieces of music are Ogg Vorbis: the device must decode them.
    audio.Play(&music, "Sounds/music", engine::SoundGroup::music, true, 1.0f);
    audio.Play(&click, "Sounds/click", engine::SoundGroup::effects, false, 0.5f);
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio.Pause(&music);
    EXPECT_TRUE(Mix_PausedMusic());
    audio.Resume(&music);
    EXPECT_FALSE(Mix_PausedMusic());
    audio.SetGroupVolumeDb(engine::SoundGroup::music, -80.0f);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    audio.SetGroupVolumeDb(engine::SoundGroup::music, 0.0f);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
    audio.Stop(&click);
    EXPECT_EQ(Mix_Playing(-1), 0);
    audio.Stop(&music);
    EXPECT_FALSE(Mix_PlayingMusic());
    audio.Play(&missing, "Sounds/no such sound", engine::SoundGroup::effects, false, 1.0f);
    audio.Play(&missing, "Sounds/no such sound", engine::SoundGroup::effects, false, 1.0f);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0], "Missing sound 'Sounds/no such sound'");
}

// The sound device at rest: SDL_mixer says whether it holds an open device (by its output format),
// apart from what SdlAudio believes.
bool MixerDeviceOpen() { return Mix_QuerySpec(nullptr, nullptr, nullptr) != 0; }

std::optional<fs::path> ContentSound(const std::string& clip) {
    for (const char* ext : {".ogg", ".wav"}) {
        fs::path file = fs::path(BAY_CONTENT_DIR) / (clip + ext);
        if (fs::exists(file)) return file;
    }
    return std::nullopt;
}

class SoundAtRest : public ::testing::Test {
public:
    void SetUp() override {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        audio.emplace(log);
        ASSERT_TRUE(audio->Ok()) << (log.errors.empty() ? "" : log.errors[0]);
        audio->SetSoundFinder(ContentSound);
        audio->WatchDevice([this](const desktop::SdlAudio::DeviceNote& n) { notes.push_back(n); });
    }
    void TearDown() override {
        audio.reset();
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
    // Calls Rest() as the window's loop does until the latest sound's first mix is reported.
    std::optional<desktop::SdlAudio::DeviceNote> FirstMix() {
        const std::size_t before = notes.size();
        for (int i = 0; i < 400; ++i) {
            audio->Rest();
            for (std::size_t n = before; n < notes.size(); ++n)
                if (notes[n].kind == desktop::SdlAudio::DeviceNote::Kind::mixed) return notes[n];
            SDL_Delay(5);
        }
        return std::nullopt;
    }

    engine::MemoryLog log;
    std::optional<desktop::SdlAudio> audio;
    std::vector<desktop::SdlAudio::DeviceNote> notes;
    int music = 0, click = 0, fire = 0;
};

// Whatever makes the game silent (music off or paused, effects off, a sound over) lets the device
// close; anything that can still be heard keeps it open.
TEST_F(SoundAtRest, TheDeviceClosesOnlyWhileNothingCanBeHeard) {
    using G = engine::SoundGroup;
    struct Case {
        const char* what;
        std::function<void(desktop::SdlAudio&, SoundAtRest&)> set;
        bool staysOpen;
    };
    const Case cases[] = {
        {"music playing", [](auto& a, auto& t) { a.Play(&t.music, "Sounds/music", G::music, true, 1.0f); },
         true},
        {"music switched off",
         [](auto& a, auto& t) {
             a.Play(&t.music, "Sounds/music", G::music, true, 1.0f);
             a.SetGroupVolumeDb(G::music, -80.0f);
         },
         false},
        {"music paused",
         [](auto& a, auto& t) {
             a.Play(&t.music, "Sounds/music", G::music, true, 1.0f);
             a.Pause(&t.music);
         },
         false},
        {"a click still sounding",
         [](auto& a, auto& t) { a.Play(&t.click, "Sounds/click", G::effects, false, 1.0f); }, true},
        {"a fire with the effects off",
         [](auto& a, auto& t) {
             a.SetGroupVolumeDb(G::effects, -80.0f);
             a.Play(&t.fire, "Sounds/fire", G::effects, true, 1.0f);
         },
         false},
        {"a fire stopped",
         [](auto& a, auto& t) {
             a.Play(&t.fire, "Sounds/fire", G::effects, true, 1.0f);
             a.Stop(&t.fire);
         },
         false},
        {"nothing played", [](auto&, auto&) {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        audio.emplace(log);
        audio->SetSoundFinder(ContentSound);
        audio->RestWhenSilent(0.0);
        c.set(*audio, *this);
        audio->Rest();
        EXPECT_EQ(audio->DeviceOpen(), c.staysOpen);
        EXPECT_EQ(MixerDeviceOpen(), c.staysOpen);
    }
    EXPECT_TRUE(log.errors.empty()) << log.errors[0];
}

// The window's sound waits for its first frame: until the release nothing of the mixer is open, the
// menu's music waits and starts with the release, a click asked for meanwhile is not played.
TEST_F(SoundAtRest, AHeldSoundOpensItsDeviceOnlyWhenReleased) {
    using G = engine::SoundGroup;
    struct Case {
        const char* what;
        float musicDb;
        bool opensOnRelease;
    };
    for (const Case c : {Case{"music on", 0.0f, true}, Case{"music off", -80.0f, false}}) {
        SCOPED_TRACE(c.what);
        audio.reset();
        audio.emplace(log, desktop::SdlAudio::Opening::held);
        audio->SetSoundFinder(ContentSound);
        audio->WatchDevice([this](const desktop::SdlAudio::DeviceNote& n) { notes.push_back(n); });
        EXPECT_TRUE(audio->Ok());
        audio->SetGroupVolumeDb(G::music, c.musicDb);
        audio->Play(&music, "Sounds/music", G::music, true, 1.0f);
        audio->Play(&click, "Sounds/click", G::effects, false, 1.0f);
        audio->SetGroupVolumeDb(G::effects, -6.0f);
        EXPECT_FALSE(audio->DeviceOpen());
        EXPECT_FALSE(MixerDeviceOpen());
        audio->Release();
        EXPECT_EQ(audio->DeviceOpen(), c.opensOnRelease);
        EXPECT_EQ(MixerDeviceOpen(), c.opensOnRelease);
        // Switched on later, the waiting music opens the device itself.
        if (!c.opensOnRelease) audio->SetGroupVolumeDb(G::music, 0.0f);
        EXPECT_TRUE(MixerDeviceOpen());
        EXPECT_TRUE(Mix_PlayingMusic());
        EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
        EXPECT_EQ(Mix_Playing(-1), 0) << "the click asked for while held is over";
        const auto mixed = FirstMix();
        ASSERT_TRUE(mixed);
        EXPECT_TRUE(mixed->woke);
    }
    EXPECT_TRUE(log.errors.empty()) << log.errors[0];
}

// Without SDL_mixer on the machine the game says so once and goes on without sound.
TEST_F(SoundAtRest, AMissingMixerLibraryIsToldOnceAndTheGameGoesOnSilent) {
    using G = engine::SoundGroup;
    audio.reset();
    log.errors.clear();
    audio.emplace(log, desktop::SdlAudio::Opening::held,
                  [](std::string& problem) -> const desktop::MixerLibrary* {
                      static std::string why;
                      static const auto none = desktop::LoadMixer("libSDL2_mixer-not-installed.so.0", why);
                      problem = why;
                      return none ? &*none : nullptr;
                  });
    audio->SetSoundFinder(ContentSound);
    audio->Play(&music, "Sounds/music", G::music, true, 1.0f);
    audio->Release();
    EXPECT_FALSE(audio->Ok());
    EXPECT_FALSE(audio->DeviceOpen());
    audio->Play(&click, "Sounds/click", G::effects, false, 1.0f);
    audio->SetGroupVolumeDb(G::music, -6.0f);
    audio->Pause(&music);
    audio->Resume(&music);
    audio->Stop(&music);
    audio->Rest();
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(
        log.errors[0].find("No sound: the sound library libSDL2_mixer-not-installed.so.0 cannot be loaded"),
        std::string::npos)
        << log.errors[0];
    audio.reset();
    EXPECT_FALSE(MixerDeviceOpen());
}

// A silence closes the device only once it has lasted, and the loop hears when it has: a rest
// event arrives by itself, without any other event to wake it.
TEST_F(SoundAtRest, TheRestWaitsItsTimeAndSendsTheLoopAnEvent) {
    audio->RestWhenSilent(1.0);
    audio->Play(&music, "Sounds/music", engine::SoundGroup::music, true, 1.0f);
    audio->SetGroupVolumeDb(engine::SoundGroup::music, -80.0f);
    audio->Rest();
    EXPECT_TRUE(MixerDeviceOpen()) << "closed before the silence had lasted";
    // Only the rest events call Rest(), as in the window's loop when nothing else happens.
    SDL_Event ev;
    int events = 0;
    while (MixerDeviceOpen() && events < 5 && SDL_WaitEventTimeout(&ev, 5000))
        if (ev.type == desktop::SoundRestEvent()) {
            ++events;
            audio->Rest();
        }
    EXPECT_FALSE(MixerDeviceOpen()) << events << " rest events";
    ASSERT_FALSE(notes.empty());
    EXPECT_EQ(notes.back().kind, desktop::SdlAudio::DeviceNote::Kind::rest);
}

// After a rest the next click opens the device and is mixed; a click no one could hear does not
// open it; the loops that waited come back as they were.
TEST_F(SoundAtRest, TheNextSoundWakesTheDeviceAndTheLoopsGoOnAsTheyWere) {
    using G = engine::SoundGroup;
    audio->RestWhenSilent(0.0);
    audio->Play(&music, "Sounds/music", G::music, true, 1.0f);
    audio->SetGroupVolumeDb(G::music, -80.0f);
    audio->Rest();
    ASSERT_FALSE(MixerDeviceOpen());

    audio->SetGroupVolumeDb(G::effects, -80.0f);
    audio->Play(&click, "Sounds/click", G::effects, false, 1.0f);
    EXPECT_FALSE(MixerDeviceOpen()) << "woken by a click switched off";

    audio->SetGroupVolumeDb(G::effects, 0.0f);
    audio->Play(&click, "Sounds/click", G::effects, false, 1.0f);
    ASSERT_TRUE(MixerDeviceOpen());
    EXPECT_EQ(Mix_Playing(-1), 1) << "the click is on a channel";
    EXPECT_TRUE(Mix_PlayingMusic()) << "the music waited, silent";
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    auto mixed = FirstMix();
    ASSERT_TRUE(mixed) << "the click was never mixed";
    EXPECT_TRUE(mixed->woke);
    EXPECT_GE(mixed->ms, 0.0);

    // Paused music rests and comes back paused; played again, it is heard.
    audio->SetGroupVolumeDb(G::music, 0.0f);
    audio->Pause(&music);
    audio->Stop(&click);
    audio->Rest();
    ASSERT_FALSE(MixerDeviceOpen());
    audio->SetGroupVolumeDb(G::music, 0.0f);
    EXPECT_FALSE(MixerDeviceOpen()) << "paused music is not heard";
    audio->Resume(&music);
    ASSERT_TRUE(MixerDeviceOpen());
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_FALSE(Mix_PausedMusic());
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);

    // A fire that waited with the effects off burns again when they come back.
    audio->Stop(&music);
    audio->SetGroupVolumeDb(G::effects, -80.0f);
    audio->Play(&fire, "Sounds/fire", G::effects, true, 1.0f);
    audio->Rest();
    ASSERT_FALSE(MixerDeviceOpen());
    audio->SetGroupVolumeDb(G::effects, 0.0f);
    ASSERT_TRUE(MixerDeviceOpen());
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio->Stop(&fire);
    EXPECT_EQ(Mix_Playing(-1), 0) << "the fire is still its source's to stop";
    EXPECT_TRUE(log.errors.empty()) << log.errors[0];
}

TEST(WebPages, OnlyPlainWebAddressesAreOpened) {
    for (const char* ok :
         {"https://example.org", "http://example.org/a?b=1&c=2#top", "https://пример.рф/путь"})
        EXPECT_TRUE(desktop::IsWebAddress(ok)) << ok;
    for (const char* bad : {"", "https://", "file:///etc/passwd", "javascript:alert(1)", "ftp://example.org",
                            "https://example.org/a b", "https://exa\nmple.org", "--help", "https:///etc",
                            "https://-flag", "HTTPS://example.org", " https://example.org"})
        EXPECT_FALSE(desktop::IsWebAddress(bad)) << bad;
}

// Besides web pages, only files inside the game's own pages folder open, whatever the address
// spells: blanks and Cyrillic folder names come through, ".." and links out do not.
TEST(WebPages, OnlyTheGamesOwnPagesOpenAsFiles) {
    fs::path dir = fs::path(BAY_TEST_BINARY_DIR) / "test-output" / ("pages-" + std::to_string(getpid()));
    fs::path pages = dir / "share dir" / "бухта" / "docs";
    fs::create_directories(pages);
    std::ofstream(pages / "artwork.html") << "<p>ok</p>";
    std::ofstream(dir / "secret.html") << "<p>not ours</p>";
    fs::create_symlink(dir / "secret.html", pages / "link.html");
    fs::path page = fs::absolute(pages / "artwork.html");

    const std::string url = engine::FileUrl(page);
    EXPECT_EQ(url.find(' '), std::string::npos) << url;
    EXPECT_EQ(engine::FileUrlPath(url), page);
    EXPECT_TRUE(desktop::IsOwnPage(url, pages)) << url;
    for (const std::string& bad :
         {engine::FileUrl(pages / ".." / ".." / ".." / "secret.html"), engine::FileUrl(pages / "link.html"),
          engine::FileUrl(pages / "missing.html"), engine::FileUrl(pages), std::string("file:///etc/passwd"),
          std::string("file://host") + page.string(), url + "%zz", url + "\n",
          std::string("https://example.org")})
        EXPECT_FALSE(desktop::IsOwnPage(bad, pages)) << bad;
    EXPECT_FALSE(desktop::IsOwnPage(url, {}));
    fs::remove_all(dir);
}

// The launcher gets the address as its one argument, exactly as given: no shell sees it.
TEST(WebPages, TheLauncherGetsTheAddressAsOneArgument) {
    fs::path dir = fs::path(BAY_TEST_BINARY_DIR) / "test-output" / ("launcher-" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::path script = dir / "fake-open";
    fs::path record = dir / "arguments";
    {
        std::ofstream out(script);
        out << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << (dir / "partial").string() << "\"\nmv \""
            << (dir / "partial").string() << "\" \"" << record.string() << "\"\n";
    }
    fs::permissions(script, fs::perms::owner_all);
    engine::MemoryLog log;
    desktop::LauncherUrlOpener opener(log, script.string());
    const std::string url =
        "https://example.org/a?b=1&c=$(touch${IFS}" + (dir / "pwned").string() + ");d='x'|`id`";
    opener.Open(url);
    opener.Open("file:///etc/passwd");
    for (int i = 0; i < 500 && !fs::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(record);
    std::string count, argument;
    std::getline(in, count);
    std::getline(in, argument);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(argument, url);
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    ASSERT_EQ(log.errors.size(), 1u) << log.errors[0];
    EXPECT_NE(log.errors[0].find("file:///etc/passwd"), std::string::npos);

    desktop::LauncherUrlOpener missing(log, (dir / "no-such-launcher").string());
    missing.Open("https://example.org");
    ASSERT_EQ(log.errors.size(), 2u);
    EXPECT_NE(log.errors[1].find("Could not start"), std::string::npos);
    fs::remove_all(dir);
}

}  // namespace

#endif  // BAY_HAVE_DESKTOP
