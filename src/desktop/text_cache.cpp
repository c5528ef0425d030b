#include "desktop/text_cache.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>
#include <vector>

#include "desktop/text_layout.h"

namespace desktop {

namespace {

constexpr float kShrinkStep = 0.92f;
constexpr float kSmallestShrink = 0.55f;
// Outline thickness as a share of the font size.
constexpr float kOutlineShare = 0.07f;
// What one label may cost, whatever its text says: the text is cut after kMaxRenderedBytes (a
// whole screen of small print is far less), the font is at most kMaxFontPixels, and the block of
// lines is clipped to kMaxBlockPixels on each side (a 64 MiB surface at worst).
constexpr std::size_t kMaxRenderedBytes = 16 * 1024;
constexpr float kMaxFontPixels = 600.0f;
constexpr int kMaxBlockPixels = 4096;
// Boxes are in output pixels; a box larger than any block needs no more room.
constexpr float kMaxBoxPixels = 4.0f * kMaxBlockPixels;

// The start of `text` that fits kMaxRenderedBytes, cut between UTF-8 sequences.
std::string_view RenderedPart(std::string_view text) {
    if (text.size() <= kMaxRenderedBytes) return text;
    std::size_t end = kMaxRenderedBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

// A size in output pixels as an int within [min, max]; NaN counts as the smallest.
int PixelsWithin(float value, float min, float max) {
    if (!(value >= min)) return static_cast<int>(min);
    return static_cast<int>(std::lround(std::min(value, max)));
}

// The longest start of `line` (cut between UTF-8 sequences) that `measure` keeps within `width`.
std::string FitLine(const std::string& line, int width, const std::function<int(std::string_view)>& measure) {
    std::size_t fits = 0, tooLong = line.size();
    while (tooLong - fits > 1) {
        std::size_t mid = fits + (tooLong - fits) / 2;
        while (mid > fits && (static_cast<unsigned char>(line[mid]) & 0xC0) == 0x80) --mid;
        if (mid == fits) break;
        if (measure(std::string_view(line).substr(0, mid)) <= width)
            fits = mid;
        else
            tooLong = mid;
    }
    return line.substr(0, fits);
}

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color ToSdl(const engine::Color& c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// Draws `src` over `dst` at (x, y): straight-alpha "over" on ARGB8888 surfaces, which SDL's own
// blitter gets wrong on a transparent destination.
void BlendOver(SDL_Surface* src, SDL_Surface* dst, int x, int y) {
    SDL_Surface* s = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!s) return;
    SDL_LockSurface(s);
    SDL_LockSurface(dst);
    for (int row = 0; row < s->h; ++row) {
        int dy = y + row;
        if (dy < 0 || dy >= dst->h) continue;
        // Offsets in ptrdiff_t: rows times pitch of a large surface overflow an int.
        auto* sp = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                   static_cast<std::ptrdiff_t>(row) * s->pitch);
        auto* dp = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) +
                                             static_cast<std::ptrdiff_t>(dy) * dst->pitch);
        for (int col = 0; col < s->w; ++col) {
            int dx = x + col;
            if (dx < 0 || dx >= dst->w) continue;
            Uint32 sv = sp[col];
            float sa = static_cast<float>(sv >> 24) / 255.0f;
            if (sa <= 0.0f) continue;
            Uint32 dv = dp[dx];
            float da = static_cast<float>(dv >> 24) / 255.0f;
            float oa = sa + da * (1.0f - sa);
            auto mix = [&](int shift) {
                float sc = static_cast<float>((sv >> shift) & 0xFF);
                float dc = static_cast<float>((dv >> shift) & 0xFF);
                return static_cast<Uint32>(std::lround((sc * sa + dc * da * (1.0f - sa)) / oa)) << shift;
            };
            dp[dx] = (static_cast<Uint32>(std::lround(oa * 255.0f)) << 24) | mix(16) | mix(8) | mix(0);
        }
    }
    SDL_UnlockSurface(dst);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
}

int OutlinePixels(const LabelLook& look, int fontPixels) {
    if (look.outline.a <= 0.0f) return 0;
    return std::max(1, static_cast<int>(std::lround(fontPixels * kOutlineShare)));
}

