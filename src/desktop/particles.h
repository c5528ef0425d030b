#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/audio.h"
#include "platform/geometry.h"

namespace desktop {

// One particle of an effect at one moment, in the effect element's own space (origin top left).
struct Particle {
    engine::Vec2 center;
    engine::Vec2 size;
    float rotation = 0.0f;  // degrees, clockwise
    engine::Color color;    // alpha included
};

// What an effect shows `age` seconds after it was played, inside an area of `area` reference
// pixels. The same inputs always give the same particles, so screenshots repeat exactly; `seed`
// tells apart effects that would otherwise move in step.
struct ParticleSettings {
    engine::ParticleEffect::Kind kind = engine::ParticleEffect::Kind::sparkle;
    int count = 40;
    float duration = 1.5f;
    bool loop = false;
    engine::Color color;
};
std::vector<Particle> ParticlesAt(const ParticleSettings& settings, double age, engine::Vec2 area,
                                  std::uint32_t seed);

// The picture each kind of particle is drawn with.
std::string_view ParticleSprite(engine::ParticleEffect::Kind kind);
// Glinting kinds (sparkles, bursts) add their light to what lies under them.
bool ParticlesGlow(engine::ParticleEffect::Kind kind);

// A stable seed from a text (the effect's element path) and how often it was played.
std::uint32_t ParticleSeed(std::string_view text, int playCount);

}  // namespace desktop
