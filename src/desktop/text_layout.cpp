/*
 * Turns a label's text into lines by greedy filling: BreakLines splits at newlines and hands each
 * paragraph to BreakParagraph, which adds word after word to the current line while the caller's
 * measure function says it fits. A word too wide for a line of its own goes to CutLongWord. The
 * line list and the cut flag are shared by all paragraphs of one call, and each paragraph adds at
 * least one line, so blank lines in the text survive.
 */
#include "desktop/text_layout.h"

namespace desktop {

// Only the lead byte is looked at. Bytes from 0xF8 up fail both upper tests and count as 1, like a
// continuation byte, so a caller stepping through malformed text still moves forward.
int Utf8SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

namespace {

// Appends a word that is wider than a line, cutting it into pieces that fit.
void CutLongWord(std::string_view word, int maxWidth, const MeasureText& measure,
                 std::vector<std::string>& lines, std::string& current) {
    std::size_t i = 0;
    while (i < word.size()) {
        std::size_t step = static_cast<std::size_t>(Utf8SequenceLength(static_cast<unsigned char>(word[i])));
        // A sequence cut short by the end of the word is taken as far as it goes.
        if (i + step > word.size()) step = word.size() - i;
        std::string candidate = current + std::string(word.substr(i, step));
        // An empty line accepts its first character even when that alone is too wide; otherwise
        // the loop would never end. When a filled line overflows, i stays put, so the same
        // character is tried again on the new line.
        if (!current.empty() && measure(candidate) > maxWidth) {
            lines.push_back(current);
            current.clear();
            continue;
        }
        current = std::move(candidate);
        i += step;
    }
}

void BreakParagraph(std::string_view paragraph, int maxWidth, const MeasureText& measure,
                    std::vector<std::string>& lines, bool& cutWord) {
    if (maxWidth <= 0) {
        lines.emplace_back(paragraph);
        return;
    }
    std::string current;
    std::size_t pos = 0;
    const std::size_t linesBefore = lines.size();
    // Running up to and including size() gives an empty paragraph one pass; size() + 1 marks the
    // last word as taken.
    while (pos <= paragraph.size()) {
        std::size_t blank = paragraph.find(' ', pos);
        std::string_view word =
            paragraph.substr(pos, blank == std::string_view::npos ? std::string_view::npos : blank - pos);
        pos = blank == std::string_view::npos ? paragraph.size() + 1 : blank + 1;
        if (word.empty() && blank != std::string_view::npos) {
            if (!current.empty()) current += ' ';  // keep runs of blanks inside a line
            continue;
        }
        std::string candidate = current.empty() ? std::string(word) : current + " " + std::string(word);
        if (measure(candidate) <= maxWidth) {
            current = std::move(candidate);
            continue;
        }
        while (!current.empty() && current.back() == ' ') current.pop_back();
        if (!current.empty()) lines.push_back(current);
        current.clear();
        if (measure(word) <= maxWidth) {
            current = std::string(word);
        } else {
            // The current line is empty here, and the last piece stays in it so that the next word
            // can follow on the same line.
            CutLongWord(word, maxWidth, measure, lines, current);
            cutWord = true;
        }
    }
    while (!current.empty() && current.back() == ' ') current.pop_back();
    // A paragraph that is empty or all blanks still yields one empty line.
    if (!current.empty() || lines.size() == linesBefore) lines.push_back(current);
}

}  // namespace

std::vector<std::string> BreakLines(std::string_view text, int maxWidth, const MeasureText& measure,
                                    bool* cutWord) {
    std::vector<std::string> lines;
    bool cut = false;
    std::size_t start = 0;
    while (true) {
        std::size_t nl = text.find('\n', start);
        std::string_view paragraph =
            text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        BreakParagraph(paragraph, maxWidth, measure, lines, cut);
        if (nl == std::string_view::npos) break;
        // After a final newline, start equals the text's size, so "a\n" gives two lines, the
        // second empty.
        start = nl + 1;
    }
    if (cutWord) *cutWord = cut;
    return lines;
}

}  // namespace desktop
