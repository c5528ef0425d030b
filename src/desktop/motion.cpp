/*
 * Walks the active part of the element tree and folds what it draws into one 64-bit number, so two
 * moments can be compared without keeping a copy of the tree. The walk feeds each element's
 * address, layout and known components into a running hash, then adds the keyboard focus. Order
 * counts, so the same values met in another order give another result.
 */
#include "desktop/motion.h"

#include <cstring>
#include <string>

#include "platform/application.h"
#include "platform/audio.h"
#include "platform/ui.h"

namespace desktop {

namespace {

// FNV-1a over the bytes of what is drawn.
class Fold {
public:
    void Bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) {
            h_ ^= p[i];
            h_ *= 1099511628211ull;
        }
    }
    // Hashes the object's raw bytes, so a type passed here must have no padding: stray padding
    // bytes would change the signature with nothing drawn differently.
    template <class T>
    void Value(const T& v) {
        Bytes(&v, sizeof v);
    }
    // The length goes in first to keep neighbouring texts apart: "ab" then "c" must not hash like
    // "a" then "bc".
    void Text(const std::string& s) {
        Value(s.size());
        Bytes(s.data(), s.size());
    }
    void Colour(const engine::Color& c) {
        Value(c.r);
        Value(c.g);
        Value(c.b);
        Value(c.a);
    }
    std::uint64_t Result() const { return h_; }

private:
    std::uint64_t h_ = 1469598103934665603ull;
};

}  // namespace

MotionState InspectMotion(engine::Application& app) {
    MotionState state;
    Fold fold;
    app.VisitAll([&](engine::Element& e) {
        if (!e.ActiveSelf()) {
            fold.Value(&e);  // a hidden subtree still counts once: showing it changes the signature
            return false;
        }
        const engine::Element* self = &e;
        fold.Value(self);
        fold.Value(e.rect);
        fold.Value(e.fillsParent);
        fold.Value(e.alpha);
        fold.Value(e.scale);
        fold.Value(e.rotation);
        fold.Value(e.offset);
        fold.Value(e.ChildCount());
        for (const auto& c : e.Components()) {
            // Component types not named in this chain add nothing to the signature. A new drawn
            // component or field has to be folded here, or changing it alone goes unnoticed.
            if (auto* img = dynamic_cast<const engine::Image*>(c.get())) {
                fold.Text(img->sprite.path);
                fold.Colour(img->color);
                fold.Value(img->preserveAspect);
                fold.Value(img->cornerRadius);
            } else if (auto* text = dynamic_cast<const engine::Text*>(c.get())) {
                fold.Text(text->text);
                fold.Value(text->size);
                fold.Colour(text->color);
                fold.Colour(text->outline);
                fold.Value(text->align);
                fold.Value(text->valign);
                fold.Value(text->wrap);
                fold.Value(text->bold);
            } else if (auto* canvas = dynamic_cast<const engine::Canvas*>(c.get())) {
                fold.Colour(canvas->background);
            } else if (auto* fx = dynamic_cast<const engine::ParticleEffect*>(c.get())) {
                if (fx->IsPlaying()) state.particles = true;
            }
        }
        return true;
    });
    // The keyboard focus is drawn too: a step of the ring or the crosshair means a redraw.
    if (auto focus = app.GetFocus().Shown()) {
        fold.Value(focus->ring);
        if (focus->crosshair) fold.Value(*focus->crosshair);
    }
    state.signature = fold.Result();
    return state;
}

}  // namespace desktop
