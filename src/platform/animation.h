#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/element.h"
#include "platform/resources.h"

namespace engine {

// A keyframed clip from content/Animations: tracks on the element's visual state and on its
// children's visibility. Values between keys are interpolated linearly (visibility steps).
struct Clip {
    enum class Property { alpha, scale, scaleX, scaleY, rotation, offsetX, offsetY, childActive };
    struct Key {
        float time;
        float value;
    };
    struct Track {
        Property property;
        int child = -1;  // for childActive
        std::vector<Key> keys;
        float Sample(float t) const;
    };
    std::string name;
    float length = 0.0f;
    bool hideAtEnd = false;
    std::vector<Track> tracks;
};

// Parses a clip file's text; throws ContentError naming the file and line.
Clip ParseClip(const std::string& text, const std::string& resourceName);

// Plays the element's clips by name. A clip the element does not list is a logged no-op.
class Animation final : public Component {
public:
    void Awake() override;
    void Update() override;
    // Starts the clip from its beginning; the first keys apply at once.
    void Play(std::string_view clip);
    void Stop() { playing_ = nullptr; }
    bool IsPlaying() const { return playing_ != nullptr; }
    bool IsPlaying(std::string_view clip) const { return playing_ && playing_->name == clip; }
    bool HasClip(std::string_view clip) const;
    int PlayCount(std::string_view clip) const;
    int TotalPlays() const;

    // Designer-set: names of the clips this element has ("Dark Appearance").
    ClipNames clips;
    std::string playOnAwake;

private:
    void Apply(const Clip& clip, float t);
    const Clip* FindClip(std::string_view clip) const;

    std::vector<const Clip*> clips_;
    const Clip* playing_ = nullptr;
    double time_ = 0.0;
    std::map<std::string, int, std::less<>> playCounts_;
};

// Plays a clip on an element: logs and does nothing when it has no such clip.
void PlayClip(Element* element, std::string_view clip);
// How often a clip was played on an element (0 without an Animation).
int ClipPlayCount(const Element* element, std::string_view clip);

}  // namespace engine
