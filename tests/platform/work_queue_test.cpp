// The worker threads behind pictures and labels: every job done once by as many threads as asked
// for, results in the order they finished, nothing queued done after the stop, nothing left over.
#include "platform/work_queue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace engine {
namespace {

// Holds the jobs that reach it until it is opened: what runs, and in which order, is then up to
// the test, not to the scheduler.
class Gate {
public:
    void Open() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        changed_.notify_all();
    }
    // Counts the job in, then waits for the gate.
    void Pass() {
        std::unique_lock lock(mutex_);
        ++waiting_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
    }
    void WaitForWaiting(int count) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return waiting_ >= count; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    int waiting_ = 0;
};

// A result that counts how many of its kind are alive, to see what the queue leaves behind.
struct Tracked {
    explicit Tracked(int v, std::atomic<int>& alive) : value(v), counter(std::make_shared<Counter>(alive)) {}
    struct Counter {
        explicit Counter(std::atomic<int>& a) : alive(a) { ++alive; }
        ~Counter() { --alive; }
        std::atomic<int>& alive;
    };
    int value;
    std::shared_ptr<Counter> counter;
};

TEST(WorkQueue, EveryJobIsDoneOnceByAsManyThreadsAsAskedFor) {
    for (int threads : {1, 3}) {
        SCOPED_TRACE(threads);
        Gate gate;
        std::mutex seenMutex;
        std::set<std::thread::id> workers;
        std::atomic<int> started = 0;
        WorkQueue<int, int> queue(threads,
                                  [&](const int& job) {
                                      gate.Pass();
                                      std::lock_guard lock(seenMutex);
                                      workers.insert(std::this_thread::get_id());
                                      return job * 10;
                                  },
                                  {[&] { ++started; }, {}});
        for (int job = 0; job < 40; ++job) queue.Push(job);
        // As many jobs run side by side as there are threads.
        gate.WaitForWaiting(threads);
        EXPECT_TRUE(queue.Busy());
        gate.Open();
        queue.WaitUntilIdle();
        std::vector<int> results = queue.Take();
        std::sort(results.begin(), results.end());
        std::vector<int> expected;
        for (int job = 0; job < 40; ++job) expected.push_back(job * 10);
        EXPECT_EQ(results, expected);
        EXPECT_EQ(started, threads);
        EXPECT_LE(workers.size(), static_cast<std::size_t>(threads));
        EXPECT_EQ(workers.count(std::this_thread::get_id()), 0u);
        EXPECT_FALSE(queue.Busy()) << "nothing queued, running or waiting to be taken";
        EXPECT_TRUE(queue.Take().empty()) << "a result is handed over once";
    }
}

