// Language settlement and the music and sounds channels, on two tiny screens that each bring
// their own language, music and sounds objects.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/keys.h"
#include "core/localization.h"
#include "core/sound_channels.h"
#include "game/registration.h"
#include "platform/application.h"
#include "platform/driver.h"
#include "platform/registry.h"
#include "support/game_harness.h"

using namespace bay;

namespace {

// Starts a small application on fixture screens with in-memory services, then checks what the
// language and sound objects leave in the store, the mixer and the log. A test fills the seed
// fields first and calls Boot after that, because Boot copies them into the store before the
// application exists. The sound tests then reach the surviving channel through the application's
// shared SoundChannelsState, and change screens to see which objects stay. The last test does the
// same on the real content and measures the length of its music file.
class Channels : public ::testing::Test {
protected:
    void Boot(std::string systemLanguage = "en") {
        RegisterGameComponents(registry);
        engine::Services s;
        auto st = std::make_unique<engine::MemoryStore>();
        // The store is about to be moved into the services, so a plain pointer is kept for the
        // tests. The log is handled the same way.
        store = st.get();
        s.store = std::move(st);
        for (auto& [k, v] : seed) store->SetInt(k, v);
        for (auto& [k, v] : seedFloat) store->SetFloat(k, v);
        // An empty seedLanguage means that no language key is written at all, as on a first start.
        if (!seedLanguage.empty()) store->SetString(keys::kLanguage, seedLanguage);
        s.clock = std::make_unique<engine::FakeClock>(engine::UtcTime(std::chrono::seconds(0)));
        s.random = std::make_unique<engine::ScriptedRandom>();
        auto l = std::make_unique<engine::MemoryLog>();
        log = l.get();
        s.log = std::move(l);
        s.systemLanguage = systemLanguage;
        app = std::make_unique<engine::Application>(registry, BAY_TEST_SOURCE_DIR "/tests/fixtures/channels",
                                                    std::move(s));
        driver = std::make_unique<engine::Driver>(*app);
        app->LoadScreen(0);
        driver->Frame();
    }
    float Db(std::string_view parameter) { return app->GetMixer().GetFloat(parameter); }