void LayOut(TTF_Font* font, const LabelLook& text, int wrapWidth, int outline, TextFit& fit) {
    auto measure = [font](std::string_view s) {
        int w = 0, h = 0;
        std::string copy(s);
        TTF_SizeUTF8(font, copy.c_str(), &w, &h);
        return w;
    };
    fit = TextFit{};
    fit.outline = outline;
    fit.lines = BreakLines(RenderedPart(text.text), text.wrap ? std::max(wrapWidth - 2 * outline, 1) : 0,
                           measure, &fit.cutsWord);
    // Lines below the largest block are never drawn: leave them out of the layout.
    const int skip = std::max(1, TTF_FontLineSkip(font));
    const std::size_t maxLines =
        static_cast<std::size_t>(std::max(1, (kMaxBlockPixels - 2 * outline) / skip));
    if (fit.lines.size() > maxLines) fit.lines.resize(maxLines);
    const int maxLineWidth = std::max(1, kMaxBlockPixels - 2 * outline);
    for (auto& line : fit.lines) {
        int w = line.empty() ? 0 : measure(line);
        if (w > maxLineWidth) {
            line = FitLine(line, maxLineWidth, measure);
            w = line.empty() ? 0 : measure(line);
        }
        fit.widths.push_back(w);
        fit.width = std::max(fit.width, w);
    }
    int n = static_cast<int>(fit.lines.size());
    fit.width = std::min(fit.width + 2 * outline, kMaxBlockPixels);
    fit.height = std::min((n > 0 ? skip * (n - 1) + TTF_FontHeight(font) : 0) + 2 * outline, kMaxBlockPixels);
}

TextFit FitLabel(FontLibrary& fonts, const LabelLook& text, int fontPixels, int boxWidth, int boxHeight) {
    fontPixels = std::clamp(fontPixels, 1, static_cast<int>(kMaxFontPixels));
    TextFit fit;
    TTF_Font* font = fonts.Get(fontPixels, text.bold);
    if (!font) return fit;
    LayOut(font, text, boxWidth, OutlinePixels(text, fontPixels), fit);
    fit.fontPixels = fontPixels;
    auto tooBig = [&] { return fit.height > boxHeight || (!text.wrap && fit.width > boxWidth); };
    // Too big for the box, or a word broken between letters: try smaller sizes, measuring only.
    int smallest = std::max(4, static_cast<int>(std::floor(fontPixels * kSmallestShrink)));
    int size = fontPixels;
    while ((tooBig() || fit.cutsWord) && boxHeight > 0 && size > smallest) {
        size = std::max(smallest, static_cast<int>(std::floor(size * kShrinkStep)));
        font = fonts.Get(size, text.bold);
        if (!font) return TextFit{};
        LayOut(font, text, boxWidth, OutlinePixels(text, size), fit);
        fit.fontPixels = size;
    }
    fit.overflows = boxHeight > 0 && tooBig();
    return fit;
}

}  // namespace

LabelLook LabelLook::Of(const engine::Text& text) {
    return {std::string(RenderedPart(text.text)), text.bold, text.color, text.outline, text.align, text.wrap};
}

std::uint32_t PackColor(const engine::Color& c) {
    SDL_Color s = ToSdl(c);
    return (static_cast<std::uint32_t>(s.a) << 24) | (static_cast<std::uint32_t>(s.r) << 16) |
           (static_cast<std::uint32_t>(s.g) << 8) | s.b;
}

TextFit FitText(FontLibrary& fonts, const engine::Text& text, int fontPixels, int boxWidth, int boxHeight) {
    return FitLabel(fonts, LabelLook::Of(text), fontPixels, boxWidth, boxHeight);
}

SDL_Surface* RenderLabel(FontLibrary& fonts, const LabelLook& text, int fontPixels, int boxWidth, int boxHeight) {
    TextFit layout = FitLabel(fonts, text, fontPixels, boxWidth, boxHeight);
    TTF_Font* font = layout.fontPixels > 0 ? fonts.Get(layout.fontPixels, text.bold) : nullptr;
    if (!font) return nullptr;
    int outline = layout.outline;
    if (layout.width <= 0 || layout.height <= 0) return nullptr;
    SDL_Surface* block =
        SDL_CreateRGBSurfaceWithFormat(0, layout.width, layout.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!block) return nullptr;
    SDL_FillRect(block, nullptr, 0);
    int skip = TTF_FontLineSkip(font);
    auto lineX = [&](std::size_t i) {
        int free = layout.width - 2 * outline - layout.widths[i];
        switch (text.align) {
            case engine::Text::Align::left:
                return 0;
            case engine::Text::Align::center:
                return free / 2;
            case engine::Text::Align::right:
                return free;
        }
        return 0;
    };
    if (outline > 0) {
        TTF_SetFontOutline(font, outline);
        for (std::size_t i = 0; i < layout.lines.size(); ++i) {
            if (layout.lines[i].empty()) continue;
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, layout.lines[i].c_str(), ToSdl(text.outline))) {
                BlendOver(s, block, lineX(i), static_cast<int>(i) * skip);
                SDL_FreeSurface(s);
            }
        }
        TTF_SetFontOutline(font, 0);
    }
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        if (layout.lines[i].empty()) continue;
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, layout.lines[i].c_str(), ToSdl(text.color))) {
            BlendOver(s, block, lineX(i) + outline, static_cast<int>(i) * skip + outline);
            SDL_FreeSurface(s);
        }
    }
    return block;
}

