#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

namespace desktop {

// Says when the devices in a folder (the input devices) may have changed, and wakes nobody while
// they do not: a thread sleeps on the folder's change notifications. A device node appears before
// the system has finished setting it up (its permissions, its announcement to listeners), so each
// change is reported again after each of the follow-up delays.
class DeviceFolderWatch {
public:
    using Delays = std::vector<std::chrono::milliseconds>;
    static Delays DefaultFollowUps() { return {std::chrono::seconds(1), std::chrono::seconds(4)}; }

    // `changed` runs on the watch's own thread. A folder that cannot be watched (none, or no
    // notifications on this system) is watched by nobody: Watching() says so.
    DeviceFolderWatch(const std::filesystem::path& folder, std::function<void()> changed,
                      Delays followUps = DefaultFollowUps());
    ~DeviceFolderWatch();
    DeviceFolderWatch(const DeviceFolderWatch&) = delete;
    DeviceFolderWatch& operator=(const DeviceFolderWatch&) = delete;

    bool Watching() const { return thread_.joinable(); }

private:
    void Run();

    std::function<void()> changed_;
    Delays followUps_;
    int notifications_ = -1;
    int stop_ = -1;
    std::thread thread_;
};

}  // namespace desktop
