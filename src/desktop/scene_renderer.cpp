#include "desktop/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>

#include "desktop/focus_overlay.h"
#include "desktop/particles.h"
#include "platform/application.h"
#include "platform/audio.h"
#include "platform/ui.h"

namespace desktop {

namespace {

constexpr float kInvisible = 0.002f;
// The most a picture may be larger than where it is drawn and still be shown unscaled, cut.
constexpr int kCutPixels = 2;

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Pictures and labels are made for the size they are seen at; growing elements (a pulse, a pop)
// get a sharper texture in steps of a quarter, shrinking ones reuse the texture of their rest size.
float DetailScale(const Affine& m) {
    float s = std::max(m.ScaleX(), m.ScaleY());
    return s;
}
float QuantisedGrowth(float scale, float rest) {
    float growth = rest > 0.0f ? scale / rest : 1.0f;
    if (growth <= 1.0f) return 1.0f;
    return std::ceil(growth * 4.0f - 0.01f) / 4.0f;
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, FontLibrary& fonts, PictureWorkers* workers,
                             std::function<void()> labelReady)
    : renderer_(renderer),
      ownWorkers_(workers ? nullptr : std::make_unique<PictureWorkers>(0, std::nullopt)),
      pictures_(renderer, workers ? *workers : *ownWorkers_),
      texts_(renderer, fonts, workers && workers->Threaded(), std::move(labelReady)) {
    UseSoftwareShortcuts(true);
}

void SceneRenderer::UseSoftwareShortcuts(bool on) {
    software_.reset();
    if (!on) return;
    // Only SDL's own software renderer, drawing into a window whose pixels have no alpha (the
    // window's surface is the one that renderer draws into).
    SDL_RendererInfo info;
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    if (!window || SDL_GetRendererInfo(renderer_, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) == 0)
        return;
    const SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface || surface->format->Amask != 0) return;
    software_ = std::make_unique<SoftwareShortcuts>(renderer_, window);
}

bool SceneRenderer::UploadFinishedPictures(engine::Log& log) {
    const int pictures = pictures_.UploadFinished(log);
    return pictures + texts_.UploadFinished() > 0;
}

void SceneRenderer::PreparePictures(engine::Application& app,
                                    const std::vector<engine::PictureUse>& pictures) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    pictures_.Prepare(app.GetResources(), pictures, Viewport::Fit(w, h).scale);
}

void SceneRenderer::DrawSettled(engine::Application& app) {
    Draw(app);
    // A drawing can ask for pictures that show others (a panel sized by its picture): a few rounds.
    for (int round = 0; round < 4 && PicturesPending(); ++round) {
        pictures_.Settle(app.GetLog());
        texts_.Settle();
        Draw(app);
    }
}

void SceneRenderer::ForgetTextures() {
    pictures_.Clear();
    texts_.Clear();
    if (software_) UseSoftwareShortcuts(true);  // a fresh one keeps no copy of them
}

void SceneRenderer::Draw(engine::Application& app) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    Viewport fitted = Viewport::Fit(w, h);
    // At a new size pictures and labels keep their old size, scaled, until the workers have made
    // the new one (without workers, labels are made again at once).
    if (fitted.outputWidth != viewport_.outputWidth || fitted.outputHeight != viewport_.outputHeight)
        texts_.NewScale();
    viewport_ = fitted;
    pictures_.UploadFinished(app.GetLog());
    texts_.UploadFinished();

    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, kLetterboxColor.r, kLetterboxColor.g, kLetterboxColor.b, 255);
    SDL_RenderClear(renderer_);
    clip_ = {viewport_.Left(), viewport_.Top(), viewport_.Width(), viewport_.Height()};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderFillRect(renderer_, &clip_);
    SDL_RenderSetClipRect(renderer_, &clip_);

    Affine base = Affine::Translate(viewport_.originX, viewport_.originY) *
                  Affine::Scale(viewport_.scale, viewport_.scale);
    const auto canvases = {&app.PersistentRoots(), &app.ScreenRoots()};
    // The labels this frame shows for the first time are rendered together, side by side, before
    // any of it is drawn (a panel opening with a page of text).
    if (texts_.Threaded()) {
        labelUses_.clear();
        for (const auto* roots : canvases)
            for (const auto& root : *roots)
                if (root->GetComponent<engine::Canvas>()) CollectLabels(*root, base, 1.0f, labelUses_);
        texts_.RenderNew(labelUses_);
    }
    for (const auto* roots : canvases)
        for (const auto& root : *roots)
            if (root->GetComponent<engine::Canvas>()) DrawElement(app, *root, base, 1.0f);
    DrawFocus(renderer_, viewport_, app.GetFocus());

    SDL_RenderSetClipRect(renderer_, nullptr);
    // A screen left behind keeps no textures: the window may sleep on the new one for long.
    if (app.ScreenLoadCount() != drawnScreenLoads_) {
        drawnScreenLoads_ = app.ScreenLoadCount();
        ForgetOtherScreens(app);
    }
    pictures_.EndFrame();
    texts_.EndFrame();
    if (software_) software_->EndFrame();
}

