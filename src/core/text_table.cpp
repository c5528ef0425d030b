/*
 * Turns an XML text asset into a list of entries that are read by position. Load first rejects
 * documents it can't use as a whole, returning an empty table with an error. After that it goes
 * through the entries in order and keeps each one, even a damaged one, so that positions stay
 * stable. Text then reads the finished list and answers a missing position with an empty string.
 */
#include "core/text_table.h"

#include <algorithm>
#include <charconv>
#include <pugixml.hpp>
#include <set>
#include <string_view>

#include "platform/log.h"

namespace bay {
namespace {

constexpr const char* kRootName = "root";
constexpr const char* kEntryName = "UIelement";
constexpr const char* kKeyName = "ElementKey";
constexpr const char* kTextName = "text";

std::size_t LineAt(const std::string& text, std::ptrdiff_t offset) {
    if (offset < 0) return 0;
    std::size_t end = std::min(static_cast<std::size_t>(offset), text.size());
    std::size_t line = 1;
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') ++line;
    }
    return line;
}

// The whole attribute must be a 32-bit integer; blanks around it are tolerated.
bool ParseKey(std::string_view value, std::int32_t& key) {
    constexpr std::string_view kBlanks = " \t\r\n";
    std::size_t first = value.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return false;
    value = value.substr(first, value.find_last_not_of(kBlanks) - first + 1);
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), key);
    // from_chars stops quietly at the first character it can't use, so the end is checked too: " 7
    // " gives 7, while "12a", "+5" and numbers beyond 32 bits fail.
    return ec == std::errc() && end == value.data() + value.size();
}

// Character data directly inside the element, plain and CDATA alike, in document order.
std::string CharacterData(const pugi::xml_node& element) {
    std::string text;
    // Looks at direct children only: "a<b>c</b>d" gives "ad".
    for (pugi::xml_node child : element.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
    }
    return text;
}

// Builds a fresh table, so a failed load carries no entries.
XMLSettings Failed(const std::string& resource, const std::string& what) {
    XMLSettings table;
    table.resource = resource;
    table.error = resource + ": " + what;
    return table;
}

}  // namespace

XMLSettings XMLSettings::Load(const engine::TextAsset& asset) {
    XMLSettings table;
    table.resource = asset.name;

    pugi::xml_document document;
    // Keeps a text made only of blanks ("<text> </text>"), which the parser would drop by default.
    pugi::xml_parse_result parsed = document.load_buffer(asset.text.data(), asset.text.size(),
                                                         pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!parsed) {
        return Failed(asset.name, std::string("not a well-formed text table (") + parsed.description() +
                                      ") at line " + std::to_string(LineAt(asset.text, parsed.offset)));
    }

    pugi::xml_node root = document.document_element();
    // A null node's name is an empty string in pugixml, so a missing document element fails here
    // as well.
    if (std::string_view(root.name()) != kRootName) {
        return Failed(asset.name,
                      std::string("document element is <") + root.name() + ">, expected <" + kRootName + ">");
    }
    // The parser accepts several top-level elements, which XML forbids, so they are looked for
    // here. Comments after the root are allowed.
    for (pugi::xml_node other = root.next_sibling(); other; other = other.next_sibling()) {
        if (other.type() == pugi::node_element) {
            return Failed(asset.name, "a second document element at line " +
                                          std::to_string(LineAt(asset.text, other.offset_debug())));
        }
    }

    std::set<std::int32_t> keysSeen;
    // Positions count the matching children only; other elements between them don't shift the
    // numbering.
    for (pugi::xml_node entry : root.children(kEntryName)) {
        auto where = [&] {
            // The list's size is this entry's own position only until the entry is appended, so
            // call this before the push_back at the end of the loop.
            return asset.name + ":" + std::to_string(LineAt(asset.text, entry.offset_debug())) + ": entry " +
                   std::to_string(table.UIelements.size());
        };
        UIelement element;
        pugi::xml_attribute key = entry.attribute(kKeyName);
        if (!key || !ParseKey(key.value(), element.ElementKey)) {
            // A failed parse may have written a partial number, such as 12 from "12a", so the key
            // is reset.
            element.ElementKey = 0;
            table.problems.push_back(where() + " has no integer " + kKeyName +
                                     (key ? std::string(" ('") + key.value() + "')" : std::string()) +
                                     "; its text is kept at its position");
        } else if (element.ElementKey < 0) {
            table.notes.push_back(where() + " has the negative " + kKeyName + " " +
                                  std::to_string(element.ElementKey));
        } else if (!keysSeen.insert(element.ElementKey).second) {
            // Only valid keys from 0 up enter the set, so the 0 given to a repaired entry doesn't
            // make a real 0 look repeated.
            table.notes.push_back(where() + " repeats " + kKeyName + " " +
                                  std::to_string(element.ElementKey));
        }
        pugi::xml_node text = entry.child(kTextName);
        if (text)
            element.text = CharacterData(text);
        else
            table.problems.push_back(where() + " has no <" + kTextName + "> element; it reads as empty");
        table.UIelements.push_back(std::move(element));
    }
    return table;
}

std::string XMLSettings::Text(std::size_t position) const {
    return Has(position) ? UIelements[position].text : std::string();
}

std::string XMLSettings::Text(std::size_t position, engine::Log& log) const {
    // Logs first, then still returns the empty string, so a label shows nothing instead of
    // failing.
    if (!Has(position)) log.Error(resource + ": no entry " + std::to_string(position));
    return Text(position);
}

}  // namespace bay
