/*
 * Watches a folder through inotify on a thread of its own and calls a callback when entries
 * change, then again after each of a list of delays. The constructor starts the thread only once
 * all descriptors are ready. Run sleeps in poll until a change, a due follow-up or the stop
 * signal. The callback runs on the watching thread, so whatever it touches must allow for that.
 */
#include "desktop/device_watch.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>

namespace desktop {

namespace {

using Clock = std::chrono::steady_clock;

void CloseIfOpen(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

}  // namespace

DeviceFolderWatch::DeviceFolderWatch(const std::filesystem::path& folder, std::function<void()> changed,
                                     Delays followUps)
    : changed_(std::move(changed)), followUps_(std::move(followUps)) {
    // Run looks only at the front of its list, so the delays must be in ascending order.
    std::sort(followUps_.begin(), followUps_.end());
    notifications_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    stop_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    constexpr std::uint32_t kDeviceChanges = IN_CREATE | IN_DELETE | IN_ATTRIB | IN_MOVED_TO | IN_MOVED_FROM;
    if (notifications_ < 0 || stop_ < 0 ||
        inotify_add_watch(notifications_, folder.c_str(), kDeviceChanges) < 0) {
        // Without a thread the object stays usable but never calls back.
        CloseIfOpen(notifications_);
        CloseIfOpen(stop_);
        return;
    }
    thread_ = std::thread([this] { Run(); });
}

DeviceFolderWatch::~DeviceFolderWatch() {
    if (thread_.joinable()) {
        // An eventfd takes an 8-byte integer; the write makes it readable and so wakes a poll that
        // has no timeout.
        std::uint64_t one = 1;
        (void)!write(stop_, &one, sizeof one);
        // Waits for a callback in progress, and must come before the descriptors close because Run
        // still uses them. The watch therefore can't be destroyed from its own callback.
        thread_.join();
    }
    CloseIfOpen(notifications_);
    CloseIfOpen(stop_);
}

void DeviceFolderWatch::Run() {
    std::vector<Clock::time_point> followUps;  // when to report again, soonest first
    for (;;) {
        int timeout = -1;
        if (!followUps.empty()) {
            // Rounded up, since 0.4 ms cut to 0 would make the loop spin until the time came. An
            // overdue time becomes 0, as a negative timeout would wait without end.
            auto left = std::chrono::ceil<std::chrono::milliseconds>(followUps.front() - Clock::now());
            timeout = static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
        }
        std::array<pollfd, 2> fds{pollfd{notifications_, POLLIN, 0}, pollfd{stop_, POLLIN, 0}};
        int ready = poll(fds.data(), fds.size(), timeout);
        // After an interrupting signal both revents are still 0, so the loop only checks the
        // follow-ups and polls again.
        if (ready < 0 && errno != EINTR) return;
        if (fds[1].revents != 0) return;
        bool report = false;
        if (fds[0].revents & POLLIN) {
            alignas(inotify_event) std::array<char, 4096> events;
            // Empties the queue, or poll would return at once again; the events' contents aren't
            // used.
            while (read(notifications_, events.data(), events.size()) > 0) {
            }
            report = true;
            // A burst of changes (a pad brings several nodes) shares one set of follow-ups.
            auto now = Clock::now();
            followUps.clear();
            for (auto delay : followUps_) followUps.push_back(now + delay);
        }
        // Follow-ups that are due together lead to a single call.
        while (!followUps.empty() && followUps.front() <= Clock::now()) {
            followUps.erase(followUps.begin());
            report = true;
        }
        if (report) changed_();
    }
}

}  // namespace desktop
