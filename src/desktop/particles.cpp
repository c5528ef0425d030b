/*
 * Computes an effect's particles from scratch for any age, keeping no state between frames.
 * ParticlesAt gives each index its own random sequence and passes it to the function for the
 * effect's kind, which appends one particle or none. Each function must draw its random numbers in
 * the same order at every age, since a particle's path stays continuous only if the same draws
 * come back each frame.
 */
#include "desktop/particles.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace desktop {

namespace {

using Kind = engine::ParticleEffect::Kind;

constexpr float kPi = 3.14159265358979f;
constexpr std::string_view kConfettiSprite = "Sprites/Effects/confetti_piece";
constexpr std::string_view kEmberSprite = "Sprites/Effects/ember";
constexpr std::string_view kSparkleSprite = "Sprites/Effects/sparkle";

// Confetti mixes the effect's own colour with the bay's festive colours.
constexpr std::array<engine::Color, 5> kConfettiColours{{
    {0.95f, 0.76f, 0.19f, 1.0f},  // gold
    {0.75f, 0.22f, 0.17f, 1.0f},  // red
    {0.11f, 0.44f, 0.54f, 1.0f},  // sea
    {1.0f, 1.0f, 1.0f, 1.0f},     // white
    {0.30f, 0.69f, 0.31f, 1.0f},  // green
}};

// A small counter-based generator: the i-th value of a seed, the same on every machine.
class Dice {
public:
    // The added 1 makes seed 0 with index 0 start at 1: the shifts and xors in Next would turn a
    // zero state into zero forever.
    Dice(std::uint32_t seed, int index)
        : state_(seed * 0x9E3779B9u + static_cast<std::uint32_t>(index) * 0x85EBCA6Bu + 1u) {}
    float Next() {  // [0, 1)
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        std::uint32_t h = state_ * 0x2C1B3C6Du;
        h ^= h >> 15;
        // The top 24 bits fit a float exactly, so the largest result is 16777215 / 16777216, still
        // below 1.
        return static_cast<float>(h >> 8) / 16777216.0f;
    }
    float Between(float lo, float hi) { return lo + (hi - lo) * Next(); }

private:
    std::uint32_t state_;
};

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// How far along its own life a particle is, from 0 to 1; negative before it is born.
float LifeFraction(const ParticleSettings& s, double age, float lifetime, float birth) {
    // Adding the lifetime before fmod keeps the looping value from going negative, as births lie
    // within one lifetime. With age 0.5, lifetime 2 and birth 1.5, a loop gives 1.0 / 2 = 0.5,
    // already mid-life, while a single run gives -0.5, not yet born.
    double t = age - birth;
    if (s.loop) t = std::fmod(age + lifetime - birth, lifetime);
    return static_cast<float>(t / lifetime);
}

void Confetti(const ParticleSettings& s, double age, engine::Vec2 area, Dice& dice, int i,
              std::vector<Particle>& out) {
    float startX = dice.Between(0.0f, area.x);
    // Pieces start above the top edge, by 5% to 45% of the area's height, and fall into view.
    float startY = -dice.Between(0.05f, 0.45f) * area.y;
    float lifetime = s.loop ? dice.Between(2.2f, 3.6f) : std::max(s.duration, 0.5f);
    // A piece covers 0.75 to 1.25 area heights in 85% of its life. For a height of 1000, a
    // lifetime of 2 and a factor of 1, that is about 588 per second, or 1176 over the whole life.
    float speed = area.y * dice.Between(0.75f, 1.25f) / (lifetime * 0.85f);
    float sway = dice.Between(18.0f, 60.0f);
    float swayRate = dice.Between(1.5f, 3.5f);
    float spin = dice.Between(-360.0f, 360.0f);
    float phase = dice.Between(0.0f, 2.0f * kPi);
    float birth = s.loop ? dice.Between(0.0f, lifetime) : 0.0f;
    float f = LifeFraction(s, age, lifetime, birth);
    if (f < 0.0f || f > 1.0f) return;
    float t = f * lifetime;
    // Every third piece takes the effect's colour and the rest go by index: 1 is red, 2 is sea, 3
    // is the effect's, 4 is green and 5 is gold.
    engine::Color c =
        (i % 3 == 0) ? s.color : kConfettiColours[static_cast<std::size_t>(i) % kConfettiColours.size()];
    // Fade out over the last fifth of the effect.
    c.a *= s.color.a * Clamp01((1.0f - f) * 5.0f);
    // Scales the strip's height between 3.75, seen edge on, and the full 15.
    float flutter = std::abs(std::cos(t * swayRate * 2.0f + phase));  // the strip turns over as it falls
    out.push_back({{startX + sway * std::sin(t * swayRate + phase), startY + speed * t},
                   {30.0f, 15.0f * (0.25f + 0.75f * flutter)},
                   spin * t + phase * 57.0f,
                   c});
}

void Embers(const ParticleSettings& s, double age, engine::Vec2 area, Dice& dice,
            std::vector<Particle>& out) {
    float lifetime = dice.Between(1.2f, 2.2f);
    // A single run spreads births so that each ember finishes before the effect ends: duration 3
    // and lifetime 2 give births from 0 to 1. If the duration is shorter than the lifetime, births
    // fall within the first 0.01 seconds and ParticlesAt cuts the embers off.
    float birth = dice.Between(0.0f, s.loop ? lifetime : std::max(s.duration - lifetime, 0.01f));
    float f = LifeFraction(s, age, lifetime, birth);
    if (f < 0.0f || f > 1.0f) return;
    float x = dice.Between(0.1f, 0.9f) * area.x;
    float rise = area.y * dice.Between(0.55f, 1.0f);
    float wobble = dice.Between(6.0f, 22.0f);
    float phase = dice.Between(0.0f, 2.0f * kPi);
    float size = dice.Between(16.0f, 40.0f) * (1.0f - 0.5f * f);
    // The ember's own picture is orange already: the effect's colour only warms its hot core.
    engine::Color c{(1.0f + s.color.r) * 0.5f, (1.0f + s.color.g) * 0.5f, (1.0f + s.color.b) * 0.5f,
                    s.color.a};
    float flicker = 0.75f + 0.25f * std::sin(f * 19.0f + phase);
    // The sine is zero at both ends of life, so embers fade in and out and a looping one jumps
    // back to the bottom unseen.
    c.a *= std::sin(kPi * f) * flicker;
    out.push_back({{x + wobble * std::sin(f * 6.0f + phase), area.y - rise * f}, {size, size}, 0.0f, c});
}

void Sparkle(const ParticleSettings& s, double age, engine::Vec2 area, Dice& dice,
             std::vector<Particle>& out) {
    float lifetime = dice.Between(0.5f, 0.9f);
    float birth = dice.Between(0.0f, s.loop ? lifetime : std::max(s.duration - lifetime, 0.01f));
    float f = LifeFraction(s, age, lifetime, birth);
    if (f < 0.0f || f > 1.0f) return;
    float grow = std::sin(kPi * f);
    float size = dice.Between(24.0f, 56.0f) * grow;
    engine::Color c = s.color;
    c.a *= Clamp01(grow * 1.5f);
    // Braced initialisers run left to right, so x is always drawn before y. A looping sparkle
    // returns to the same spot in each life because its draws repeat.
    out.push_back({{dice.Between(0.0f, area.x), dice.Between(0.0f, area.y)}, {size, size}, 90.0f * f, c});
}

void Burst(const ParticleSettings& s, double age, engine::Vec2 area, Dice& dice, std::vector<Particle>& out) {
    float lifetime = s.loop ? 1.0f : std::max(s.duration, 0.2f);
    float birth = s.loop ? dice.Between(0.0f, lifetime) : 0.0f;
    float f = LifeFraction(s, age, lifetime, birth);
    if (f < 0.0f || f > 1.0f) return;
    float angle = dice.Between(0.0f, 2.0f * kPi);
    // Reach follows the longer side, so particles can leave the area across the shorter one: in
    // 400 by 200 they travel 90 to 200 from the centre, with the top edge only 100 away.
    float reach = 0.5f * std::max(area.x, area.y) * dice.Between(0.45f, 1.0f);
    // Fast at first, then slowing: at half its life a particle has covered 0.75 of its reach.
    float eased = 1.0f - (1.0f - f) * (1.0f - f);
    float size = dice.Between(16.0f, 36.0f) * (1.0f - 0.6f * f);
    engine::Color c = s.color;
    c.a *= 1.0f - f;
    out.push_back(
        {{area.x * 0.5f + std::cos(angle) * reach * eased, area.y * 0.5f + std::sin(angle) * reach * eased},
         {size, size},
         360.0f * f,
         c});
}

}  // namespace

