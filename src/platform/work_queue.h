#pragma once

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <functional>
#include <list>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

// Jobs done away from the frames on a few worker threads, their results handed back to the
// thread that takes them (the main thread) in the order they were finished.
//
// A job is taken from the queue front to back, by whichever worker is free. Stopping (the
// destructor) forgets the queued jobs, lets the running ones finish, joins the workers and
// drops the results nobody took. With no threads a job is done at once on the thread that
// queues it, inside Change or Push; a queue made `Elsewhere` does none itself (see HandOut).
template <class Job, class Result>
class WorkQueue {
public:
    using Work = std::function<Result(const Job&)>;
    struct Hooks {
        // At the start of each worker thread, before its first job.
        std::function<void()> threadStarts;
        // On the worker's thread after each result, outside the lock: e.g. to wake a sleeping
        // main loop. Not called for a job done on the queueing thread.
        std::function<void()> finished;
    };
    // Which jobs are queued (front first), which are being done and which results wait.
    using Queued = std::deque<Job>;
    using Running = std::list<Job>;

    WorkQueue(int threads, Work work, Hooks hooks = {}) : work_(std::move(work)), hooks_(std::move(hooks)) {
        for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { Serve(); });
    }
    // A queue whose jobs are done by workers that share no memory with this program (a web
    // page's): nothing is done on the queueing thread. The owner hands jobs out with HandOut and
    // brings their results back with Deliver, both on its own thread.
    struct Elsewhere {};
    explicit WorkQueue(Elsewhere) : elsewhere_(true) {}
    ~WorkQueue() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            queued_.clear();
        }
        wake_.notify_all();
        for (auto& t : threads_) t.join();
    }
    WorkQueue(const WorkQueue&) = delete;
    WorkQueue& operator=(const WorkQueue&) = delete;

    void Push(Job job) {
        Change([&](Queued& queued, const Running&, const std::vector<Result>&) {
            queued.push_back(std::move(job));
        });
    }

    // Calls `change(queued, running, results)` under the lock: it may add, merge or remove
    // queued jobs, looking at the running ones and the results not taken yet (to ask for a job
    // only once). Workers are woken for what it added.
    template <class F>
    void Change(F&& change) {
        std::unique_lock lock(mutex_);
        const std::size_t before = queued_.size();
        change(queued_, running_, const_cast<const std::vector<Result>&>(results_));
        const std::size_t after = queued_.size();
        if (after < before && Idle()) idle_.notify_all();
        if (after <= before) return;
        if (threads_.empty()) {
            if (!elsewhere_) DoQueuedHere(lock);
            return;
        }
        lock.unlock();
        if (after - before == 1)
            wake_.notify_one();
        else
            wake_.notify_all();
    }

    // The results finished since the last call, in the order they were finished.
    std::vector<Result> Take() {
        std::lock_guard lock(mutex_);
        std::vector<Result> out;
        out.swap(results_);
        return out;
    }
    // True while a job is queued or being done, or a result waits to be taken.
    bool Busy() const {
        std::lock_guard lock(mutex_);
        return !Idle() || !results_.empty();
    }
    // Blocks until no job is queued or being done; at once for a queue served elsewhere, whose
    // results come back only when its owner returns to its event loop.
    void WaitUntilIdle() {
        if (elsewhere_) return;
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return Idle(); });
    }
    bool Threaded() const { return !threads_.empty(); }

    // Elsewhere: moves queued jobs, front first, to the running ones while fewer than `most` run,
    // and returns them to be sent out.
    std::vector<Job> HandOut(std::size_t most) {
        std::lock_guard lock(mutex_);
        std::vector<Job> out;
        while (!queued_.empty() && running_.size() < most) {
            out.push_back(queued_.front());
            running_.push_back(std::move(queued_.front()));
            queued_.pop_front();
        }
        return out;
    }
    // Elsewhere: the result of the running job that `is` picks out; false, and the result dropped,
    // when none is (never handed out, or answered already).
    template <class Is>
    bool Deliver(Is&& is, Result result) {
        std::lock_guard lock(mutex_);
        auto job = std::find_if(running_.begin(), running_.end(), is);
        if (job == running_.end()) return false;
        running_.erase(job);
        results_.push_back(std::move(result));
        if (Idle()) idle_.notify_all();
        return true;
    }

private:
    bool Idle() const { return queued_.empty() && running_.empty(); }

    // Moves the front job to the running ones, does it without the lock and keeps its result.
    void DoFront(std::unique_lock<std::mutex>& lock) {
        auto job = running_.insert(running_.end(), std::move(queued_.front()));
        queued_.pop_front();
        lock.unlock();
        Result result = work_(*job);
        lock.lock();
        running_.erase(job);
        results_.push_back(std::move(result));
        if (Idle()) idle_.notify_all();
    }

    void DoQueuedHere(std::unique_lock<std::mutex>& lock) {
        while (!queued_.empty()) DoFront(lock);
    }

    void Serve() {
        if (hooks_.threadStarts) hooks_.threadStarts();
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
            if (stopping_) return;
            DoFront(lock);
            if (hooks_.finished) {
                lock.unlock();
                hooks_.finished();
                lock.lock();
            }
        }
    }

    const Work work_;
    const Hooks hooks_;
    const bool elsewhere_ = false;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    Queued queued_;
    Running running_;
    std::vector<Result> results_;
    bool stopping_ = false;
    // Last: the workers start once everything they use exists, and are joined before it goes.
    std::vector<std::thread> threads_;
};

}  // namespace engine