    engine::ComponentRegistry registry;
    std::vector<std::pair<std::string_view, int>> seed;
    std::vector<std::pair<std::string_view, float>> seedFloat;
    std::string seedLanguage;
    // These two are borrowed: they are null before Boot, and the objects belong to the application
    // afterwards.
    engine::MemoryStore* store = nullptr;
    engine::MemoryLog* log = nullptr;
    std::unique_ptr<engine::Application> app;
    // Members are destroyed in reverse order, so the driver goes before the application it was
    // built on, and the registry, declared first, goes last.
    std::unique_ptr<engine::Driver> driver;
};

TEST_F(Channels, TextsLoadInRussianUntilTheLanguageIsSettled) {
    // The application is built by hand because Boot also loads a screen and runs a frame, which
    // would settle the language. Here no screen is loaded.
    RegisterGameComponents(registry);
    engine::Services s;
    s.store = std::make_unique<engine::MemoryStore>();
    s.clock = std::make_unique<engine::FakeClock>(engine::UtcTime(std::chrono::seconds(0)));
    s.random = std::make_unique<engine::ScriptedRandom>();
    s.log = std::make_unique<engine::MemoryLog>();
    engine::Application bare(registry, BAY_TEST_SOURCE_DIR "/tests/fixtures/channels", std::move(s));
    EXPECT_EQ(CurrentLanguage(bare), "ru_RU");
}

TEST_F(Channels, TheSettledLanguageIsSavedAndLogged) {
    Boot("uk");
    // A Ukrainian device settles on Russian, and the choice must reach the saved data, not only
    // the running game.
    EXPECT_EQ(store->Saved().GetString(keys::kLanguage), "ru_RU");
    EXPECT_EQ(CurrentLanguage(*app), "ru_RU");
    EXPECT_TRUE(log->Contains("ru_RU"));
}

TEST_F(Channels, AStoredLanguageWinsOverTheDevice) {
    seedLanguage = "en_US";
    Boot("ru");
    EXPECT_EQ(CurrentLanguage(*app), "en_US");
}

TEST_F(Channels, AnEmptyStoreCreatesAllFourKeysAtFullVolume) {
    Boot();
    EXPECT_EQ(store->Saved().GetInt(keys::kMusicEnabled), 1);
    EXPECT_EQ(store->Saved().GetFloat(keys::kMusicVolume), 1.0f);
    EXPECT_EQ(store->Saved().GetInt(keys::kSoundsEnabled), 1);
    EXPECT_EQ(store->Saved().GetFloat(keys::kSoundsVolume), 1.0f);
    // Full volume is 1, and 20 * log10(1) = 0, so 0 dB is the expected reading.
    EXPECT_EQ(Db("MusicVol"), 0.0f);
    EXPECT_EQ(Db("SoundsVol"), 0.0f);
}

TEST(VolumeConversion, TwentyTimesTheLogarithm) {
    struct Case {
        float volume;
        float db;
    };
    // For 0.5 the logarithm is -0.30103, and 20 times that is -6.0206. The smallest case, 0.0001,
    // gives -80, the same level the mixer gets when the music is switched off.
    for (auto c : {Case{1.0f, 0.0f}, Case{0.5f, -6.0206f}, Case{0.1f, -20.0f}, Case{0.01f, -40.0f},
                   Case{0.0001f, -80.0f}})
        EXPECT_NEAR(VolumeToDecibels(c.volume), c.db, 1e-3f) << c.volume;
}

TEST_F(Channels, MusicOffGivesSilenceAndOnAgainTheStoredVolume) {
    seed = {{keys::kMusicEnabled, 0}};
    seedFloat = {{keys::kMusicVolume, 0.5f}};
    Boot();
    // The switch outweighs the stored volume: 0.5 alone would give about -6 dB.
    EXPECT_EQ(Db("MusicVol"), -80.0f);
    store->SetInt(keys::kMusicEnabled, 1);
    // The test calls the check itself after changing the stored switch, so that the channel reads
    // its settings again.
    app->State<SoundChannelsState>().musicInstance->CheckMusicOptions();
    EXPECT_NEAR(Db("MusicVol"), -6.02f, 0.01f);
}

TEST_F(Channels, AnyOtherSwitchValueLeavesTheMixerAlone) {
    // 2 is neither off (0) nor on (1), so nothing may be written for sounds, while the music,
    // which was not seeded, is still set.
    seed = {{keys::kSoundsEnabled, 2}};
    Boot();
    EXPECT_FALSE(app->GetMixer().HasBeenSet("SoundsVol"));
    EXPECT_TRUE(app->GetMixer().HasBeenSet("MusicVol"));
}

TEST_F(Channels, LaterInstancesDestroyThemselvesAndTheFirstSurvives) {
    Boot();
    auto* music = app->State<SoundChannelsState>().musicInstance;
    auto* source = music->music;
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->IsPlaying());
    // The number of writes is remembered, because a second write of the same volume could not be
    // seen in the value itself.
    int applied = app->GetMixer().SetCount("MusicVol");
    app->LoadScreen(1);
    driver->Frame();
    driver->Frame();
    EXPECT_EQ(app->State<SoundChannelsState>().musicInstance, music);
    EXPECT_EQ(log->Count("One Music Destroyed"), 1);
    EXPECT_EQ(log->Count("One Sounds Destroyed"), 1);
    EXPECT_EQ(app->GetMixer().SetCount("MusicVol"), applied);  // not applied again
    // The second screen brought its own music object, so a count of one shows that the newcomer is
    // gone and not merely silent.
    EXPECT_EQ(app->FindObjectsOfType<Music>().size(), 1u);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->PlayCount(), 1);  // the surviving music plays on, not restarted
    app->LoadScreen(0);
    driver->Frame();
    // Going back to screen 0 creates its music object anew, and that one has to give way too,
    // which makes two messages.
    EXPECT_EQ(log->Count("One Music Destroyed"), 2);
}

