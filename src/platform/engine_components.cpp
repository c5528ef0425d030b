/*
 * Gives the engine's component types, their settable fields and several enums the text names they
 * go by in a ComponentRegistry. One function makes all the entries in a single pass: enum value
 * names first, then a chain per component that pairs a field's name with a pointer to its member.
 * It creates no components and keeps no state of its own, so a lookup by these names has to wait
 * until it has run on that registry.
 */
#include "platform/engine_components.h"

#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/focus.h"
#include "platform/registry.h"
#include "platform/ui.h"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& r) {
    // Each pair ties a name to an enumerator by hand, so a new enumerator has no name until it is
    // added here too.
    r.Enum<Text::Align>(
        "Text.Align",
        {{"left", Text::Align::left}, {"center", Text::Align::center}, {"right", Text::Align::right}});
    r.Enum<Text::VAlign>(
        "Text.VAlign",
        {{"top", Text::VAlign::top}, {"middle", Text::VAlign::middle}, {"bottom", Text::VAlign::bottom}});
    r.Enum<Layout::Direction>("Layout.Direction", {{"vertical", Layout::Direction::vertical},
                                                   {"horizontal", Layout::Direction::horizontal}});
    r.Enum<SoundGroup>("SoundGroup", {{"music", SoundGroup::music}, {"effects", SoundGroup::effects}});
    r.Enum<ParticleEffect::Kind>("ParticleEffect.Kind", {{"confetti", ParticleEffect::Kind::confetti},
                                                         {"embers", ParticleEffect::Kind::embers},
                                                         {"sparkle", ParticleEffect::Kind::sparkle},
                                                         {"burst", ParticleEffect::Kind::burst}});

    // The strings are independent of the C++ identifiers: a member can be renamed by updating its
    // pointer alone, while changing the string breaks content that uses the old name.
    r.Add<Canvas>("Canvas").Field("background", &Canvas::background);
    // An Image with raycastTarget set catches a press even without a handler; PressTarget then
    // climbs to the nearest ancestor that has one.
    r.Add<Image>("Image")
        .Field("sprite", &Image::sprite)
        .Field("color", &Image::color)
        .Field("raycastTarget", &Image::raycastTarget)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("cornerRadius", &Image::cornerRadius);
    r.Add<Text>("Text")
        .Field("text", &Text::text)
        .Field("size", &Text::size)
        .Field("color", &Text::color)
        .Field("align", &Text::align)
        .Field("valign", &Text::valign)
        .Field("wrap", &Text::wrap)
        .Field("bold", &Text::bold)
        .Field("outline", &Text::outline);
    r.Add<Button>("Button").Field("interactable", &Button::interactable).Field("onClick", &Button::onClick);
    r.Add<Toggle>("Toggle")
        .Field("isOn", &Toggle::isOn)
        .Field("interactable", &Toggle::interactable)
        .Field("graphic", &Toggle::graphic)
        .Field("onValueChanged", &Toggle::onValueChanged);
    // Focus steps a slider by a tenth of the span from minValue to maxValue: with 0 to 10 and
    // value 4, Right taps at 0.5 of the width.
    r.Add<Slider>("Slider")
        .Field("value", &Slider::value)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("interactable", &Slider::interactable)
        .Field("fill", &Slider::fill)
        .Field("handle", &Slider::handle)
        .Field("onValueChanged", &Slider::onValueChanged);
    r.Add<InputBlockingGroup>("InputBlockingGroup").Field("takesPresses", &InputBlockingGroup::takesPresses);
    // It has no fields because Backspace looks only for its presence on an element that would take
    // a press.
    r.Add<BackControl>("BackControl");
    // Focus compares this with digit keys 1 to 4, so the default 0 answers to no key.
    r.Add<NumberKey>("NumberKey").Field("number", &NumberKey::number);
    r.Add<CrosshairArea>("CrosshairArea").Field("step", &CrosshairArea::step);
    r.Add<Layout>("Layout")
        .Field("direction", &Layout::direction)
        .Field("spacing", &Layout::spacing)
        .Field("padding", &Layout::padding)
        .Field("center", &Layout::center);
    r.Add<StandIn>("StandIn").Field("target", &StandIn::target).Field("standIn", &StandIn::standIn);
    r.Add<Spinner>("Spinner").Field("degreesPerSecond", &Spinner::degreesPerSecond);
    r.Add<Animation>("Animation")
        .Field("clips", &Animation::clips)
        .Field("playOnAwake", &Animation::playOnAwake);
    r.Add<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("group", &AudioSource::group)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("volume", &AudioSource::volume);
    r.Add<ParticleEffect>("ParticleEffect")
        .Field("kind", &ParticleEffect::kind)
        .Field("duration", &ParticleEffect::duration)
        .Field("loop", &ParticleEffect::loop)
        .Field("count", &ParticleEffect::count)
        .Field("color", &ParticleEffect::color);
}

}  // namespace engine
