/*
 * Reads keyframed clips from XML and plays them on an element, one clip at a time. ParseClip
 * accepts a track only with its keys in time order, and Sample depends on that order to find the
 * pair of keys around a moment. Play sets the element to the clip's first moment and asks for a
 * frame; Update then moves the time on, applies the tracks and asks for the next frame until the
 * clip's length is reached. Without those requests the application could find nothing due and stop
 * drawing.
 */
#include "platform/animation.h"

#include <algorithm>
#include <pugixml.hpp>
#include <sstream>

#include "platform/application.h"
#include "platform/loader.h"

namespace engine {

float Clip::Track::Sample(float t) const {
    if (keys.empty()) return 0.0f;
    // Outside its keys a track holds its first or last value, so a track may start late or end
    // early within the clip.
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        // The first key not yet passed closes the interval that holds t; the key before it opens
        // the interval.
        if (t > keys[i].time) continue;
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        // Visibility does not blend: the earlier key's value holds until t has passed the next
        // key.
        if (property == Property::childActive) return a.value;
        float span = b.time - a.time;
        float k = span > 0.0f ? (t - a.time) / span : 1.0f;
        // Between key 10 at time 1 and key 20 at time 3, t = 1.5 gives k = 0.5 / 2 = 0.25 and the
        // value 12.5.
        return a.value + (b.value - a.value) * k;
    }
    return keys.back().value;
}

Clip ParseClip(const std::string& text, const std::string& resourceName) {
    auto source = ParseSourceText(text, resourceName);
    // Does not return, as it throws; the Clip return type lets the checks below be written as a
    // return statement.
    auto fail = [&](const pugi::xml_node& n, const std::string& m) -> Clip {
        throw ContentError(resourceName + ":" + std::to_string(source->LineOf(n)) + ": " + m);
    };
    auto root = source->doc.document_element();
    if (std::string_view(root.name()) != "clip") return fail(root, "a clip file starts with <clip>");
    Clip clip;
    clip.name = root.attribute("name").as_string();
    clip.length = root.attribute("length").as_float();
    clip.hideAtEnd = root.attribute("hideAtEnd").as_bool();
    if (clip.name.empty()) return fail(root, "a clip needs a name");
    static const std::map<std::string, Clip::Property, std::less<>> properties = {
        {"alpha", Clip::Property::alpha},       {"scale", Clip::Property::scale},
        {"scaleX", Clip::Property::scaleX},     {"scaleY", Clip::Property::scaleY},
        {"rotation", Clip::Property::rotation}, {"offsetX", Clip::Property::offsetX},
        {"offsetY", Clip::Property::offsetY},   {"childActive", Clip::Property::childActive}};
    for (auto t : root.children("track")) {
        Clip::Track track;
        auto it = properties.find(std::string_view(t.attribute("property").as_string()));
        if (it == properties.end())
            return fail(t,
                        "unknown track property '" + std::string(t.attribute("property").as_string()) + "'");
        track.property = it->second;
        if (track.property == Clip::Property::childActive) {
            // Presence is tested because a missing attribute reads as 0, which is also the index
            // of the first child. The keys' t and v are tested for the same reason.
            if (!t.attribute("child")) return fail(t, "a childActive track names its child");
            track.child = t.attribute("child").as_int();
        }
        for (auto k : t.children("key")) {
            if (!k.attribute("t") || !k.attribute("v")) return fail(k, "a key has t and v");
            track.keys.push_back({k.attribute("t").as_float(), k.attribute("v").as_float()});
        }
        if (track.keys.empty()) return fail(t, "a track has keys");
        // Two keys at one time are accepted, which makes a sudden jump. This check comes after the
        // one for an empty track because back() below needs a key.
        if (!std::is_sorted(track.keys.begin(), track.keys.end(),
                            [](const Clip::Key& a, const Clip::Key& b) { return a.time < b.time; }))
            return fail(t, "keys go in time order");
        // The clip lasts at least until its latest key: a stated length of 0.5 with a last key at
        // 0.8 becomes 0.8. A clip without a length is as long as its keys.
        clip.length = std::max(clip.length, track.keys.back().time);
        clip.tracks.push_back(std::move(track));
    }
    // The loop over "track" children passes over other tags without a word, so a misspelt tag is
    // caught here.
    for (auto c : root.children())
        if (c.type() == pugi::node_element && std::string_view(c.name()) != "track")
            return fail(c, "unknown tag <" + std::string(c.name()) + "> in a clip");
    return clip;
}