TextCache::TextCache(SDL_Renderer* renderer, FontLibrary& fonts, bool threaded,
                     std::function<void()> finished)
    : renderer_(renderer), fonts_(fonts) {
    if (!threaded || !fonts.Usable()) return;
    // One thread with fonts of its own renders the labels at their new scales.
    workerFonts_ = fonts.ForAnotherThread();
    worker_.emplace(
        1,
        [fonts = workerFonts_.get()](const Job& job) {
            return Done{job, std::unique_ptr<SDL_Surface, FreeSurface>(RenderLabel(
                                 *fonts, job.look, job.key.fontPixels, job.key.boxWidth, job.key.boxHeight))};
        },
        engine::WorkQueue<Job, Done>::Hooks{{}, std::move(finished)});
}

TextCache::~TextCache() = default;

void TextCache::Keep(const Key& key, const Identity& identity, float pixelScale, std::uint64_t generation,
                     SDL_Surface* surface) {
    Entry entry{TextureFromSurface(renderer_, surface), identity, pixelScale, generation};
    // A label from the worker has not been drawn yet: an earlier scale's goes at the next frame
    // that does without it.
    entry.texture.lastUsed = generation < generation_ ? frame_ - 1 : frame_;
    entries_.erase(key);
    entries_.emplace(key, std::move(entry));
    shown_.insert_or_assign(identity, key);
}

std::optional<TextCache::Key> TextCache::KeyOf(const engine::Text& text, float boxWidth, float boxHeight,
                                               float pixelScale) {
    if (text.text.empty() || text.size <= 0.0f) return std::nullopt;
    return Key{std::string(RenderedPart(text.text)),
               PixelsWithin(text.size * pixelScale, 1.0f, kMaxFontPixels),
               text.bold,
               PackColor(text.color),
               PackColor(text.outline),
               static_cast<int>(text.align),
               text.wrap,
               PixelsWithin(boxWidth * pixelScale, 0.0f, kMaxBoxPixels),
               PixelsWithin(boxHeight * pixelScale, 0.0f, kMaxBoxPixels)};
}

TextCache::Identity TextCache::IdentityOf(const Key& key, const engine::Text& text, float boxWidth,
                                          float boxHeight) {
    // Sizes in eighths of a reference pixel: the same label whatever the scale.
    auto eighths = [](float v) {
        return std::isfinite(v) ? std::lround(std::clamp(v, -1e6f, 1e6f) * 8.0f) : 0L;
    };
    return {key.text, key.bold,           key.color,         key.outline,       key.align,
            key.wrap, eighths(text.size), eighths(boxWidth), eighths(boxHeight)};
}

TextBlock TextCache::Get(const engine::Text& text, float boxWidth, float boxHeight, float pixelScale) {
    TextBlock out;
    out.pixelScale = pixelScale;
    std::optional<Key> found = KeyOf(text, boxWidth, boxHeight, pixelScale);
    if (!found) return out;
    const Key& key = *found;
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        Identity identity = IdentityOf(key, text, boxWidth, boxHeight);
        auto shown = worker_ ? shown_.find(identity) : shown_.end();
        if (shown != shown_.end()) {
            // Seen at another scale: that texture, scaled, until the worker has this one.
            if (asked_.insert(key).second)
                worker_->Push({key, identity, pixelScale, generation_, LabelLook::Of(text)});
            wanted_.insert(key);
            Entry& standIn = entries_.at(shown->second);
            standIn.texture.lastUsed = frame_;
            out.texture = standIn.texture.Ref();
            out.pixelScale = standIn.pixelScale;
            return out;
        }
        Keep(key, identity, pixelScale, generation_,
             RenderLabel(fonts_, LabelLook::Of(text), key.fontPixels, key.boxWidth, key.boxHeight));
        it = entries_.find(key);
    }
    it->second.texture.lastUsed = frame_;
    it->second.generation = generation_;  // back at a scale it was made for
    out.texture = it->second.texture.Ref();
    return out;
}

