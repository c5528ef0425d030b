#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "desktop/fonts.h"
#include "desktop/textures.h"
#include "platform/ui.h"
#include "platform/work_queue.h"

namespace desktop {

// A label rendered for one pixel scale: the texture holds the laid-out block of lines, which the
// renderer places in the label's box by its alignment.
struct TextBlock {
    TextureRef texture;
    float pixelScale = 1.0f;  // output pixels per reference pixel the block was made for
};

// How a label's text lays out in a box of `boxWidth` x `boxHeight` pixels, by the renderer's rule:
// at `fontPixels`, made smaller step by step (down to a little over half) while it overflows the
// box or has to cut a word between letters.
struct TextFit {
    std::vector<std::string> lines;
    std::vector<int> widths;  // of each line, without the outline
    int width = 0;            // of the block, outline included
    int height = 0;
    int fontPixels = 0;      // the size it settled at
    int outline = 0;         // pixels of outline around the block
    bool overflows = false;  // still taller (or, unwrapped, wider) than the box at the smallest size
    bool cutsWord = false;   // still cuts a word too wide for a line at the smallest size
};
// `fontPixels` 0 in the result: the font could not be opened.
TextFit FitText(FontLibrary& fonts, const engine::Text& text, int fontPixels, int boxWidth, int boxHeight);

// What a label looks like, apart from its size: all a thread needs to render it.
struct LabelLook {
    std::string text;
    bool bold = false;
    engine::Color color;
    engine::Color outline;
    engine::Text::Align align = engine::Text::Align::center;
    bool wrap = true;
    static LabelLook Of(const engine::Text& text);
};

// Renders a label's block of lines at `fontPixels` into a box of `boxWidth` x `boxHeight`
// pixels (by FitText's rule), with the fonts of the calling thread; null when there is nothing
// to draw. The surface is ARGB8888 and the caller's.
SDL_Surface* RenderLabel(FontLibrary& fonts, const LabelLook& look, int fontPixels, int boxWidth, int boxHeight);

// Rendered labels keyed by everything that changes their pixels. A label that does not fit its
// box is made smaller (down to a little over half its size) before it is allowed to overflow.
// A label seen for the first time (or with a new text) is rendered at once, in the frame that
// shows it; several such in one frame side by side, on threads (RenderNew). With a worker, a label
// already shown at another pixel scale (a resize of the window, a label growing in a pulse) is
// drawn from that texture, scaled, while the worker renders it at the new scale, the way pictures
// are.
class TextCache {
public:
    // `threaded`: a worker thread with fonts of its own renders labels at their new scales;
    // `finished` is called on its thread when one is done (to wake a sleeping loop).
    TextCache(SDL_Renderer* renderer, FontLibrary& fonts, bool threaded = false,
              std::function<void()> finished = {});
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // `boxWidth` x `boxHeight` is the label's box in reference pixels, `pixelScale` output pixels
    // per reference pixel. The block's own pixelScale says which scale its texture was made at.
    TextBlock Get(const engine::Text& text, float boxWidth, float boxHeight, float pixelScale);
    // A label a frame is about to draw, as Get is given it.
    struct LabelUse {
        const engine::Text* text;
        float boxWidth;
        float boxHeight;
        float pixelScale;
    };
    // Before a frame's drawing: the labels of `uses` that Get would render one after the other
    // (seen for the first time, or with a new text) are rendered here side by side, on a few
    // threads with fonts of their own, when there are several and this cache has a worker.
    void RenderNew(const std::vector<LabelUse>& uses);
    // The output's scale changed (a resize): the textures made so far stand in for the labels at
    // the new scale and are dropped once a frame no longer draws them.
    void NewScale() { ++generation_; }
    // True when labels are rendered on threads besides the caller's.
    bool Threaded() const { return worker_.has_value(); }
    // Uploads the labels the worker finished (main thread); how many arrived.
    int UploadFinished();
    // True while the worker has labels to render or to hand over.
    bool Pending() const;
    // Waits for the worker and uploads what it made.
    void Settle();
    void EndFrame(std::uint64_t idleFrames = 240);
    // Before EndFrame: drops every label this frame did not draw, but for texts in `texts` (what
    // the screen on show has) that it drew at no size.
    void ForgetAllBut(const std::set<std::string, std::less<>>& texts);
    void Clear();
    std::size_t Size() const { return entries_.size(); }

private:
    struct Key {
        std::string text;
        int fontPixels;
        bool bold;
        std::uint32_t color;
        std::uint32_t outline;
        int align;
        bool wrap;
        int boxWidth;
        int boxHeight;
        auto Tie() const {
            return std::tie(text, fontPixels, bold, color, outline, align, wrap, boxWidth, boxHeight);
        }
        bool operator<(const Key& o) const { return Tie() < o.Tie(); }
        bool operator==(const Key& o) const { return Tie() == o.Tie(); }
    };
    // A label apart from its pixel scale: its text, look, size and box in reference pixels.
    using Identity = std::tuple<std::string, bool, std::uint32_t, std::uint32_t, int, bool, long, long, long>;
    struct Entry {
        OwnedTexture texture;
        Identity identity;
        float pixelScale = 1.0f;
        std::uint64_t generation = 0;  // the output scale it was made for (NewScale counts them)
    };
    // A label to render at a new scale, and what the worker made of it.
    struct Job {
        Key key;
        Identity identity;
        float pixelScale;
        std::uint64_t generation;
        LabelLook look;
    };
    struct FreeSurface {
        void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    };
    struct Done {
        Job job;
        std::unique_ptr<SDL_Surface, FreeSurface> surface;
    };

    static std::optional<Key> KeyOf(const engine::Text& text, float boxWidth, float boxHeight,
                                    float pixelScale);
    static Identity IdentityOf(const Key& key, const engine::Text& text, float boxWidth, float boxHeight);
    void Keep(const Key& key, const Identity& identity, float pixelScale, std::uint64_t generation,
              SDL_Surface* surface);

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    // The worker's own fonts, then the worker: it is joined before its fonts go.
    std::unique_ptr<FontLibrary> workerFonts_;
    std::optional<engine::WorkQueue<Job, Done>> worker_;
    // Threads that render a frame's new labels beside this one (RenderNew), each with its own
    // fonts (a face serves one thread), started the first time a frame has several.
    static constexpr int kCrewThreads = 2;
    struct Hand {
        std::unique_ptr<FontLibrary> fonts;
        std::optional<engine::WorkQueue<Job, Done>> queue;  // joined before its fonts go
    };
    std::vector<std::unique_ptr<Hand>> crew_;
    std::uint64_t frame_ = 1;
    std::uint64_t generation_ = 0;
    std::uint64_t staleFrom_ = 0;  // the oldest generation an entry may still have
    std::map<Key, Entry> entries_;
    std::map<Identity, Key> shown_;  // the latest texture of each label
    std::set<Key> asked_;            // given to the worker, not uploaded yet
    std::set<Key> wanted_;           // of those, the ones drawn this frame
};

// Packs a colour into 0xAARRGGBB.
std::uint32_t PackColor(const engine::Color& c);

}  // namespace desktop
