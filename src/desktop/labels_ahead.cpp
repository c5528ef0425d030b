/*
 * Walks the trees under the application's canvases, parents before children, and lists each text
 * with its element's size.
 */
#include "desktop/labels_ahead.h"

#include <cmath>

#include "platform/application.h"
#include "platform/ui.h"

namespace desktop {

namespace {

// The checks stand before the recursion, so a child of a turned or scaled element is left out even
// when its own scale is 1. A scale of -1 passes, since mirroring keeps the size.
void Collect(const engine::Element& e, std::vector<TextCache::LabelAhead>& labels) {
    if (!e.ActiveSelf() || e.IsDestroyed()) return;
    // Drawn at another scale than the window's, or not at all: left to the frame.
    if (std::abs(e.scale.x) != 1.0f || std::abs(e.scale.y) != 1.0f || e.rotation != 0.0f) return;
    const engine::Vec2 size = e.Size();
    for (const auto& c : e.Components())
        if (auto* text = dynamic_cast<const engine::Text*>(c.get())) labels.push_back({text, size.x, size.y});
    for (std::size_t i = 0; i < e.ChildCount(); ++i) Collect(*e.Child(i), labels);
}

}  // namespace

std::vector<TextCache::LabelAhead> LabelsAtRest(const engine::Application& app) {
    std::vector<TextCache::LabelAhead> labels;
    // A root without a canvas is passed over with its whole tree.
    for (const auto* roots : {&app.PersistentRoots(), &app.ScreenRoots()})
        for (const auto& root : *roots)
            if (root->GetComponent<engine::Canvas>()) Collect(*root, labels);
    return labels;
}

}  // namespace desktop