void SceneRenderer::ForgetOtherScreens(engine::Application& app) {
    // Everything the screen has stays, also hidden or faded out: it may show in a moment.
    std::set<std::string, std::less<>> pictures, labels;
    std::function<void(const engine::Element&)> collect = [&](const engine::Element& e) {
        if (e.IsDestroyed()) return;
        for (const auto& c : e.Components()) {
            if (auto* img = dynamic_cast<const engine::Image*>(c.get()); img && !img->sprite.Empty())
                pictures.insert(img->sprite.path);
            else if (auto* text = dynamic_cast<const engine::Text*>(c.get()))
                labels.insert(text->text);
            else if (auto* fx = dynamic_cast<const engine::ParticleEffect*>(c.get()))
                pictures.emplace(ParticleSprite(fx->kind));
        }
        for (std::size_t i = 0; i < e.ChildCount(); ++i) collect(*e.Child(i));
    };
    for (const auto* roots : {&app.PersistentRoots(), &app.ScreenRoots()})
        for (const auto& root : *roots) collect(*root);
    pictures_.ForgetAllBut(pictures);
    texts_.ForgetAllBut(labels);
}

std::optional<SceneRenderer::Placed> SceneRenderer::Place(const engine::Element& e, const Affine& parent,
                                                          float parentAlpha) {
    if (!e.ActiveSelf() || e.IsDestroyed()) return std::nullopt;
    float alpha = parentAlpha * std::clamp(e.alpha, 0.0f, 1.0f);
    if (alpha < kInvisible) return std::nullopt;
    engine::Vec2 size = e.Size();
    float x = (e.fillsParent ? 0.0f : e.rect.x) + e.offset.x;
    float y = (e.fillsParent ? 0.0f : e.rect.y) + e.offset.y;
    Affine local = Affine::Translate(x + size.x * 0.5f, y + size.y * 0.5f) * Affine::Rotate(e.rotation) *
                   Affine::Scale(e.scale.x, e.scale.y) * Affine::Translate(-size.x * 0.5f, -size.y * 0.5f);
    Affine m = parent * local;
    if (std::abs(m.Determinant()) < 1e-6f) return std::nullopt;  // squashed flat, e.g. halfway through a flip
    return Placed{m, size, alpha};
}

float SceneRenderer::DetailPixelScale(const Affine& m) const {
    return viewport_.scale * QuantisedGrowth(DetailScale(m), viewport_.scale);
}

void SceneRenderer::CollectLabels(const engine::Element& e, const Affine& parent, float parentAlpha,
                                  std::vector<TextCache::LabelUse>& uses) {
    std::optional<Placed> placed = Place(e, parent, parentAlpha);
    if (!placed) return;
    for (const auto& c : e.Components())
        if (auto* text = dynamic_cast<const engine::Text*>(c.get()); text && ShowsText(*text, placed->alpha))
            uses.push_back({text, placed->size.x, placed->size.y, DetailPixelScale(placed->m)});
    for (std::size_t i = 0; i < e.ChildCount(); ++i)
        CollectLabels(*e.Child(i), placed->m, placed->alpha, uses);
}

void SceneRenderer::DrawElement(engine::Application& app, const engine::Element& e, const Affine& parent,
                                float parentAlpha) {
    std::optional<Placed> placed = Place(e, parent, parentAlpha);
    if (!placed) return;
    const auto& [m, size, alpha] = *placed;

    for (const auto& c : e.Components()) {
        if (auto* canvas = dynamic_cast<const engine::Canvas*>(c.get())) {
            if (canvas->background.a > 0.0f) FillRect(m, {0, 0, size.x, size.y}, canvas->background, alpha);
        } else if (auto* img = dynamic_cast<const engine::Image*>(c.get())) {
            DrawImage(app, *img, m, size, alpha);
        } else if (auto* text = dynamic_cast<const engine::Text*>(c.get())) {
            DrawText(*text, m, size, alpha);
        }
    }
    for (std::size_t i = 0; i < e.ChildCount(); ++i) DrawElement(app, *e.Child(i), m, alpha);
    // Effects play over their element's own content and children.
    for (const auto& c : e.Components())
        if (auto* fx = dynamic_cast<const engine::ParticleEffect*>(c.get()); fx && fx->IsPlaying())
            DrawParticles(app, *fx, m, size, alpha);
}