void Animation::Awake() {
    clips_.clear();
    for (auto& name : clips.names) {
        // Clips that could not be loaded are left out, and asking for one later ends in the logged
        // no-op of Play.
        const Clip* clip = App().GetResources().LoadClip(name);
        if (clip) clips_.push_back(clip);
    }
    if (!playOnAwake.empty()) Play(playOnAwake);
}

const Clip* Animation::FindClip(std::string_view clip) const {
    // Awake clips are matched by the name inside the clip; before that, the designer's list of
    // names is what is compared.
    for (auto* c : clips_)
        if (c->name == clip) return c;
    // Not yet awake: clips load on first use.
    if (!awoken)
        for (auto& name : clips.names)
            if (name == clip) return GetElement().App().GetResources().LoadClip(name);
    return nullptr;
}

bool Animation::HasClip(std::string_view clip) const { return FindClip(clip) != nullptr; }

void Animation::Play(std::string_view clip) {
    const Clip* c = FindClip(clip);
    if (!c) {
        App().GetLog().Error("No animation clip '" + std::string(clip) + "' on " + GetElement().Path());
        return;
    }
    // Counts starts, not completed runs, so restarting a clip that is still playing adds one.
    auto it = playCounts_.find(clip);
    if (it == playCounts_.end())
        playCounts_.emplace(std::string(clip), 1);
    else
        ++it->second;
    // Replaces a clip that is still running, without its end step: a clip cut short this way does
    // not hide the element.
    playing_ = c;
    time_ = 0.0;
    Apply(*c, 0.0f);
    App().RequestFrameWithin(0.0);
}

void Animation::Update() {
    if (!playing_) return;
    time_ += App().DeltaTime();
    const Clip* clip = playing_;
    // Time is cut at the clip's length, so the last step lands on the final values even when a
    // long frame overshoots. At length 1.0 and time 1.3 the tracks are sampled at 1.0.
    float t = static_cast<float>(std::min<double>(time_, clip->length));
    Apply(*clip, t);
    if (time_ >= clip->length) {
        // Cleared before the element is hidden, so the animation no longer counts as playing by
        // then; the local pointer still gives the clip's settings.
        playing_ = nullptr;
        if (clip->hideAtEnd) GetElement().SetActive(false);
    } else {
        App().RequestFrameWithin(0.0);
    }
}

void Animation::Apply(const Clip& clip, float t) {
    Element& e = GetElement();
    for (const auto& track : clip.tracks) {
        float v = track.Sample(t);
        switch (track.property) {
            case Clip::Property::alpha:
                e.alpha = v;
                break;
            case Clip::Property::scale:
                // Tracks apply in file order, so a later scaleX or scaleY track overrides one axis
                // of this.
                e.scale = {v, v};
                break;
            case Clip::Property::scaleX:
                e.scale.x = v;
                break;
            case Clip::Property::scaleY:
                e.scale.y = v;
                break;
            case Clip::Property::rotation:
                e.rotation = v;
                break;
            case Clip::Property::offsetX:
                e.offset.x = v;
                break;
            case Clip::Property::offsetY:
                e.offset.y = v;
                break;
            case Clip::Property::childActive:
                // A track for a child the element does not have is passed over.
                if (Element* c = e.Child(static_cast<std::size_t>(track.child))) c->SetActive(v >= 0.5f);
                break;
        }
    }
}

int Animation::PlayCount(std::string_view clip) const {
    auto it = playCounts_.find(clip);
    return it == playCounts_.end() ? 0 : it->second;
}

int Animation::TotalPlays() const {
    int n = 0;
    for (auto& [k, v] : playCounts_) n += v;
    return n;
}

void PlayClip(Element* element, std::string_view clip) {
    if (!element) return;
    if (auto* a = element->GetComponent<Animation>()) {
        a->Play(clip);
        return;
    }
    // Reached when the element has no Animation at all; with one, Play logs an unknown clip
    // itself.
    element->App().GetLog().Error("No animation clip '" + std::string(clip) + "' on " + element->Path());
}

int ClipPlayCount(const Element* element, std::string_view clip) {
    if (!element) return 0;
    auto* a = element->GetComponent<Animation>();
    return a ? a->PlayCount(clip) : 0;
}

}  // namespace engine
