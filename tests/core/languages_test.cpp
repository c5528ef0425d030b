// The list of the game's languages: how it is read, what a damaged one keeps, how a first start
// picks a language from it, and that the content's list and its folders of tables agree.
#include "core/languages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/content_locales.h"

namespace bay {
namespace {

constexpr std::string_view kResource = "Localization/Languages";

LanguageList Parse(const std::string& entries) {
    return LanguageList::Parse("<languages>\n" + entries + "</languages>\n", kResource);
}

std::string Entry(const std::string& code, const std::string& extra = {}) {
    return "<language code=\"" + code + "\" name=\"N " + code + "\" flag=\"Sprites/UI/flag_en\"" + extra +
           "/>\n";
}

// English first, for every device that names no other language, then Russian, also for the
// Ukrainian and Belarusian devices; a language added to the content comes after them.
TEST(LanguageList, TheShippedListBeginsWithTheGamesTwoLanguagesEnglishFirst) {
    const LanguageList list = testing::ContentLanguageList();
    EXPECT_TRUE(list.Problems().empty()) << list.Problems().front();
    const std::vector<std::string> locales = testing::ContentLocales();
    ASSERT_GE(locales.size(), 2u);
    EXPECT_EQ(locales[0], "en_US");
    EXPECT_EQ(locales[1], "ru_RU");
    EXPECT_EQ(list.Find("ru_RU")->alsoFor, (std::vector<std::string>{"uk", "be"}));
}

TEST(LanguageList, AFirstStartFollowsTheDeviceLanguage) {
    const LanguageList list = Parse(Entry("en_US") + Entry("ru_RU", " alsoFor=\"uk be\""));
    struct Case {
        const char* device;
        const char* language;
    };
    for (auto c : {Case{"uk", "ru_RU"}, Case{"ru_RU", "ru_RU"}, Case{"be", "ru_RU"}, Case{"de", "en_US"},
                   Case{"en_GB.UTF-8", "en_US"}, Case{"", "en_US"}, Case{"UK", "ru_RU"}, Case{"C", "en_US"},
                   Case{"rus", "en_US"}})
        EXPECT_EQ(list.ForDevice(c.device), c.language) << c.device;
}

// An added language is chosen by its own ISO code first, then by the languages it is also
// for; a device that names none of them gets the first of the list, whichever that is.
TEST(LanguageList, AnAddedLanguageIsChosenByItsOwnCodeBeforeAnotherLanguagesAlsoFor) {
    const LanguageList list = Parse(Entry("ru_RU", " alsoFor=\"uk be\"") + Entry("en_US") + Entry("uk_UA") +
                                    Entry("pt_BR", " alsoFor=\"gl\""));
    ASSERT_TRUE(list.Problems().empty()) << list.Problems().front();
    EXPECT_EQ(list.ForDevice("uk_UA.UTF-8"), "uk_UA");
    EXPECT_EQ(list.ForDevice("be"), "ru_RU");
    EXPECT_EQ(list.ForDevice("pt_PT"), "pt_BR");
    EXPECT_EQ(list.ForDevice("GL"), "pt_BR");
    EXPECT_EQ(list.ForDevice("fr"), "ru_RU");
    EXPECT_EQ(list.Codes(), "ru_RU, en_US, uk_UA, pt_BR");
}

TEST(LanguageList, ADamagedEntryIsLeftOutAndNamedWithItsLine) {
    struct Case {
        const char* name;
        std::string entries;
        std::vector<std::string> kept;
        std::string problem;
    };
    const std::vector<Case> cases{
        {"a path for a code",
         Entry("en_US") + Entry("../../Scenes"),
         {"en_US"},
         "Localization/Languages:3: code \"../../Scenes\" is not a language code"},
        {"no code", Entry("en_US") + "<language name=\"Blank\"/>\n", {"en_US"}, ":3: code \"\" is not"},
        {"twice",
         Entry("en_US") + Entry("ru_RU") + Entry("en_US"),
         {"en_US", "ru_RU"},
         ":4: en_US is listed twice"},
        {"no name",
         "<language code=\"en_US\" flag=\"Sprites/UI/flag_en\"/>\n",
         {"en_US"},
         ":2: en_US needs a name"},
        {"nothing usable", Entry("english"), {}, ":1: no usable language is listed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LanguageList list = Parse(c.entries);
        std::vector<std::string> kept;
        for (const Language& language : list.All()) kept.push_back(language.code);
        EXPECT_EQ(kept, c.kept);
        std::string said;
        for (const auto& problem : list.Problems()) said += problem + "\n";
        EXPECT_NE(said.find(c.problem), std::string::npos) << said;
    }
}

TEST(LanguageList, AnUnreadableListHasNoLanguages) {
    for (const char* text : {"", "<languages>", "<root><language code=\"en_US\" name=\"E\"/></root>"}) {
        const LanguageList list = LanguageList::Parse(text, kResource);
        EXPECT_TRUE(list.All().empty()) << text;
        EXPECT_EQ(list.ForDevice("en"), "") << text;
        ASSERT_EQ(list.Problems().size(), 1u) << text;
        EXPECT_EQ(list.Problems().front().rfind("Localization/Languages:1: ", 0), 0u)
            << list.Problems().front();
    }
}

TEST(LanguageList, ALongListStopsAtWhatAnOptionsPanelCouldHold) {
    std::string entries;
    for (char a = 'a'; a <= 'z'; ++a)
        for (char b : {'a', 'b'}) entries += Entry(std::string{a, b});
    const LanguageList list = Parse(entries);
    EXPECT_EQ(list.All().size(), 32u);
    ASSERT_FALSE(list.Problems().empty());
    EXPECT_NE(list.Problems().front().find("more than 32 languages"), std::string::npos);
}

TEST(LanguageCode, OnlyCodesShapedAsAFolderNameAreCodes) {
    for (const char* code : {"en_US", "ru_RU", "pt_BR", "es_419", "fil", "de", "zh_Hant"})
        EXPECT_TRUE(IsLanguageCode(code)) << code;
    for (const char* code : {"", "e", "en-US", "en_", "en_U", "english", "en_US.UTF-8", "../en_US",
                             "en_US/..", "en_US ", " en_US", "en_US_X", "en_Hantx"})
        EXPECT_FALSE(IsLanguageCode(code)) << code;
}

// Every folder of tables is a language of the list and every listed language has its folder and
// its flag: a folder added without its entry would never be offered, nor checked.
TEST(LanguageListContent, TheListAndTheFoldersOfTablesAgree) {
    namespace fs = std::filesystem;
    std::vector<std::string> listed = testing::ContentLocales();
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, testing::ContentLocaleFolders());
    const LanguageList list = testing::ContentLanguageList();
    for (const Language& language : list.All()) {
        EXPECT_TRUE(fs::is_regular_file(fs::path(BAY_CONTENT_DIR) / (language.flag + ".svg")))
            << language.code << ": no flag picture " << language.flag;
    }
}

}  // namespace
}  // namespace bay