void TextCache::RenderNew(const std::vector<LabelUse>& uses) {
    // Without a worker this cache runs without threads (offscreen, the browser): Get renders.
    if (!worker_) return;
    std::vector<Job> fresh;
    std::set<Key> seen;
    for (const LabelUse& use : uses) {
        std::optional<Key> key = KeyOf(*use.text, use.boxWidth, use.boxHeight, use.pixelScale);
        if (!key || entries_.contains(*key) || !seen.insert(*key).second) continue;
        Identity identity = IdentityOf(*key, *use.text, use.boxWidth, use.boxHeight);
        if (shown_.contains(identity)) continue;  // stands in scaled while the worker renders it
        fresh.push_back(
            {std::move(*key), std::move(identity), use.pixelScale, generation_, LabelLook::Of(*use.text)});
    }
    if (fresh.size() < 2) return;
    if (crew_.empty()) {
        for (int i = 0; i < kCrewThreads; ++i) {
            auto hand = std::make_unique<Hand>();
            hand->fonts = fonts_.ForAnotherThread();
            hand->queue.emplace(1, [fonts = hand->fonts.get()](const Job& job) {
                return Done{job,
                            std::unique_ptr<SDL_Surface, FreeSurface>(RenderLabel(
                                *fonts, job.look, job.key.fontPixels, job.key.boxWidth, job.key.boxHeight))};
            });
            crew_.push_back(std::move(hand));
        }
    }
    // Longest texts first, each to the lane with the least text so far; this thread is lane 0.
    std::sort(fresh.begin(), fresh.end(),
              [](const Job& a, const Job& b) { return a.key.text.size() > b.key.text.size(); });
    std::vector<std::size_t> load(crew_.size() + 1, 0);
    std::vector<Job> mine;
    for (Job& job : fresh) {
        const auto lane = static_cast<std::size_t>(std::min_element(load.begin(), load.end()) - load.begin());
        load[lane] += job.key.text.size() + 1;
        if (lane == 0)
            mine.push_back(std::move(job));
        else
            crew_[lane - 1]->queue->Push(std::move(job));
    }
    for (const Job& job : mine)
        Keep(job.key, job.identity, job.pixelScale, job.generation,
             RenderLabel(fonts_, job.look, job.key.fontPixels, job.key.boxWidth, job.key.boxHeight));
    for (auto& hand : crew_) {
        hand->queue->WaitUntilIdle();
        for (auto& done : hand->queue->Take())
            Keep(done.job.key, done.job.identity, done.job.pixelScale, done.job.generation,
                 done.surface.release());
    }
}

int TextCache::UploadFinished() {
    if (!worker_) return 0;
    int made = 0;
    for (auto& done : worker_->Take()) {
        asked_.erase(done.job.key);
        Keep(done.job.key, done.job.identity, done.job.pixelScale, done.job.generation,
             done.surface.release());
        ++made;
    }
    return made;
}

bool TextCache::Pending() const { return !asked_.empty(); }

void TextCache::Settle() {
    if (!worker_) return;
    worker_->WaitUntilIdle();
    UploadFinished();
}

void TextCache::ForgetAllBut(const std::set<std::string, std::less<>>& texts) {
    // As pictures: a label drawn this frame needs no other size, one not drawn keeps its own.
    std::set<std::string, std::less<>> kept;
    for (const auto& text : texts) kept.emplace(RenderedPart(text));
    for (const auto& [key, entry] : entries_)
        if (entry.texture.lastUsed >= frame_) kept.erase(key.text);
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.texture.lastUsed >= frame_ || kept.contains(it->first.text)) {
            ++it;
            continue;
        }
        auto shown = shown_.find(it->second.identity);
        if (shown != shown_.end() && shown->second == it->first) shown_.erase(shown);
        it = entries_.erase(it);
    }
}

void TextCache::Clear() {
    entries_.clear();
    shown_.clear();
}

void TextCache::EndFrame(std::uint64_t idleFrames) {
    // Sizes a window being resized went through are not rendered any more.
    if (worker_ && asked_.size() > wanted_.size())
        worker_->Change([this](auto& queued, const auto&, const auto&) {
            for (auto it = queued.begin(); it != queued.end();) {
                if (wanted_.count(it->key)) {
                    ++it;
                    continue;
                }
                asked_.erase(it->key);
                it = queued.erase(it);
            }
        });
    wanted_.clear();
    // Textures of an earlier scale go as soon as a frame has done without them; the others when
    // they have not been drawn for a while.
    const bool idleCheck = (frame_ + 1) % 60 == 0;
    if (!idleCheck && staleFrom_ >= generation_) {
        ++frame_;
        return;
    }
    staleFrom_ = generation_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        const Entry& entry = it->second;
        const bool replaced = entry.generation < generation_ && entry.texture.lastUsed < frame_;
        if (replaced || (idleCheck && frame_ + 1 - entry.texture.lastUsed > idleFrames)) {
            auto shown = shown_.find(it->second.identity);
            if (shown != shown_.end() && shown->second == it->first) shown_.erase(shown);
            it = entries_.erase(it);
        } else {
            staleFrom_ = std::min(staleFrom_, entry.generation);
            ++it;
        }
    }
    ++frame_;
}

}  // namespace desktop
