#pragma once

#include <any>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/element.h"
#include "platform/focus.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/sequence.h"
#include "platform/services.h"
#include "platform/store.h"

namespace engine {

class ComponentRegistry;
struct SourceFile;

// Everything the engine needs from the outside world, real or fake.
struct Services {
    std::unique_ptr<ProgressStore> store;
    std::unique_ptr<Clock> clock;
    std::unique_ptr<Random> random;
    std::unique_ptr<Log> log;
    std::unique_ptr<AudioBackend> audio;          // may stay empty: silent
    std::unique_ptr<UrlOpener> urls;              // may stay empty: logged only
    std::unique_ptr<ScreenCapture> capture;       // may stay empty: logged only
    std::unique_ptr<RewardedVideoService> video;  // may stay empty: unsupported
    std::unique_ptr<PicturePreparer> pictures;    // may stay empty: nothing prepared ahead
    std::string systemLanguage = "en";            // ISO 639 code of the device language
    std::string culture = "C";                    // date-text culture
};

// One running game: its screens, services, timed sequences and application-wide state. Nothing
// in the engine or the game is global, so tests can run many applications in one process.
class Application {
public:
    Application(const ComponentRegistry& registry, std::filesystem::path contentRoot, Services services);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // --- services ---
    ProgressStore& GetStore() { return *services_.store; }
    Clock& GetClock() { return watchedClock_; }
    Random& GetRandom() { return *services_.random; }
    Log& GetLog() { return *services_.log; }
    Resources& GetResources() { return resources_; }
    AudioMixer& GetMixer() { return mixer_; }
    AudioBackend* GetAudio() { return services_.audio.get(); }
    Input& GetInput() { return input_; }
    Focus& GetFocus() { return focus_; }
    const Focus& GetFocus() const { return focus_; }
    Scheduler& GetScheduler() { return scheduler_; }
    RewardedVideoService* GetVideo() { return services_.video.get(); }
    const DateText& GetDates() const { return dateText_; }
    const std::string& SystemLanguage() const { return services_.systemLanguage; }
    void OpenUrl(const std::string& url);
    // Captures the current picture of the screen to a PNG file; false when no capture exists.
    bool CaptureScreen(const std::filesystem::path& file);
    Vec2 ScreenPixelSize() const;
    Services& GetServices() { return services_; }

    // --- screens ---
    // The screens found under content/Scenes, by index.
    const std::vector<std::string>& ScreenNames() const { return screenNames_; }
    // What kept a screen file from being used (not readable, not well-formed, an unknown name,
    // an index out of turn), each with its file and line; empty when every screen is usable.
    const std::vector<std::string>& ContentProblems() const { return contentProblems_; }
    // Takes effect between frames: at the start of the next Frame.
    void LoadScreen(int index);
    int ActiveScreenIndex() const { return activeScreen_; }
    const std::string& ActiveScreenName() const;
    bool ScreenLoadPending() const { return pendingScreen_ >= 0; }
    // How many screen loads have taken effect since the start.
    std::uint64_t ScreenLoadCount() const { return screenLoads_; }
    // A load of this screen is coming (at the end of a fade): names the pictures it shows at
    // its start, and those of the templates it will instantiate, to the front end, which makes
    // them ready meanwhile. Builds a trial copy only; nothing runs. Skipped without a preparer.
    void PrepareScreen(int index, const std::vector<std::string>& templates = {});
    // Names the pictures a hidden element and its subtree will show, before showing it.
    void PreparePictures(const Element& element);

    // --- frame loop ---
    // One frame of `dt` seconds of game time: a pending screen load, input, first-frame steps,
    // per-frame steps, then timed sequences, then deferred destruction.
    void Frame(double dt);
    float DeltaTime() const { return deltaTime_; }
    // When the game next needs a frame, in game time from now, as of the end of the last frame:
    // 0 while anything moves or input, a screen load or a first-frame step waits; the end of the
    // earliest sequence wait or of a component's own count; nothing when all is still.
    std::optional<GameMicros> NextFrameDue() const;
    // Called by a component during its frame step: it needs another frame within `seconds` of
    // game time (0: the next one), e.g. while it animates or counts down by DeltaTime.
    void RequestFrameWithin(double seconds);
    // True when the last frame read the wall clock: what it showed may change at the clock's
    // next tick (a countdown), see Clock::SecondsToNextTick.
    bool LastFrameReadClock() const { return watchedClock_.WasRead(); }
    GameMicros GameTime() const { return scheduler_.Now(); }
    std::uint64_t FrameCount() const { return frameCount_; }
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    // --- tree ---
    const std::vector<std::unique_ptr<Element>>& ScreenRoots() const { return screenRoots_; }
    const std::vector<std::unique_ptr<Element>>& PersistentRoots() const { return persistentRoots_; }
    // Calls `visit` on every element of the persistent set, then of the screen, in tree order.
    // Returning false from `visit` skips that element's children.
    void VisitAll(const std::function<bool(Element&)>& visit) const;
    // Keeps a root element of the screen alive across screen loads.
    void KeepAcrossScreens(Element& root);
    // Destroys an element and its subtree: it leaves the tree now, its components' destruction
    // steps run and its sequences end; the memory is released at the end of the frame.
    void Destroy(Element& element);
    // Builds a template instance under `parent`, keeping the template's own local placement.
    Element* Instantiate(const Template& tmpl, Element& parent);
    Element* InstantiatePath(std::string_view templatePath, Element& parent);
    // Loads and checks an object template; null (and logged) when malformed, null without a log
    // line when there is no such file (see TemplateExists). The parsed template is kept while the
    // screen that loaded it is on, and on into the next screen when PrepareScreen named it for
    // that one; then it goes, so that a session of many levels does not keep every level's file.
    // Whoever holds the pointer keeps the template alive.
    std::shared_ptr<const Template> LoadTemplate(std::string_view path);
    bool TemplateExists(std::string_view path) const;

