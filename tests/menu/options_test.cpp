// The options and credits panels on the real menu screen: language switches, the music and sound
// switches and volumes, and the credits' language and web pages.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/keys.h"
#include "core/sound_channels.h"
#include "menu/credits.h"
#include "menu_test_support.h"
#include "platform/file_url.h"
#include "platform/ui.h"
#include "support/content_copy.h"

namespace bay::testing {
namespace {

// Drives the options and credits panels with presses and checks that labels, stored settings and
// the sound mixer agree afterwards. Tests store their settings, load the menu, then go through
// OpenOptions or OpenCredits, which also wait for the black panel to clear. Expected texts come
// from the content's own tables through Entry, so rewording a table does not break most label
// checks. AddedLanguages builds a changed copy of the content for tests that need a longer
// language list, and kChannels lets one test body cover both music and sounds.
constexpr std::string_view kLevelLabel = "Canvas/Main Panel/Top Bar/Level";
constexpr std::string_view kStartLabel = "Canvas/Main Panel/Start Button Panel/Start Button/Label";
constexpr std::string_view kCoinsLabel = "Canvas/Main Panel/Top Bar/Coins/Counter";
constexpr std::string_view kGoalText = "Canvas/Main Panel/Objectives Panel/Levels Goal/Text";
constexpr std::string_view kMusicToggle = "Canvas/Options Panel/Music Toggle";
constexpr std::string_view kSoundsToggle = "Canvas/Options Panel/Sounds Toggle";
constexpr std::string_view kMusicSlider = "Canvas/Options Panel/Music Slider";
constexpr std::string_view kSoundsSlider = "Canvas/Options Panel/Sounds Slider";

// The options panel's seven labels, in the order of their "/Options" entries.
constexpr std::string_view kOptionLabels[] = {
    "Canvas/Options Panel/Language",
    "Canvas/Options Panel/Music Volume",
    "Canvas/Options Panel/Sounds Volume",
    "Canvas/Options Panel/Music Toggle/Label",
    "Canvas/Options Panel/Sounds Toggle/Label",
    "Canvas/Options Panel/Exit Button/Label",
    "Canvas/Options Panel/Credits Button/Label",
};

// A failed ASSERT leaves only this helper; the calling test records the failure and carries on
// with its next line.
void OpenOptions(GameHarness& h) {
    ASSERT_TRUE(PressAndSettle(h, kOptionsButton)) << h.Drive().Problem();
    ASSERT_TRUE(h.Shown(kOptionsPanel));
}

void ExpectOptionsIn(GameHarness& h, std::string_view language) {
    // The index serves both arrays: label i must show entry i, so kOptionLabels has to keep the
    // table's order.
    for (std::size_t i = 0; i < std::size(kOptionLabels); ++i)
        EXPECT_EQ(h.Label(kOptionLabels[i]), Entry(h, language, "/Options", i)) << kOptionLabels[i];
    // The flag of the language in use is marked, and only that one.
    EXPECT_EQ(h.Shown("Canvas/Options Panel/Languages/English Button/Chosen"), language == "en_US");
    EXPECT_EQ(h.Shown("Canvas/Options Panel/Languages/Russian Button/Chosen"), language == "ru_RU");
}

constexpr std::string_view kLanguages = "Canvas/Options Panel/Languages";

// Content whose list holds the game's two languages and `codes` after them, each of those a copy
// of the English tables whose first "/UI" and "/Options" entries name the language.
class AddedLanguages {
public:
    // Copies and renames the tables of each code first, then writes the list that names them. An
    // empty codes vector leaves a list of just the two shipped languages.
    explicit AddedLanguages(const std::vector<std::string>& codes) {
        namespace fs = std::filesystem;
        // The name attribute also names the flag's button: "English" becomes "English Button", and
        // an added "pt_BR" becomes "pt_BR Button".
        std::string entries =
            "<language code=\"en_US\" name=\"English\" flag=\"Sprites/UI/flag_en\"/>\n"
            "<language code=\"ru_RU\" name=\"Russian\" flag=\"Sprites/UI/flag_ru\"/>\n";
        for (const std::string& code : codes) {
            const fs::path folder = content.Root() / "Localization" / code;
            fs::create_directories(folder);
            // Goes through one folder level and expects plain files there, since copy_file throws
            // on a subfolder. A table already present under the same name is overwritten.
            for (const auto& table : fs::directory_iterator(content.Root() / "Localization" / "en_US"))
                fs::copy_file(table.path(), folder / table.path().filename(),
                              fs::copy_options::overwrite_existing);
            // The trailing space is kept because the level number is appended to this entry:
            // "Level " becomes "pt_BR level ", and level 4 reads "pt_BR level 4".
            Rename("Localization/" + code + "/UI.xml", "Level ", code + " level ");
            // The angle brackets tie the match to an element whose whole text is "Language", not
            // to the word inside a longer text.
            Rename("Localization/" + code + "/Options.xml", ">Language<", ">" + code + " language<");
            entries +=
                "<language code=\"" + code + "\" name=\"" + code + "\" flag=\"Sprites/UI/flag_en\"/>\n";
        }
        // Replaces the whole list, so the tests know its exact content whatever languages the
        // original names.
        content.Write("Localization/Languages.xml", "<languages>\n" + entries + "</languages>\n");
    }
    // The options point into this object's copy, so it must outlive the harness that reads from
    // it. The tests declare it first, and it is therefore destroyed after the harness.
    GameHarness::Options On() const {
        GameHarness::Options options;
        options.contentRoot = content.Root();
        return options;
    }

private:
    // Replaces the first occurrence only. The check sits in a function returning void because
    // ASSERT macros cannot be used in a constructor; on a failure the file stays unchanged and the
    // constructor goes on.
    void Rename(const std::string& file, const std::string& from, const std::string& to) {
        std::string text = content.Read(file);
        ASSERT_NE(text.find(from), std::string::npos) << file << " has no " << from;
        text.replace(text.find(from), from.size(), to);
        content.Write(file, text);
    }
    ContentCopy content;
};

// The flag buttons as they stand on the panel, in their order.
std::vector<engine::RectF> Flags(GameHarness& h) {
    std::vector<engine::RectF> flags;
    engine::Element* row = h.Find(kLanguages);
    // A missing row gives an empty list, which the callers' size checks report, instead of a null
    // access.
    for (std::size_t i = 0; row && i < row->ChildCount(); ++i) flags.push_back(row->Child(i)->WorldRect());
    return flags;
}

// The game's two flags stand where the panel was drawn for them, English on the left.
TEST(Options, TheTwoFlagsStandWhereThePanelWasDrawnForThem) {
    // Pins the list to two languages, because these positions hold for two flags.
    AddedLanguages none({});
    GameHarness h(none.On());
    h.LoadScreen(0);
    OpenOptions(h);
    const std::vector<engine::RectF> flags = Flags(h);
    ASSERT_EQ(flags.size(), 2u);
    EXPECT_EQ(h.Find(kLanguages)->Child(0)->Name(), "English Button");
    EXPECT_EQ(h.Find(kLanguages)->Child(1)->Name(), "Russian Button");
    // English covers x from 250 to 500 and Russian from 580 to 830, which leaves a gap of 80
    // between them.
    for (const auto& [flag, x] : {std::pair{flags[0], 250.0f}, std::pair{flags[1], 580.0f}}) {
        EXPECT_FLOAT_EQ(flag.x, x);
        EXPECT_FLOAT_EQ(flag.y, 350.0f);
        EXPECT_FLOAT_EQ(flag.w, 250.0f);
        EXPECT_FLOAT_EQ(flag.h, 172.0f);
    }
}

// A language added to the list with its folder of tables gets its flag beside the others, and is
// chosen, shown, stored and kept over a new start like the shipped two.
TEST(Options, ALanguageAddedToTheListIsChosenLikeTheShippedTwo) {
    AddedLanguages added({"pt_BR"});
    GameHarness::Options options = added.On();
    GameHarness h(options);
    SeedInts(h, {{keys::kLevel, 4}});
    h.LoadScreen(0);
    OpenOptions(h);
    ASSERT_EQ(Flags(h).size(), 3u);
    ASSERT_TRUE(h.Press(std::string(kLanguages) + "/pt_BR Button")) << h.Drive().Problem();
    // Read from the saved values, so the choice was written out at the press and does not wait for
    // the panel to close.
    EXPECT_EQ(h.Store().Saved().GetString(keys::kLanguage), "pt_BR");
    EXPECT_EQ(h.Label(kOptionLabels[0]), "pt_BR language");
    EXPECT_EQ(h.Label(kLevelLabel), "pt_BR level 4");
    EXPECT_TRUE(h.Shown(std::string(kLanguages) + "/pt_BR Button/Chosen"));
    EXPECT_FALSE(h.Shown(std::string(kLanguages) + "/English Button/Chosen"));
    EXPECT_TRUE(h.Log().errors.empty()) << h.Log().errors.front();
    // A start on a progress that keeps it speaks it.
    GameHarness again(options);
    // The second harness gets its language by hand and has no level stored, hence "level 1" in the
    // label below.
    again.Store().SetString(keys::kLanguage, "pt_BR");
    again.LoadScreen(0);
    EXPECT_EQ(again.Label(kLevelLabel), "pt_BR level 1");
    EXPECT_EQ(again.Store().Saved().GetString(keys::kLanguage), "pt_BR");
}

// However many languages the list has, their flags stand side by side inside the row, none over
// another, each of the same size, with room for the mark under it.
TEST(Options, FlagsOfManyLanguagesShareTheRowWithoutOverlapping) {
    // With the two shipped languages these lists make rows of 3, 5 and 8 flags.
    for (const std::vector<std::string>& codes :
         {std::vector<std::string>{"pt_BR"}, std::vector<std::string>{"pt_BR", "de_DE", "fr_FR"},
          std::vector<std::string>{"pt_BR", "de_DE", "fr_FR", "es_ES", "it_IT", "pl_PL"}}) {
        SCOPED_TRACE(codes.size() + 2);
        AddedLanguages added(codes);
        GameHarness h(added.On());
        h.LoadScreen(0);
        OpenOptions(h);
        const engine::RectF row = h.Find(kLanguages)->WorldRect();
        const std::vector<engine::RectF> flags = Flags(h);
        ASSERT_EQ(flags.size(), codes.size() + 2);
        for (std::size_t i = 0; i < flags.size(); ++i) {
            // The small tolerance allows for rounding when the row's width is divided among the
            // flags.
            EXPECT_GE(flags[i].x, row.x - 0.01f) << i;
            EXPECT_LE(flags[i].x + flags[i].w, row.x + row.w + 0.01f) << i;
            // Sizes are compared within one row; the flags may be smaller in a row that holds more
            // of them.
            EXPECT_FLOAT_EQ(flags[i].w, flags[0].w) << i;
            EXPECT_FLOAT_EQ(flags[i].h, flags[0].h) << i;
            if (i > 0) {
                // Strictly greater, so flags that merely touch fail too.
                EXPECT_GT(flags[i].x, flags[i - 1].x + flags[i - 1].w) << i;
            }
            // The mark's bar stays under its own flag, its tick within the row.
            const engine::RectF bar = h.Find(kLanguages)->Child(i)->FindPath("Chosen/Bar")->WorldRect();
            EXPECT_GE(bar.x, flags[i].x) << i;
            EXPECT_LE(bar.x + bar.w, flags[i].x + flags[i].w) << i;
            // The tick may reach past its own flag, so it is held against the row's right edge,
            // which matters most for the last flag.
            const engine::RectF tick = h.Find(kLanguages)->Child(i)->FindPath("Chosen/Tick")->WorldRect();
            EXPECT_LE(tick.x + tick.w, row.x + row.w + 0.01f) << i;
        }
    }
}

// Gives null when the path or the component is missing. The callers use the result at once, so the
// path must name an element of the asked kind.
template <class T>
T* On(GameHarness& h, std::string_view path) {
    auto* e = h.Find(path);
    return e ? e->GetComponent<T>() : nullptr;
}

TEST(Options, ALanguageSwitchRewritesEverythingOnShowAtOnce) {
    GameHarness h;
    SeedInts(h, {{keys::kLevel, 4}, {keys::kCoins, 75}});
    h.LoadScreen(0);
    OpenOptions(h);
    ExpectOptionsIn(h, "en_US");
    ASSERT_TRUE(h.Press("Canvas/Options Panel/Languages/Russian Button")) << h.Drive().Problem();
    EXPECT_EQ(h.Store().Saved().GetString(keys::kLanguage), "ru_RU");
    // One click for opening the options and one for the flag.
    EXPECT_EQ(h.SoundPlays("Click"), 2);
    ExpectOptionsIn(h, "ru_RU");
    // Entry 0 holds the word with its trailing space, and the level number follows it.
    EXPECT_EQ(h.Label(kLevelLabel), Entry(h, "ru_RU", "/UI", 0) + "4");
    EXPECT_EQ(h.Label(kStartLabel), Entry(h, "ru_RU", "/UI", 1));
    EXPECT_EQ(h.Label(kCoinsLabel), "75");
    // The goals lie on the main panel behind the options, so the switch reaches beyond the panel
    // that was pressed.
    EXPECT_EQ(h.Label(kGoalText), Entry(h, "ru_RU", "/Objectives", 0));
    ASSERT_TRUE(h.Press("Canvas/Options Panel/Languages/English Button")) << h.Drive().Problem();
    EXPECT_EQ(h.Store().Saved().GetString(keys::kLanguage), "en_US");
    ExpectOptionsIn(h, "en_US");
    EXPECT_EQ(h.Label(kGoalText), Entry(h, "en_US", "/Objectives", 0));
}

TEST(Options, OnTheFirstLevelTheHiddenGoalsAreLeftAlone) {
    GameHarness::Options russian;
    russian.systemLanguage = "ru";
    GameHarness h(russian);
    // No language is stored, so the system's "ru" decides and the menu starts in Russian on level
    // 1.
    h.LoadScreen(0);
    EXPECT_EQ(h.Label(kLevelLabel), Entry(h, "ru_RU", "/UI", 0) + "1");
    OpenOptions(h);
    ASSERT_TRUE(h.Press("Canvas/Options Panel/Languages/English Button")) << h.Drive().Problem();
    ExpectOptionsIn(h, "en_US");
    EXPECT_EQ(h.Label(kLevelLabel), "Level 1");
    EXPECT_EQ(h.Label(kGoalText), "");
    EXPECT_TRUE(h.Log().errors.empty()) << h.Log().errors.front();
}

TEST(Options, OpeningThePanelLeavesTheStoredSettingsAsTheyWere) {
    GameHarness h;
    // Music is off and sounds are on, with different volumes, so a mix-up of the two channels
    // would show.
    SeedInts(h, {{keys::kLevel, 2}, {keys::kMusicEnabled, 0}, {keys::kSoundsEnabled, 1}});
    h.Store().SetFloat(keys::kMusicVolume, 0.5f);
    h.Store().SetFloat(keys::kSoundsVolume, 0.25f);
    h.LoadScreen(0);
    EXPECT_EQ(h.App().GetMixer().GetFloat("MusicVol"), kSilenceDb);
    // Moving the slider of a silenced channel switches it on. Filling in the stored 0.5 on opening
    // must not count as such a move, or the music would come back by itself.
    OpenOptions(h);
    EXPECT_EQ(h.Store().GetInt(keys::kMusicEnabled), 0);
    EXPECT_EQ(h.Store().GetFloat(keys::kMusicVolume), 0.5f);
    EXPECT_EQ(h.Store().GetInt(keys::kSoundsEnabled), 1);
    EXPECT_EQ(h.Store().GetFloat(keys::kSoundsVolume), 0.25f);
    EXPECT_EQ(h.Store().Saved().GetInt(keys::kMusicEnabled), 0);
    EXPECT_EQ(h.App().GetMixer().GetFloat("MusicVol"), kSilenceDb);
    EXPECT_EQ(h.App().GetMixer().GetFloat("SoundsVol"), VolumeToDecibels(0.25f));
    EXPECT_EQ(On<engine::Slider>(h, kMusicSlider)->Value(), 0.5f);
    EXPECT_FALSE(On<engine::Toggle>(h, kMusicToggle)->IsOn());
    EXPECT_EQ(On<engine::Slider>(h, kSoundsSlider)->Value(), 0.25f);
    EXPECT_TRUE(On<engine::Toggle>(h, kSoundsToggle)->IsOn());
}

// The store keys, mixer parameter and control paths that belong to one sound channel.
struct Channel {
    std::string_view enabledKey, volumeKey, parameter, toggle, slider;
};
const Channel kChannels[] = {
    {keys::kMusicEnabled, keys::kMusicVolume, "MusicVol", kMusicToggle, kMusicSlider},
    {keys::kSoundsEnabled, keys::kSoundsVolume, "SoundsVol", kSoundsToggle, kSoundsSlider},
};

TEST(Options, MovingASliderOfASilencedChannelSwitchesItOn) {
    for (const auto& ch : kChannels) {
        SCOPED_TRACE(ch.parameter);
        GameHarness h;
        SeedInts(h, {{keys::kLevel, 2}, {ch.enabledKey, 0}});
        h.Store().SetFloat(ch.volumeKey, 0.5f);
        h.LoadScreen(0);
        OpenOptions(h);
        ASSERT_TRUE(h.Press(ch.slider)) << h.Drive().Problem();  // the middle of the track
        float volume = On<engine::Slider>(h, ch.slider)->Value();
        EXPECT_NEAR(volume, 0.5f, 0.01f);
        // The press lands close to the stored 0.5 but not exactly on it. With an equal value the
        // slider would not have moved, and the checks below would prove nothing about a move.
        EXPECT_NE(volume, 0.5f);
        EXPECT_EQ(h.Store().Saved().GetInt(ch.enabledKey), 1);
        // The saved volume must equal the slider's own value exactly, with no tolerance.
        EXPECT_EQ(h.Store().Saved().GetFloat(ch.volumeKey), volume);
        EXPECT_TRUE(On<engine::Toggle>(h, ch.toggle)->IsOn());
        EXPECT_EQ(h.App().GetMixer().GetFloat(ch.parameter), VolumeToDecibels(volume));
    }
}

TEST(Options, SwitchingAChannelOffSilencesItAndKeepsItsVolume) {
    for (const auto& ch : kChannels) {
        SCOPED_TRACE(ch.parameter);
        GameHarness h;
        h.Store().SetInt(keys::kLevel, 2);
        h.Store().SetFloat(ch.volumeKey, 0.5f);
        h.LoadScreen(0);
        OpenOptions(h);
        // Opening the panel has already clicked, so the toggle's click is counted from here.
        int clicks = h.SoundPlays("Click");
        ASSERT_TRUE(h.Press(ch.toggle)) << h.Drive().Problem();
        EXPECT_EQ(h.SoundPlays("Click"), clicks + 1);
        EXPECT_EQ(h.Store().Saved().GetInt(ch.enabledKey), 0);
        EXPECT_EQ(h.App().GetMixer().GetFloat(ch.parameter), kSilenceDb);
        // Silence is applied in the mixer alone; the stored volume stays 0.5 and is there for
        // switching back on.
        EXPECT_EQ(h.Store().GetFloat(ch.volumeKey), 0.5f);
        ASSERT_TRUE(h.Press(ch.toggle));
        // Back at volume 0.5: 20 times log10(0.5) is about -6.02 dB.
        EXPECT_NEAR(h.App().GetMixer().GetFloat(ch.parameter), -6.02f, 0.01f);
    }
}

TEST(Options, TheSlidersStayAboveZero) {
    GameHarness h;
    h.Store().SetInt(keys::kLevel, 2);
    h.LoadScreen(0);
    OpenOptions(h);
    auto* slider = h.Find(kMusicSlider);
    auto r = slider->WorldRect();
    // Taps the left edge at half the slider's height, where the lowest value lies.
    h.Drive().Tap({r.x, r.y + r.h / 2});  // the far left end
    // The lowest value is 0.0001 and not 0, because the logarithm of 0 has no finite value; 20
    // times log10(0.0001) is -80 dB.
    EXPECT_EQ(h.Store().GetFloat(keys::kMusicVolume), 0.0001f);
    EXPECT_NEAR(h.App().GetMixer().GetFloat("MusicVol"), kSilenceDb, 1e-3);
}

// While the fade-out's black clears, the options just shown already take presses.
TEST(Options, TakePressesAsSoonAsTheFadeOutShowsThem) {
    GameHarness h;
    h.Store().SetInt(keys::kLevel, 2);
    h.LoadScreen(0);
    ASSERT_TRUE(h.Press(kOptionsButton)) << h.Drive().Problem();
    // Stops at the handover and does not use PressAndSettle, which would wait until 1.5 s, when
    // the black panel is already gone.
    h.Run(kFadeSeconds);
    h.Frame();
    ASSERT_TRUE(h.Shown(kOptionsPanel));
    // Confirms that the black panel is still up, so the press below really goes through during the
    // clearing.
    EXPECT_TRUE(h.Shown(kBlackPanel));
    EXPECT_TRUE(h.Press("Canvas/Options Panel/Languages/Russian Button")) << h.Drive().Problem();
    EXPECT_EQ(h.Store().GetString(keys::kLanguage), "ru_RU");
}

TEST(Options, ClosingReturnsToTheMenuAndTheCreditsReplaceThePanel) {
    GameHarness h;
    h.Store().SetInt(keys::kLevel, 2);
    h.LoadScreen(0);
    OpenOptions(h);
    ASSERT_TRUE(PressAndSettle(h, "Canvas/Options Panel/Exit Button"));
    EXPECT_FALSE(h.Shown(kOptionsPanel));
    OpenOptions(h);
    ASSERT_TRUE(h.Press("Canvas/Options Panel/Credits Button"));
    // Looks at the handover after 1.0 s, then lets the remaining 0.5 s of the clip pass so the
    // exit button can be pressed.
    h.Run(kFadeSeconds);
    EXPECT_TRUE(h.Shown(kCreditsPanel));
    EXPECT_FALSE(h.Shown(kOptionsPanel));
    h.Run(kFadeClipSeconds - kFadeSeconds);
    ASSERT_TRUE(PressAndSettle(h, "Canvas/Credits Panel/Exit Button"));
    EXPECT_FALSE(h.Shown(kCreditsPanel));
    // Leaving the credits goes back to the menu and not to the options they were opened from.
    EXPECT_FALSE(h.Shown(kOptionsPanel));
}

// --- credits ---

constexpr std::string_view kCreditLabels[] = {
    "Canvas/Credits Panel/Game By",
    "Canvas/Credits Panel/Gamedev",
    "Canvas/Credits Panel/Name 1",
    "Canvas/Credits Panel/Name 2",
    "Canvas/Credits Panel/Artwork Button/Label",
    "Canvas/Credits Panel/Font Button/Label",
    "Canvas/Credits Panel/Exit Button/Label",
};

// As with the options, label i must show entry i of the table.
void ExpectCreditsIn(GameHarness& h, std::string_view language) {
    for (std::size_t i = 0; i < std::size(kCreditLabels); ++i)
        EXPECT_EQ(h.Label(kCreditLabels[i]), Entry(h, language, "/Credits", i)) << kCreditLabels[i];
}

// The credits are reached through the options, so the main panel must be on show when this is
// called.
void OpenCredits(GameHarness& h) {
    OpenOptions(h);
    ASSERT_TRUE(PressAndSettle(h, "Canvas/Options Panel/Credits Button"));
    ASSERT_TRUE(h.Shown(kCreditsPanel));
}

TEST(Credits, KeepTheLanguageTheyWereFirstShownIn) {
    GameHarness h;
    h.Store().SetInt(keys::kLevel, 2);
    h.LoadScreen(0);
    OpenOptions(h);
    ASSERT_TRUE(h.Press("Canvas/Options Panel/Languages/Russian Button"));
    ASSERT_TRUE(PressAndSettle(h, "Canvas/Options Panel/Credits Button"));
    ExpectCreditsIn(h, "ru_RU");
    ASSERT_TRUE(PressAndSettle(h, "Canvas/Credits Panel/Exit Button"));
    OpenOptions(h);
    ASSERT_TRUE(h.Press("Canvas/Options Panel/Languages/English Button"));
    ASSERT_TRUE(PressAndSettle(h, "Canvas/Options Panel/Credits Button"));
    // The options have switched to English by now, yet the credits still show the Russian texts
    // from their first opening.
    ExpectCreditsIn(h, "ru_RU");
    h.LoadScreen(0);  // the next visit loads them afresh
    OpenCredits(h);
    ExpectCreditsIn(h, "en_US");
}

TEST(Credits, WebButtonsOpenTheirPagesAndLeaveThePanelOpen) {
    GameHarness h;
    h.Store().SetInt(keys::kLevel, 2);
    h.LoadScreen(0);
    OpenCredits(h);
    // Taken after the panel is open, so the clicks on the way here do not count.
    int clicks = h.SoundPlays("Click");
    ASSERT_TRUE(h.Press("Canvas/Credits Panel/Artwork Button")) << h.Drive().Problem();
    ASSERT_TRUE(h.Press("Canvas/Credits Panel/Font Button")) << h.Drive().Problem();
    // The artwork's page ships with the content and opens as a file, wherever the content lies.
    const std::string artwork =
        engine::FileUrl(std::filesystem::absolute(BAY_CONTENT_DIR "/docs/artwork.html").lexically_normal());
    // Compares the whole list, so the two presses must open exactly these pages, in this order and
    // once each.
    EXPECT_EQ(h.Urls().opened, (std::vector<std::string>{artwork, std::string(FontUrl())}));
    // Turns the address back into a path, which shows that the address leads to an existing file
    // and not just that it is well formed.
    EXPECT_TRUE(std::filesystem::is_regular_file(*engine::FileUrlPath(artwork))) << artwork;
    // rfind with position 0 can match at the start only, so this asks whether the address begins
    // with the prefix.
    EXPECT_EQ(std::string(FontUrl()).rfind("https://", 0), 0u);
    EXPECT_TRUE(h.Shown(kCreditsPanel));
    // The web buttons open their pages without a click sound.
    EXPECT_EQ(h.SoundPlays("Click"), clicks);
}

}  // namespace
}  // namespace bay::testing