void SceneRenderer::DrawImage(engine::Application& app, const engine::Image& img, const Affine& m,
                              engine::Vec2 size, float alpha) {
    float a = alpha * img.color.a;
    if (a < kInvisible || size.x <= 0.0f || size.y <= 0.0f) return;
    engine::Color tint{img.color.r, img.color.g, img.color.b, 1.0f};
    if (img.sprite.Empty()) {
        if (img.cornerRadius <= 0.0f) {
            FillRect(m, {0, 0, size.x, size.y}, tint, a);
            return;
        }
        float k = DetailPixelScale(m);
        TextureRef t = pictures_.RoundedRect(static_cast<int>(std::lround(size.x * k)),
                                             static_cast<int>(std::lround(size.y * k)),
                                             static_cast<int>(std::lround(img.cornerRadius * k)));
        DrawTexture(t, m, {0, 0, size.x, size.y}, tint, a);
        return;
    }
    engine::RectF box = FittedBox(
        size, img.preserveAspect,
        img.preserveAspect ? pictures_.IntrinsicSize(app.GetResources(), img.sprite.path) : std::nullopt);
    float k = DetailPixelScale(m);
    TextureRef t =
        pictures_.Picture(app.GetResources(), app.GetLog(), img.sprite.path,
                          static_cast<int>(std::lround(box.w * k)), static_cast<int>(std::lround(box.h * k)));
    DrawTexture(t, m, box, tint, a);
}

bool SceneRenderer::ShowsText(const engine::Text& text, float alpha) {
    return !text.text.empty() && alpha >= kInvisible;
}

void SceneRenderer::DrawText(const engine::Text& text, const Affine& m, engine::Vec2 size, float alpha) {
    if (!ShowsText(text, alpha)) return;
    TextBlock block = texts_.Get(text, size.x, size.y, DetailPixelScale(m));
    if (!block.texture) return;
    // A block made at another scale (standing in while the new one is made) is drawn scaled.
    float w = block.texture.width / block.pixelScale;
    float h = block.texture.height / block.pixelScale;
    float x = 0.0f, y = 0.0f;
    switch (text.align) {
        case engine::Text::Align::left:
            x = 0.0f;
            break;
        case engine::Text::Align::center:
            x = (size.x - w) * 0.5f;
            break;
        case engine::Text::Align::right:
            x = size.x - w;
            break;
    }
    switch (text.valign) {
        case engine::Text::VAlign::top:
            y = 0.0f;
            break;
        case engine::Text::VAlign::middle:
            y = (size.y - h) * 0.5f;
            break;
        case engine::Text::VAlign::bottom:
            y = size.y - h;
            break;
    }
    DrawTexture(block.texture, m, {x, y, w, h}, {1, 1, 1, 1}, alpha);
}

void SceneRenderer::DrawParticles(engine::Application& app, const engine::ParticleEffect& fx, const Affine& m,
                                  engine::Vec2 size, float alpha) {
    ParticleSettings settings{fx.kind, fx.count, fx.duration, fx.loop, fx.color};
    auto particles =
        ParticlesAt(settings, fx.Age(), size, ParticleSeed(fx.GetElement().Path(), fx.PlayCount()));
    std::string sprite(ParticleSprite(fx.kind));
    bool glow = ParticlesGlow(fx.kind);
    float k = DetailPixelScale(m);
    for (const auto& p : particles) {
        float a = alpha * p.color.a;
        if (a < kInvisible || p.size.x <= 0.0f || p.size.y <= 0.0f) continue;
        Affine pm = m * Affine::Translate(p.center.x, p.center.y) * Affine::Rotate(p.rotation) *
                    Affine::Translate(-p.size.x * 0.5f, -p.size.y * 0.5f);
        // Particles share one texture per kind and size step, so a swarm costs one rasterisation.
        int side = std::max(8, static_cast<int>(std::ceil(std::max(p.size.x, p.size.y) * k / 16.0f)) * 16);
        TextureRef t = pictures_.Picture(app.GetResources(), app.GetLog(), sprite, side, side);
        engine::Color tint{p.color.r, p.color.g, p.color.b, 1.0f};
        if (t)
            DrawTexture(t, pm, {0, 0, p.size.x, p.size.y}, tint, a, glow);
        else
            FillRect(pm, {0, 0, p.size.x, p.size.y}, tint, a);
    }
}