    // --- finding (shown elements only, persistent set first, then tree order) ---
    template <class T>
    T* FindObjectOfType() const;
    template <class T>
    std::vector<T*> FindObjectsOfType() const;
    Element* FindWithTag(std::string_view tag) const;
    // The sound source on the element with the tag, or null.
    AudioSource* FindSound(std::string_view tag) const;
    Element* FindPath(std::string_view path) const;  // "Canvas/Game Panel" from a screen root
    // The start of `path` that names several siblings without a "#N" (see Element::FindPath).
    std::string AmbiguousStart(std::string_view path, std::size_t& count) const;

    // --- application-wide state of the game (one value per type, created on first use) ---
    template <class T>
    T& State();

    // --- engine internals ---
    void QueueFirstFrame(Component* component) { startQueue_.push_back(component); }
    void ForgetComponent(Component* component);
    const ComponentRegistry& Registry() const { return registry_; }

private:
    void DiscoverScreens();
    void ReportContentProblem(const std::string& problem);
    void RunDestructionSteps(Element& element);
    void ApplyPendingScreenLoad();
    void UnloadScreen();
    void RunFirstFrameSteps();
    void RunUpdates();
    void ReleaseGraveyard();

    // Forwards to the service clock and notes that a frame read it.
    class WatchedClock final : public Clock {
    public:
        explicit WatchedClock(Clock* clock) : clock_(clock) {}
        UtcTime UtcNow() const override {
            read_ = true;
            return clock_->UtcNow();
        }
        LocalTime ToLocal(UtcTime t) const override { return clock_->ToLocal(t); }
        std::optional<double> SecondsToNextTick() const override { return clock_->SecondsToNextTick(); }
        bool WasRead() const { return read_; }
        void Forget() { read_ = false; }

    private:
        Clock* clock_;
        mutable bool read_ = false;
    };
    void CollectPictures(const Element& element, std::vector<PictureUse>& out) const;

    const ComponentRegistry& registry_;
    Services services_;
    WatchedClock watchedClock_;
    Resources resources_;
    AudioMixer mixer_;
    Input input_;
    Focus focus_;
    Scheduler scheduler_;
    DateText dateText_;
    std::vector<std::unique_ptr<Element>> persistentRoots_;
    std::vector<std::unique_ptr<Element>> screenRoots_;
    std::vector<std::unique_ptr<Element>> graveyard_;
    std::vector<Component*> startQueue_;
    std::vector<std::string> screenNames_;
    std::vector<std::shared_ptr<const SourceFile>> screenSources_;
    std::vector<std::string> contentProblems_;
    // Templates PrepareScreen loaded for the coming screen: kept across the unload before it.
    std::set<std::string, std::less<>> preparedTemplates_;
    std::unordered_map<std::type_index, std::any> state_;
    int activeScreen_ = -1;
    int pendingScreen_ = -1;
    float deltaTime_ = 0.0f;
    GameMicros time_ = 0;
    std::optional<GameMicros> requestedFrameAt_;
    std::uint64_t frameCount_ = 0;
    std::uint64_t screenLoads_ = 0;
    bool quitRequested_ = false;
};

template <class T>
T* Application::FindObjectOfType() const {
    T* found = nullptr;
    VisitAll([&](Element& e) {
        if (found || !e.ActiveSelf()) return false;
        if (auto* t = e.GetComponent<T>()) found = t;
        return found == nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> Application::FindObjectsOfType() const {
    std::vector<T*> out;
    VisitAll([&](Element& e) {
        if (!e.ActiveSelf()) return false;
        for (T* t : e.GetComponents<T>()) out.push_back(t);
        return true;
    });
    return out;
}

template <class T>
T& Application::State() {
    auto it = state_.find(typeid(T));
    if (it == state_.end()) it = state_.emplace(typeid(T), std::make_shared<T>()).first;
    return *std::any_cast<std::shared_ptr<T>&>(it->second);
}

}  // namespace engine