// The surviving channel keeps the music source it found at its own start: a later screen that
// names another piece neither changes nor restarts it, and the settings are not applied again.
TEST_F(Channels, ALaterScreensOwnPieceLeavesTheSurvivingChannelPlayingOn) {
    Boot();
    auto* source = app->State<SoundChannelsState>().musicInstance->music;
    int applied = app->GetMixer().SetCount("MusicVol");
    // Each of the two changes brings one more music object that must destroy itself, hence the
    // count of 2 after the loop.
    for (int screen : {2, 0}) {
        app->LoadScreen(screen);
        driver->Frame();
        driver->Frame();
        EXPECT_EQ(app->State<SoundChannelsState>().musicInstance->music, source);
        EXPECT_EQ(source->clip, "Sounds/music");
        EXPECT_TRUE(source->IsPlaying());
        EXPECT_EQ(source->PlayCount(), 1);
    }
    EXPECT_EQ(log->Count("One Music Destroyed"), 2);
    EXPECT_EQ(app->GetMixer().SetCount("MusicVol"), applied);
}

// A video pauses the music; a screen change under it must not make the channel sound early.
TEST_F(Channels, APausedChannelStaysSilentAcrossAScreenChangeUntilPlay) {
    Boot();
    auto* music = app->State<SoundChannelsState>().musicInstance;
    music->Pause();
    // Screen 2 has a music object of its own, so this also shows that the newcomer does not start
    // the paused source.
    app->LoadScreen(2);
    driver->Frame();
    driver->Frame();
    EXPECT_FALSE(music->music->IsPlaying());
    music->Play();
    EXPECT_TRUE(music->music->IsPlaying());
    EXPECT_EQ(music->music->clip, "Sounds/music");
}

// Seconds of an Ogg Vorbis file: the last page's granule position over the stream's sample rate.
double OggVorbisSeconds(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Reads n bytes as a little-endian number, starting from the highest byte: 44 AC 00 00 in hex
    // gives 0xAC44, or 44100. It does not check the range, so the caller must do that first.
    auto le = [&](std::size_t at, int n) {
        std::uint64_t v = 0;
        for (int i = n - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    std::size_t id = bytes.find("\x01vorbis");
    std::size_t last = bytes.rfind("OggS");
    // The sample rate takes bytes 12 to 15 after the header's start and the granule position bytes
    // 6 to 13 of the page, so 16 and 14 bytes must be there. A file without them counts as 0
    // seconds.
    if (id == std::string::npos || id + 16 > bytes.size() || last == std::string::npos ||
        last + 14 > bytes.size())
        return 0;
    double rate = static_cast<double>(le(id + 12, 4));
    // The granule position counts samples: 10,584,000 at a rate of 44,100 make 240 s. A rate of 0
    // gives 0 instead of a division by zero.
    return rate > 0 ? static_cast<double>(le(last + 6, 8)) / rate : 0;
}

// On the real screens: the surviving channel keeps the source it found at its start, and that
// source plays on through every change of screen, never stopped or started again; its music is
// long enough (both pieces in turn) that a player rarely hears it come round.
TEST(MusicPieces, OneSourcePlaysOnAcrossScreensWithoutARestart) {
    bay::testing::GameHarness h;
    h.LoadScreen(0);
    auto* source = h.App().State<SoundChannelsState>().musicInstance->music;
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(source->IsPlaying());
    // The name is copied, because a reference to it would follow a change of clip and the
    // comparison below would then prove nothing.
    const std::string clip = source->clip;
    for (int screen : {1, 0, 1}) {
        h.LoadScreen(screen);
        EXPECT_EQ(h.App().State<SoundChannelsState>().musicInstance->music, source);
        EXPECT_EQ(source->clip, clip);
        EXPECT_TRUE(source->IsPlaying());
        EXPECT_EQ(source->PlayCount(), 1) << "restarted on screen " << screen;
    }
    auto file = h.App().GetResources().SoundFile(clip);
    ASSERT_TRUE(file) << clip;
    // A file that could not be measured comes back as 0 seconds and so fails here as well.
    EXPECT_GE(OggVorbisSeconds(*file), 240.0) << clip << ": four minutes before it comes round";
}

}  // namespace