std::vector<Particle> ParticlesAt(const ParticleSettings& s, double age, engine::Vec2 area,
                                  std::uint32_t seed) {
    std::vector<Particle> out;
    if (age < 0.0 || (!s.loop && age >= s.duration)) return out;
    // A negative count becomes 0 here, before the cast to size_t below could turn it into a huge
    // reservation.
    int count = std::clamp(s.count, 0, 2000);
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // A fresh generator for each index keeps a particle's path independent of the count and of
        // its neighbours' draws.
        Dice dice(seed, i);
        switch (s.kind) {
            case Kind::confetti:
                Confetti(s, age, area, dice, i, out);
                break;
            case Kind::embers:
                Embers(s, age, area, dice, out);
                break;
            case Kind::sparkle:
                Sparkle(s, age, area, dice, out);
                break;
            case Kind::burst:
                Burst(s, age, area, dice, out);
                break;
        }
    }
    return out;
}

std::string_view ParticleSprite(engine::ParticleEffect::Kind kind) {
    switch (kind) {
        case Kind::confetti:
            return kConfettiSprite;
        case Kind::embers:
            return kEmberSprite;
        case Kind::sparkle:
        case Kind::burst:
            return kSparkleSprite;
    }
    return kSparkleSprite;
}

bool ParticlesGlow(engine::ParticleEffect::Kind kind) { return kind == Kind::sparkle || kind == Kind::burst; }

std::uint32_t ParticleSeed(std::string_view text, int playCount) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    // Reading bytes as unsigned keeps the seed the same where plain char is signed and where it is
    // not.
    for (unsigned char ch : text) {
        h ^= ch;
        h *= 16777619u;
    }
    // The multiplier is odd, so different play counts of one text always give different seeds; a
    // count of 0 leaves the text's hash as it is.
    return h ^ (static_cast<std::uint32_t>(playCount) * 0x27D4EB2Du);
}

}  // namespace desktop
