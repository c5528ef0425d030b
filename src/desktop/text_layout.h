#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace desktop {

// Width in pixels of a run of UTF-8 text in the font being laid out.
using MeasureText = std::function<int(std::string_view)>;

// Breaks a label's text into lines. Explicit line breaks always break; with `maxWidth` > 0 words
// move to the next line when they would pass it, and a single word wider than a whole line is cut
// between characters (never inside a UTF-8 sequence), which sets `cutWord` when given. Blanks at
// a wrap are dropped.
std::vector<std::string> BreakLines(std::string_view text, int maxWidth, const MeasureText& measure,
                                    bool* cutWord = nullptr);

// The byte length of the UTF-8 sequence starting with `lead` (1 for a stray continuation byte).
int Utf8SequenceLength(unsigned char lead);

}  // namespace desktop