// One thread: jobs are done front to back and handed over in that order, each result followed by
// the finished notice on the worker's thread.
TEST(WorkQueue, OneThreadDoesTheJobsInTheirOrderAndSaysWhenEachIsDone) {
    Gate gate;
    std::atomic<int> notices = 0;
    std::thread::id noticed;
    WorkQueue<int, int> queue(1,
                              [&](const int& job) {
                                  if (job == 0) gate.Pass();
                                  return job;
                              },
                              {{}, [&] {
                                   noticed = std::this_thread::get_id();
                                   ++notices;
                               }});
    for (int job = 0; job < 6; ++job) queue.Push(job);
    gate.WaitForWaiting(1);
    gate.Open();
    queue.WaitUntilIdle();
    EXPECT_EQ(queue.Take(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // The last notice may come just after the idle wait ends.
    while (notices < 6) std::this_thread::yield();
    EXPECT_EQ(notices, 6);
    EXPECT_NE(noticed, std::this_thread::get_id());
}

TEST(WorkQueue, WithoutThreadsAJobIsDoneAtOnceOnTheQueueingThread) {
    std::thread::id doneOn;
    int notices = 0;
    WorkQueue<int, int> queue(0,
                              [&](const int& job) {
                                  doneOn = std::this_thread::get_id();
                                  return job + 1;
                              },
                              {{}, [&] { ++notices; }});
    queue.Push(41);
    EXPECT_EQ(doneOn, std::this_thread::get_id());
    EXPECT_TRUE(queue.Busy()) << "its result waits to be taken";
    EXPECT_EQ(queue.Take(), std::vector<int>{42});
    EXPECT_FALSE(queue.Threaded());
    EXPECT_EQ(notices, 0);
}

// Served elsewhere (a web page's workers): pushing does nothing here; jobs go out front first, no
// more than the room given, and only an answer to a job that is out counts, once.
TEST(WorkQueue, AQueueServedElsewhereHandsOutWithinItsRoomAndTakesEachAnswerOnce) {
    WorkQueue<int, int> queue(WorkQueue<int, int>::Elsewhere{});
    for (int job : {1, 2, 3}) queue.Push(job);
    EXPECT_TRUE(queue.Busy());
    queue.WaitUntilIdle();  // returns: the answers only come between the owner's frames
    EXPECT_EQ(queue.HandOut(2), (std::vector<int>{1, 2}));
    EXPECT_TRUE(queue.HandOut(2).empty()) << "past its room";
    auto is = [](int job) { return [job](const int& j) { return j == job; }; };
    EXPECT_FALSE(queue.Deliver(is(3), 30)) << "an answer to a job not handed out";
    EXPECT_TRUE(queue.Deliver(is(2), 20));
    EXPECT_FALSE(queue.Deliver(is(2), 21)) << "a second answer";
    EXPECT_EQ(queue.HandOut(2), std::vector<int>{3});
    EXPECT_TRUE(queue.Deliver(is(1), 10));
    EXPECT_TRUE(queue.Deliver(is(3), 30));
    EXPECT_EQ(queue.Take(), (std::vector<int>{20, 10, 30}));
    EXPECT_FALSE(queue.Busy());
    EXPECT_FALSE(queue.Threaded());
}

// Asking only once: a change sees the running jobs and the results not taken, and may merge into
// or remove queued jobs; removing the last queued job ends an idle wait.
TEST(WorkQueue, AChangeSeesWhatRunsAndWaitsAndMayRemoveQueuedJobs) {
    Gate gate;
    WorkQueue<int, int> queue(1, [&](const int& job) {
        if (job == 1) gate.Pass();
        return job;
    });
    queue.Push(1);
    gate.WaitForWaiting(1);
    for (int job : {2, 3, 1}) queue.Push(job);
    bool sawRunning = false;
    queue.Change([&](auto& queued, const auto& running, const auto& results) {
        sawRunning = running.size() == 1 && running.front() == 1 && results.empty();
        EXPECT_EQ(std::vector<int>(queued.begin(), queued.end()), (std::vector<int>{2, 3, 1}));
        queued.erase(std::remove(queued.begin(), queued.end(), 1), queued.end());
    });
    EXPECT_TRUE(sawRunning);
    auto waiting = std::async(std::launch::async, [&] { queue.WaitUntilIdle(); });
    queue.Change([](auto& queued, const auto&, const auto&) { queued.clear(); });
    gate.Open();
    waiting.get();
    EXPECT_EQ(queue.Take(), std::vector<int>{1});
}

// The stop lets a running job finish, does none of the queued ones and drops every result not
// taken. The queued jobs are seen to go (their last owner is the queue) before the running one
// may end, so the worker cannot reach another job first.
TEST(WorkQueue, TheStopFinishesTheRunningJobAndLeavesNothingBehind) {
    using Job = std::shared_ptr<int>;
    std::atomic<int> alive = 0;
    std::atomic<int> done = 0;
    Gate gate;
    auto queue = std::make_unique<WorkQueue<Job, Tracked>>(1, [&](const Job& job) {
        if (*job == 0) gate.Pass();
        ++done;
        return Tracked(*job, alive);
    });
    std::weak_ptr<int> last;
    for (int job = 0; job < 5; ++job) {
        Job j = std::make_shared<int>(job);
        last = j;
        queue->Push(std::move(j));
    }
    gate.WaitForWaiting(1);
    std::thread stopping([&] { queue.reset(); });
    while (!last.expired()) std::this_thread::yield();
    gate.Open();
    stopping.join();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(alive, 0);
}

}  // namespace
}  // namespace engine
