/*
 * Paints the focus marker as filled rectangles laid over one another. DrawFocus asks the focus
 * what to show and, if there is something, builds frames and a cross in reference pixels; Fill
 * turns each piece into window pixels. Later pieces cover earlier ones, so the order of the calls
 * matters.
 */
#include "desktop/focus_overlay.h"

#include <algorithm>
#include <cmath>

#include "platform/focus.h"

namespace desktop {

namespace {

// In reference pixels, so the ring grows with the window.
constexpr float kRingWidth = 8.0f;
constexpr float kRingGap = 6.0f;
constexpr float kEdgeWidth = 3.0f;
constexpr float kCrossArm = 44.0f;
constexpr float kCrossHole = 12.0f;
constexpr SDL_Color kGold{242, 194, 48, 255};
constexpr SDL_Color kDark{31, 20, 10, 255};

void Fill(SDL_Renderer* r, const Viewport& v, engine::RectF rect, SDL_Color c) {
    // Both corners are rounded and the size is their difference, so rectangles that share an edge
    // meet without a gap. The minimum of one pixel keeps thin lines visible in a small window.
    engine::Vec2 a = v.ToPixels({rect.x, rect.y});
    engine::Vec2 b = v.ToPixels({rect.x + rect.w, rect.y + rect.h});
    SDL_Rect px{static_cast<int>(std::lround(a.x)), static_cast<int>(std::lround(a.y)), 0, 0};
    px.w = std::max(1, static_cast<int>(std::lround(b.x)) - px.x);
    px.h = std::max(1, static_cast<int>(std::lround(b.y)) - px.y);
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(r, &px);
}

// A frame of width `w` just outside `rect`.
void Frame(SDL_Renderer* r, const Viewport& v, engine::RectF rect, float w, SDL_Color c) {
    Fill(r, v, {rect.x - w, rect.y - w, rect.w + 2 * w, w}, c);
    Fill(r, v, {rect.x - w, rect.y + rect.h, rect.w + 2 * w, w}, c);
    Fill(r, v, {rect.x - w, rect.y, w, rect.h}, c);
    Fill(r, v, {rect.x + rect.w, rect.y, w, rect.h}, c);
}

engine::RectF Grow(engine::RectF r, float by) { return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by}; }

void Cross(SDL_Renderer* r, const Viewport& v, engine::Vec2 at, float half, SDL_Color c) {
    // Each arm runs from 12 to 44 units off the centre, 32 long, which leaves a gap around the
    // middle square.
    float arm = kCrossArm - kCrossHole;
    Fill(r, v, {at.x - kCrossArm, at.y - half, arm, 2 * half}, c);
    Fill(r, v, {at.x + kCrossHole, at.y - half, arm, 2 * half}, c);
    Fill(r, v, {at.x - half, at.y - kCrossArm, 2 * half, arm}, c);
    Fill(r, v, {at.x - half, at.y + kCrossHole, 2 * half, arm}, c);
    Fill(r, v, {at.x - half, at.y - half, 2 * half, 2 * half}, c);
}

}  // namespace

void DrawFocus(SDL_Renderer* renderer, const Viewport& viewport, const engine::Focus& focus) {
    auto view = focus.Shown();
    if (!view) return;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    engine::RectF ring = Grow(view->ring, kRingGap);
    // Measured outwards from the control, this dark frame covers 14 to 17, the gold one 6 to 14,
    // and the last dark one 6 to 9, on top of the gold.
    Frame(renderer, viewport, Grow(ring, kRingWidth), kEdgeWidth, kDark);
    Frame(renderer, viewport, ring, kRingWidth, kGold);
    Frame(renderer, viewport, ring, kEdgeWidth, kDark);
    if (view->crosshair) {
        Cross(renderer, viewport, *view->crosshair, 6.0f, kDark);
        Cross(renderer, viewport, *view->crosshair, 3.0f, kGold);
    }
}

}  // namespace desktop
