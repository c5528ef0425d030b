// The page's sound before its device opens: the loops and volumes asked for meanwhile reach the
// device as they stand when it comes, one-off sounds from before are not played, and afterwards
// every call goes straight through.
#include "web/late_audio.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::SoundGroup;

// Writes down every call, one line each.
class RecordingDevice final : public engine::AudioBackend {
public:
    // Keeps a reference, so the vector must outlive the device; the tests declare it before the
    // LateAudio that owns the device.
    explicit RecordingDevice(std::vector<std::string>& calls) : calls_(calls) {}
    void Play(const void* source, const std::string& clip, SoundGroup group, bool loop,
              float volume) override {
        // The group is written as its number, music as 0 and effects as 1. Cutting the volume to
        // four characters leaves two decimals: 0.8f becomes "0.800000" and then "0.80".
        calls_.push_back("play " + Name(source) + " " + clip + " " + std::to_string(static_cast<int>(group)) +
                         (loop ? " loop " : " once ") + std::to_string(volume).substr(0, 4));
    }
    void Pause(const void* source) override { calls_.push_back("pause " + Name(source)); }
    void Resume(const void* source) override { calls_.push_back("resume " + Name(source)); }
    void Stop(const void* source) override { calls_.push_back("stop " + Name(source)); }
    void SetGroupVolumeDb(SoundGroup group, float decibels) override {
        // The cast drops any fraction, so the cases use whole decibels.
        calls_.push_back("volume " + std::to_string(static_cast<int>(group)) + " " +
                         std::to_string(static_cast<int>(decibels)));
    }

private:
    // A source is an opaque pointer to the backend interface. These tests always pass one of the
    // character arrays below, which is why the cast back to text is valid; any other address would
    // break it.
    static std::string Name(const void* source) { return std::string(static_cast<const char*>(source)); }
    std::vector<std::string>& calls_;
};

const char kMusic[] = "music";
const char kFire[] = "fire";
const char kClick[] = "click";

// One scenario: the calls made before a device exists, and the exact lines the device must then
// record, in order. An empty list means that attaching makes no call at all.
struct Case {
    const char* name;
    void (*before)(web::LateAudio&);
    std::vector<std::string> handedOver;
};

// Each case gets a fresh LateAudio and a fresh record, so nothing carries over from one case to
// the next.
TEST(LateAudio, TheDeviceGetsWhatStandsWhenItOpens) {
    const std::vector<Case> cases = {
        {"the menu's music and the volumes, latest volume of each group",
         [](web::LateAudio& a) {
             // Music's -6 is replaced by the later -12, so one line per group comes out. The
             // volumes are expected before the loop, although Play was called between them.
             a.SetGroupVolumeDb(SoundGroup::music, -6);
             a.Play(kMusic, "Sounds/music", SoundGroup::music, true, 0.8f);
             a.SetGroupVolumeDb(SoundGroup::effects, -3);
             a.SetGroupVolumeDb(SoundGroup::music, -12);
         },
         {"volume 0 -12", "volume 1 -3", "play music Sounds/music 0 loop 0.80"}},
        {"a one-off sound from before is not played",
         [](web::LateAudio& a) { a.Play(kClick, "Sounds/click", SoundGroup::effects, false, 1.0f); },
         {}},
        {"a paused loop comes paused, a resumed one playing",
         [](web::LateAudio& a) {
             // The music is still paused at attach, so it is expected as a play followed at once
             // by a pause. The fire was paused and resumed, which leaves a plain play with no
             // trace of either call.
             a.Play(kMusic, "Sounds/music", SoundGroup::music, true, 1.0f);
             a.Play(kFire, "Sounds/fire", SoundGroup::effects, true, 0.5f);
             a.Pause(kMusic);
             a.Pause(kFire);
             a.Resume(kFire);
         },
         {"play music Sounds/music 0 loop 1.00", "pause music", "play fire Sounds/fire 1 loop 0.50"}},
        {"a stopped loop is gone, and a source's new sound replaces its loop",
         [](web::LateAudio& a) {
             a.Play(kMusic, "Sounds/music", SoundGroup::music, true, 1.0f);
             a.Stop(kMusic);
             a.Play(kFire, "Sounds/fire", SoundGroup::effects, true, 1.0f);
             // The one-off takes over the source, so the earlier fire loop must not come back at
             // attach; being a one-off, it isn't handed over either.
             a.Play(kFire, "Sounds/crackle", SoundGroup::effects, false, 1.0f);
         },
         {}},
        {"pausing or stopping a source that plays nothing is harmless",
         [](web::LateAudio& a) {
             a.Pause(kClick);
             a.Resume(kClick);
             a.Stop(kClick);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the LateAudio so that it is destroyed after it, since the attached
        // device writes here.
        std::vector<std::string> calls;
        web::LateAudio audio;
        c.before(audio);
        EXPECT_FALSE(audio.Attached());
        audio.Attach(std::make_unique<RecordingDevice>(calls));
        EXPECT_TRUE(audio.Attached());
        EXPECT_EQ(calls, c.handedOver);
    }
}

TEST(LateAudio, OnceOpenEveryCallGoesStraightToTheDeviceAndNothingIsHandedOverAgain) {
    std::vector<std::string> calls;
    web::LateAudio audio;
    audio.Play(kMusic, "Sounds/music", SoundGroup::music, true, 1.0f);
    audio.Attach(std::make_unique<RecordingDevice>(calls));
    // Attach has just recorded the music loop being handed over. Clearing that line leaves only
    // later calls, so a second handover would show up as an extra entry in the final comparison.
    calls.clear();
    // A one-off sound is dropped before the device opens, but now it must reach the device.
    audio.Play(kClick, "Sounds/click", SoundGroup::effects, false, 1.0f);
    audio.Pause(kMusic);
    audio.Resume(kMusic);
    audio.SetGroupVolumeDb(SoundGroup::effects, -20);
    audio.Stop(kMusic);
    EXPECT_EQ(calls, (std::vector<std::string>{"play click Sounds/click 1 once 1.00", "pause music",
                                               "resume music", "volume 1 -20", "stop music"}));
}

}  // namespace
