#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/text_asset.h"

namespace engine {
class Log;
}

namespace bay {

// One entry of a text table. Its key travels with it but labels never look it up: they read the
// entry at a fixed position, so a table with keys out of order or repeated still works.
struct UIelement {
    std::int32_t ElementKey = 0;
    std::string text;
};

// A text table of one language and one area ("Localization/en_US/UI"): the entries in document order.
//
// Document form: element "root", its "UIelement" children with an integer attribute "ElementKey" and
// a child "text" whose character data is the entry's text. Everything else is ignored.
//
// A table that cannot be read as a whole (not XML, another document element) loads as an empty
// table with `error` set to a message that names the resource and the line. A bad entry (a key
// that is not a 32-bit integer, no "text" child) keeps its place with what it has, key 0 or an
// empty text, and is listed in `problems` as "<resource>:<line>: ...": dropping it would shift
// every label after it onto the wrong text. Negative and repeated keys are legal (no lookup uses
// them) but unusual, so they are listed in `notes`.
struct XMLSettings {
    std::vector<UIelement> UIelements;
    std::string resource;               // the resource name the table came from, for messages
    std::string error;                  // empty when the table loaded
    std::vector<std::string> problems;  // entries kept in place with a repair
    std::vector<std::string> notes;     // negative or repeated keys

    static XMLSettings Load(const engine::TextAsset& asset);

    bool Has(std::size_t position) const { return position < UIelements.size(); }
    // The entry's text, or "" when the table has no such position.
    std::string Text(std::size_t position) const;
    // The same, and a missing position is reported as "<resource>: no entry N".
    std::string Text(std::size_t position, engine::Log& log) const;
};

}  // namespace bay