void SceneRenderer::FillRect(const Affine& m, engine::RectF r, engine::Color color, float alpha) {
    float a = alpha * color.a;
    if (a < kInvisible) return;
    SDL_Color c{Channel(color.r), Channel(color.g), Channel(color.b), Channel(a)};
    engine::Vec2 corners[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}),
                               m.Apply({r.x + r.w, r.y + r.h}), m.Apply({r.x, r.y + r.h})};
    bool axisAligned = std::abs(m.b) < 1e-5f && std::abs(m.c) < 1e-5f;
    if (axisAligned) {
        float x0 = std::min(corners[0].x, corners[2].x), x1 = std::max(corners[0].x, corners[2].x);
        float y0 = std::min(corners[0].y, corners[2].y), y1 = std::max(corners[0].y, corners[2].y);
        SDL_Rect rect{static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)), 0, 0};
        rect.w = static_cast<int>(std::lround(x1)) - rect.x;
        rect.h = static_cast<int>(std::lround(y1)) - rect.y;
        if (rect.w <= 0 || rect.h <= 0) return;
        if (software_ && c.a != 255) {
            software_->BlendFill(rect, c, clip_);
            return;
        }
        SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(renderer_, &rect);
        return;
    }
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {{corners[i].x, corners[i].y}, c, {0.0f, 0.0f}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

void SceneRenderer::DrawTexture(const TextureRef& t, const Affine& m, engine::RectF r, engine::Color tint,
                                float alpha, bool additive) {
    if (!t || r.w <= 0.0f || r.h <= 0.0f) return;
    // The rectangle's own map: the unit square onto the output.
    Affine q = m * Affine::Translate(r.x, r.y) * Affine::Scale(r.w, r.h);
    engine::Vec2 centre = q.Apply({0.5f, 0.5f});
    float w = q.ScaleX(), h = q.ScaleY();
    if (w < 0.5f || h < 0.5f) return;
    float angle = q.AngleDegrees();
    bool mirrored = q.Determinant() < 0.0f;
    SDL_SetTextureColorMod(t.texture, Channel(tint.r), Channel(tint.g), Channel(tint.b));
    SDL_SetTextureAlphaMod(t.texture, Channel(alpha));
    SDL_SetTextureBlendMode(t.texture, additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    if (std::abs(angle) < 0.01f && !mirrored) {
        // Upright: snap to whole pixels, and keep a texture made at this size exactly 1:1.
        SDL_Rect dst;
        if (std::abs(w - t.width) < 1.0f && std::abs(h - t.height) < 1.0f) {
            dst = {static_cast<int>(std::lround(centre.x - t.width * 0.5f)),
                   static_cast<int>(std::lround(centre.y - t.height * 0.5f)), t.width, t.height};
        } else {
            int x0 = static_cast<int>(std::lround(centre.x - w * 0.5f));
            int y0 = static_cast<int>(std::lround(centre.y - h * 0.5f));
            dst = {x0, y0, static_cast<int>(std::lround(centre.x + w * 0.5f)) - x0,
                   static_cast<int>(std::lround(centre.y + h * 0.5f)) - y0};
        }
        // A picture made to cover its box is often a pixel or two larger than it (the whole screen's
        // background among them): shown 1:1 with the excess cut off evenly, not scaled down, which
        // keeps it sharp and spares the software renderer a filtered scaling of it every frame.
        SDL_Rect src{0, 0, t.width, t.height};
        if (t.width >= dst.w && t.height >= dst.h && t.width - dst.w <= kCutPixels &&
            t.height - dst.h <= kCutPixels)
            src = {(t.width - dst.w) / 2, (t.height - dst.h) / 2, dst.w, dst.h};
        if (dst.w <= 0 || dst.h <= 0) return;
        if (software_)
            software_->Copy(t, src, dst, clip_);
        else
            SDL_RenderCopy(renderer_, t.texture, &src, &dst);
        return;
    }
    // On whole pixels, about the same centre: SDL's software renderer cuts a turned picture's
    // place and size down to whole pixels, which thins a small one (a confetti strip) by a pixel.
    const float wholeW = std::max(1.0f, std::round(w)), wholeH = std::max(1.0f, std::round(h));
    SDL_FRect dst{std::round(centre.x - wholeW * 0.5f), std::round(centre.y - wholeH * 0.5f), wholeW, wholeH};
    SDL_RenderCopyExF(renderer_, t.texture, nullptr, &dst, angle, nullptr,
                      mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
}

}  // namespace desktop
