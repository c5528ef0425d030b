#pragma once

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Opens a web page in the system's browser.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void Open(const std::string& url) = 0;
};

// Records the pages asked for; tests read them.
class RecordingUrlOpener final : public UrlOpener {
public:
    void Open(const std::string& url) override { opened.push_back(url); }
    std::vector<std::string> opened;
};

// Writes the current picture of the screen to a PNG file.
class ScreenCapture {
public:
    virtual ~ScreenCapture() = default;
    virtual bool Capture(const std::filesystem::path& file) = 0;
    virtual int WidthPixels() const = 0;
    virtual int HeightPixels() const = 0;
};

// A picture a screen shows and the size of its element in the reference space.
struct PictureUse {
    std::string path;
    float width = 0.0f;
    float height = 0.0f;
    bool preserveAspect = false;
};

// Gets pictures ready before they are shown: the window build rasterises them on worker threads
// during the fade that precedes a screen. Without one (headless) nothing is prepared.
class Resources;
class PicturePreparer {
public:
    virtual ~PicturePreparer() = default;
    virtual void Prepare(Resources& resources, const std::vector<PictureUse>& pictures) = 0;
};

enum class VideoResult { failed = 0, skipped = 1, finished = 2 };

// Hears the rewarded-video service's notices, on the main thread between frames.
class RewardedVideoListener {
public:
    virtual ~RewardedVideoListener() = default;
    virtual void OnVideoReady(const std::string& placement) = 0;
    virtual void OnVideoError(const std::string& message) = 0;
    virtual void OnVideoStarted(const std::string& placement) = 0;
    virtual void OnVideoFinished(const std::string& placement, VideoResult result) = 0;
};

// The listeners of a video service and the notices queued for them. Notices wait until Deliver,
// which the application calls between frames; a listener may remove itself while it hears one.
class VideoNoticeBoard {
public:
    void AddListener(RewardedVideoListener* listener);
    void RemoveListener(RewardedVideoListener* listener);
    std::size_t ListenerCount() const { return listeners_.size(); }
    void QueueReady(const std::string& placement) { notices_.push_back({Notice::ready, placement}); }
    void QueueStarted(const std::string& placement) { notices_.push_back({Notice::started, placement}); }
    void QueueFinished(const std::string& placement, VideoResult result) {
        notices_.push_back({Notice::finished, placement, result});
    }
    void Deliver();
    bool HasNotices() const { return !notices_.empty(); }

private:
    struct Notice {
        enum Kind { ready, started, finished } kind;
        std::string placement;
        VideoResult result = VideoResult::failed;
    };
    std::vector<RewardedVideoListener*> listeners_;
    std::deque<Notice> notices_;
};

// A rewarded-video service: shows a video for a placement and tells every listener how it went.
class RewardedVideoService {
public:
    virtual ~RewardedVideoService() = default;
    virtual bool IsSupported() const = 0;
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool IsReady(const std::string& placement) const = 0;
    virtual void AddListener(RewardedVideoListener* listener) = 0;
    virtual void RemoveListener(RewardedVideoListener* listener) = 0;
    virtual void Show(const std::string& placement) = 0;
    // Hands queued notices to the listeners; the application calls it between frames.
    virtual void DeliverNotices() = 0;
    // True while notices wait for the next frame to deliver them.
    virtual bool HasNotices() const = 0;
};

// A service whose videos end as a test or a scenario says: the next Show ends with `nextResult`.
// Notices queue up and reach every listener on the next DeliverNotices.
class ScriptedVideoService final : public RewardedVideoService {
public:
    bool IsSupported() const override { return supported; }
    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsReady(const std::string& placement) const override;
    void AddListener(RewardedVideoListener* listener) override;
    void RemoveListener(RewardedVideoListener* listener) override;
    void Show(const std::string& placement) override;
    void DeliverNotices() override;
    bool HasNotices() const override { return board_.HasNotices(); }
    // Queues a ready notice for the placement, as a service does when a new video has loaded.
    void AnnounceReady(const std::string& placement);

    bool supported = true;
    bool ready = true;
    VideoResult nextResult = VideoResult::finished;
    std::string initializedWith;
    int shows = 0;
    std::size_t ListenerCount() const { return board_.ListenerCount(); }

private:
    VideoNoticeBoard board_;
};

}  // namespace engine
