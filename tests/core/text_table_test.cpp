/*
 * Feeds short XML strings, then the game's own localization files, to XMLSettings::Load and checks
 * what the table answers by position. The string cases fix the contract: entries are counted in
 * document order, a malformed document leaves an empty table with error set, and a flawed entry
 * keeps its slot and adds a line to problems. The content test relies on that contract: GameTables
 * names the positions to check, LoadContent reads a table in one language, and the English and
 * Russian results go through the same checks.
 */
#include "core/text_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/text_entries.h"
#include "platform/log.h"

namespace bay {
namespace {

// The resource name is fixed because messages start with it; the tests below compare against texts
// such as "Localization/en_US/Test:2: entry 1".
XMLSettings LoadText(const std::string& text) { return XMLSettings::Load({"Localization/en_US/Test", text}); }

// Key and text go in unescaped, so a case can pass a broken key such as "12a", but a "<" or "&" in
// the text would alter the markup. No newline is added: callers place those themselves to control
// the line numbers in messages.
std::string Entry(const std::string& key, const std::string& text) {
    return "<UIelement ElementKey=\"" + key + "\"><text>" + text + "</text></UIelement>";
}

// Keys 5, 3, 9 are neither sorted nor equal to their positions. A table sorted by key would give
// "three" at position 0, and a lookup by key would find nothing there.
TEST(TextTable, PositionsFollowDocumentOrderNotKeys) {
    XMLSettings table =
        LoadText("<root>" + Entry("5", "five") + Entry("3", "three") + Entry("9", "nine") + "</root>");
    ASSERT_TRUE(table.error.empty()) << table.error;
    // Asserted, not expected, because the indexing below would run past the end of a shorter
    // vector.
    ASSERT_EQ(table.UIelements.size(), 3u);
    EXPECT_EQ(table.Text(0), "five");
    EXPECT_EQ(table.UIelements[0].ElementKey, 5);
    EXPECT_EQ(table.Text(1), "three");
    EXPECT_EQ(table.Text(2), "nine");
    EXPECT_EQ(table.UIelements[2].ElementKey, 9);
}

// A table that stored entries by key would merge the two with key 1 and hold two entries instead
// of three.
TEST(TextTable, RepeatedKeysKeepEveryEntry) {
    XMLSettings table = LoadText("<root>" + Entry("1", "a") + Entry("1", "b") + Entry("-4", "c") + "</root>");
    ASSERT_TRUE(table.error.empty()) << table.error;
    ASSERT_EQ(table.UIelements.size(), 3u);
    EXPECT_EQ(table.Text(0), "a");
    EXPECT_EQ(table.Text(1), "b");
    EXPECT_EQ(table.UIelements[2].ElementKey, -4);
}

TEST(TextTable, IgnoresOtherElementsAndAttributesAndKeepsTheTextExactly) {
    XMLSettings table = LoadText(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<root version=\"2\">\n"
        "  <!-- designer's note -->\n"
        "  <header>not an entry</header>\n"
        "  <UIelement ElementKey=\" 7 \" id=\"level\"><note>x</note><text>Level </text></UIelement>\n"
        "  <group><UIelement ElementKey=\"8\"><text>nested, not an entry</text></UIelement></group>\n"
        "  <UIelement ElementKey=\"9\"><text lang=\"ru\">Уровень <![CDATA[<b>]]> &amp; «ещё»</text>"
        "<text>second text ignored</text></UIelement>\n"
        "  <UIelement ElementKey=\"10\"><text/></UIelement>\n"
        "</root>\n");
    ASSERT_TRUE(table.error.empty()) << table.error;
    // Four UIelements are written but three count: the one with key 8 sits inside a group, not
    // directly under the root, so key 9 lands at position 1.
    ASSERT_EQ(table.UIelements.size(), 3u);
    EXPECT_EQ(table.UIelements[0].ElementKey, 7);
    EXPECT_EQ(table.Text(0), "Level ");  // the number follows directly, so the blank matters
    // Plain text, the CDATA section and the entity join into one string, and the inner blanks
    // survive.
    EXPECT_EQ(table.Text(1), "Уровень <b> & «ещё»");
    // An empty text element still makes an entry. Has tells it apart from a missing position,
    // which reads as "" too.
    EXPECT_TRUE(table.Has(2));
    EXPECT_EQ(table.Text(2), "");
}

TEST(TextTable, MissingPositionReadsEmptyAndIsReported) {
    XMLSettings table = LoadText("<root>" + Entry("0", "only") + "</root>");
    EXPECT_TRUE(table.Has(0));
    EXPECT_FALSE(table.Has(1));
    EXPECT_EQ(table.Text(1), "");

    engine::MemoryLog log;
    // The overload with a log returns the same text and adds an error only when the position does
    // not exist.
    EXPECT_EQ(table.Text(0, log), "only");
    EXPECT_TRUE(log.errors.empty());
    EXPECT_EQ(table.Text(29, log), "");
    EXPECT_TRUE(log.Contains("Localization/en_US/Test: no entry 29"));
}

TEST(TextTable, MalformedTablesLoadEmptyWithAMessageNamingTheResource) {
    struct Case {
        const char* name;
        std::string text;
        std::string message;  // a part the message must contain
    };
    const std::vector<Case> cases = {
        {"empty resource", "", "not a well-formed text table"},
        {"plain text", "Level 1", "not a well-formed text table"},
        {"unclosed element", "<root>\n" + Entry("0", "a") + "\n<UIelement ElementKey=\"1\">", "at line 3"},
        {"bad markup on line 3", "<root>\n" + Entry("0", "a") + "\n<text>a</txt>\n</root>", "at line 3"},
        {"wrong document element", "<table>" + Entry("0", "a") + "</table>", "document element is <table>"},
        {"namespaced document element", "<t:root xmlns:t=\"x\">" + Entry("0", "a") + "</t:root>",
         "document element is <t:root>"},
        {"second document element", "<root/>\n<root/>", "second document element at line 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XMLSettings table = XMLSettings::Load({"Localization/ru_RU/Raids", c.text});
        // Most cases hold a good entry before the fault or under the wrong root; it must be
        // dropped as well, so a table is never half loaded.
        EXPECT_TRUE(table.UIelements.empty());
        // Searching backwards from position 0 can only match at the very start, which makes this a
        // test for a prefix.
        EXPECT_EQ(table.error.rfind("Localization/ru_RU/Raids: ", 0), 0u) << table.error;
        EXPECT_NE(table.error.find(c.message), std::string::npos) << table.error;
        EXPECT_EQ(table.Text(0), "");
    }
}

TEST(TextTable, ABadEntryKeepsItsPlaceAndIsReportedWithItsLine) {
    struct Case {
        const char* name;
        std::string entry;    // the second of three entries, on line 2
        std::string text;     // what position 1 reads
        std::string problem;  // the one problem listed, from after "Localization/en_US/Test:2: entry 1 "
    };
    // 2147483648 is one more than the largest 32-bit signed integer, so it must be refused, not
    // wrapped to a negative key.
    const std::vector<Case> cases = {
        {"missing key", "<UIelement><text>b</text></UIelement>", "b", "has no integer ElementKey;"},
        {"word key", Entry("one", "b"), "b", "has no integer ElementKey ('one')"},
        {"key with trailing letters", Entry("12a", "b"), "b", "has no integer ElementKey ('12a')"},
        {"key beyond 32 bits", Entry("2147483648", "b"), "b", "has no integer ElementKey ('2147483648')"},
        {"empty key", Entry("", "b"), "b", "has no integer ElementKey ('')"},
        {"entry without text", "<UIelement ElementKey=\"1\"><txt>b</txt></UIelement>", "",
         "has no <text> element; it reads as empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XMLSettings table =
            LoadText("<root>" + Entry("0", "a") + "\n" + c.entry + "\n" + Entry("2", "c") + "</root>");
        // A bad entry is a problem, not an error: error is kept for documents that give no table
        // at all.
        EXPECT_TRUE(table.error.empty()) << table.error;
        ASSERT_EQ(table.UIelements.size(), 3u);
        EXPECT_EQ(table.Text(0), "a");
        EXPECT_EQ(table.Text(1), c.text);
        EXPECT_EQ(table.Text(2), "c") << "the entries after a bad one stay in place";
        // Exactly one problem also shows that the good neighbours are not reported, and it guards
        // the index below.
        ASSERT_EQ(table.problems.size(), 1u);
        EXPECT_EQ(table.problems[0].rfind("Localization/en_US/Test:2: entry 1 " + c.problem, 0), 0u)
            << table.problems[0];
    }
}

TEST(TextTable, NegativeAndRepeatedKeysWorkAndAreNoted) {
    XMLSettings table =
        LoadText("<root>" + Entry("1", "a") + "\n" + Entry("1", "b") + "\n" + Entry("-4", "c") + "</root>");
    EXPECT_TRUE(table.problems.empty());
    ASSERT_EQ(table.UIelements.size(), 3u);
    // Comparing the whole list shows that the first use of key 1 is not noted and that notes
    // follow document order.
    EXPECT_EQ(table.notes,
              (std::vector<std::string>{"Localization/en_US/Test:2: entry 1 repeats ElementKey 1",
                                        "Localization/en_US/Test:3: entry 2 has the negative "
                                        "ElementKey -4"}));
}

// The game's own tables: every position a label reads, per table.
struct TableUse {
    // Appended straight to the language, so it needs its leading slash: "en_US" and "/UI" give
    // "Localization/en_US/UI".
    const char* suffix;
    std::vector<std::size_t> readPositions;
    std::vector<std::size_t> numberPrefixes;  // entries directly followed by a number on screen
    // A lower bound, so a table may grow without a change here.
    std::size_t minimumSize;
};

// Both ends are included: Range(3, 5) gives 3, 4, 5. A first above last gives an empty list.
std::vector<std::size_t> Range(std::size_t first, std::size_t last) {
    std::vector<std::size_t> positions;
    for (std::size_t p = first; p <= last; ++p) positions.push_back(p);
    return positions;
}

template <class Positions>
std::vector<std::size_t> Listed(const Positions& positions) {
    return {positions.begin(), positions.end()};
}

// From the game's own index of the entries it reads, so a new entry is checked once it is named.
std::vector<TableUse> GameTables() {
    using namespace bay::entries;
    // This table is read through single entries and one consecutive run, so the run is appended. A
    // position in both would merely be checked twice.
    std::vector<std::size_t> improvementEntries = Listed(improvements::kRead);
    for (std::size_t p : Range(improvements::kFirstRun, improvements::kLastRun))
        improvementEntries.push_back(p);
    return {
        {"/UI", Listed(ui::kRead), {ui::kLevel}, 32},
        {"/Credits", Listed(credits::kRead), {}, 7},
        {"/Improvements", improvementEntries, {improvements::kShipCounter, improvements::kCrewCounter}, 38},
        {"/Messages", Listed(messages::kRead), {}, 6},
        {"/Objectives", Listed(objectives::kRead), {}, 3},
        {"/Options", Listed(options::kRead), {}, 7},
        {"/Raids", Listed(raids::kRead), {raids::kRepair, raids::kDamage}, 12},
    };
}

// A file that cannot be opened records a failure but does not stop here; the empty text then makes
// Load set error, and the caller's assertion ends the test.
XMLSettings LoadContent(const std::string& language, const std::string& suffix) {
    std::string resource = "Localization/" + language + suffix;
    std::ifstream file(std::string(BAY_CONTENT_DIR) + "/" + resource + ".xml", std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    EXPECT_TRUE(file.good() || file.eof()) << resource << " cannot be read";
    return XMLSettings::Load({resource, text.str()});
}

TEST(TextTableContent, BothLanguagesHoldEveryPositionTheGameReads) {
    for (const TableUse& use : GameTables()) {
        SCOPED_TRACE(use.suffix);
        XMLSettings english = LoadContent("en_US", use.suffix);
        XMLSettings russian = LoadContent("ru_RU", use.suffix);
        ASSERT_TRUE(english.error.empty()) << english.error;
        ASSERT_TRUE(russian.error.empty()) << russian.error;
        EXPECT_EQ(english.UIelements.size(), russian.UIelements.size());
        EXPECT_GE(english.UIelements.size(), use.minimumSize);
        for (const XMLSettings* table : {&english, &russian}) {
            for (std::size_t position : use.readPositions) {
                // A missing position and an empty entry both read as "", so this one check catches
                // either.
                EXPECT_NE(table->Text(position), "") << table->resource << " entry " << position;
            }
            for (std::size_t position : use.numberPrefixes) {
                const std::string text = table->Text(position);
                // Emptiness is tested first because back() on an empty string is undefined.
                EXPECT_TRUE(!text.empty() && text.back() == ' ')
                    << table->resource << " entry " << position << " must end in a blank before its number";
            }
            // Load accepts keys in any order, as the tests above show, but the game's files are
            // held to a stricter rule: the third entry must carry key 2.
            for (std::size_t position = 0; position < table->UIelements.size(); ++position) {
                EXPECT_EQ(table->UIelements[position].ElementKey, static_cast<std::int32_t>(position))
                    << table->resource << ": keys of the game's tables equal their positions";
            }
        }
    }
}

}  // namespace
}  // namespace bay
