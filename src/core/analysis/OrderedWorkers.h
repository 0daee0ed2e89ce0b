// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

// A pool of worker threads whose results come back to the owning thread in
// the order the jobs were submitted. The owner submits jobs, then takes their
// results one by one; a worker may ask the owner to run a function for it
// (RunOnOwner), which the owner does while it waits, so that whatever must
// happen on the owner's thread can still be asked for mid-job.
//
// The state shared between the threads is this object's queue of jobs, its
// finished results, and the owner's task queue, all under one mutex. Threads
// are woken only when there is work for them: a worker when a job is queued
// while it idles, the owner when a batch of results is ready in order (or
// every job it waits for has finished, or a result has waited 10 ms), so
// that a run of many small jobs does not pay for a hand-over between threads
// per job.
//
// A thread the system cannot start (a memory or process limit) is not
// fatal: the pool works with those that did start. `Thread` is std::thread
// but for tests of that failure.
template <class Result, class Thread = std::thread>
class OrderedWorkers {
public:
    // A job gets the number (0 .. threads-1) of the worker that runs it, so it
    // can use state of that worker's own.
    using Job = std::function<Result(int worker)>;

    // Starts up to `threads` workers; `batch`: how many results in order
    // wake the owner at once. When the system refuses a thread, the pool
    // keeps those started before it (see Threads and StartFailure) and
    // scales the batch to them; when it refuses the first, the constructor
    // throws that std::system_error.
    explicit OrderedWorkers(int threads, std::size_t batch = 1) : batch_(std::max<std::size_t>(batch, 1)) {
        threads_.reserve(static_cast<std::size_t>(std::max(threads, 0)));
        try {
            for (int worker = 0; worker < threads; ++worker) {
                threads_.emplace_back([this, worker] { WorkerLoop(worker); });
            }
        } catch (const std::system_error& error) {
            if (threads_.empty()) throw;
            startFailure_ = error.code().message();
            // The batch keeps its share of the workers that run.
            batch_ = std::max<std::size_t>(batch_ * threads_.size() / static_cast<std::size_t>(threads), 1);
        }
    }

    // Drops the jobs not started yet, lets the running ones finish (serving
    // their requests to the owner) and joins the threads.
    ~OrderedWorkers() {
        std::unique_lock lock(mutex_);
        stopping_ = true;
        queued_.clear();
        wake_.notify_all();
        ownerWake_.wait(lock, [&] {
            RunOwnerTasks(lock);
            return exited_ == threads_.size();
        });
        lock.unlock();
        for (Thread& thread : threads_) thread.join();
    }

    OrderedWorkers(const OrderedWorkers&) = delete;
    OrderedWorkers& operator=(const OrderedWorkers&) = delete;

    // The workers running: jobs get worker numbers below it.
    int Threads() const { return static_cast<int>(threads_.size()); }
    // Why fewer threads than asked for run (the system's reason), or empty.
    const std::string& StartFailure() const { return startFailure_; }

    // Queues a job; its result is taken after those of the jobs before it.
    void Submit(Job job) {
        std::lock_guard lock(mutex_);
        const std::size_t sequence = submitted_++;
        slots_.emplace_back();
        queued_.push_back({sequence, std::move(job)});
        if (idle_ > 0) wake_.notify_one();
    }

    // Jobs submitted whose results have not been taken.
    std::size_t Pending() const {
        std::lock_guard lock(mutex_);
        return slots_.size();
    }

    // The result of the oldest job not taken yet, waiting for it and running
    // the workers' requests meanwhile. Rethrows what the job threw.
    Result TakeNext() {
        std::unique_lock lock(mutex_);
        if (!slots_.front().done) {
            // Woken for a batch; between batches the owner looks every
            // kLongestWait, and takes a result that waited that long without
            // a batch (a long text after it), so progress never lags more.
            ownerWaiting_ = true;
            bool frontWasReady = false;
            for (;;) {
                RunOwnerTasks(lock);
                const std::size_t ready = ReadyInOrder();
                if (ready >= std::min(batch_, slots_.size()) || (ready > 0 && frontWasReady)) break;
                frontWasReady = ready > 0;
                ownerWake_.wait_for(lock, kLongestWait);
            }
            ownerWaiting_ = false;
        }
        Slot slot = std::move(slots_.front());
        slots_.pop_front();
        ++taken_;
        lock.unlock();
        if (slot.failure) std::rethrow_exception(slot.failure);
        return std::move(*slot.result);
    }

    // Called from a job: runs `task` on the owner's thread and returns its
    // result (or throws what it threw).
    template <class Task>
    auto RunOnOwner(Task task) -> decltype(task()) {
        using Value = decltype(task());
        std::packaged_task<Value()> packaged(std::move(task));
        std::future<Value> future = packaged.get_future();
        {
            std::lock_guard lock(mutex_);
            ownerTasks_.emplace_back([&packaged] { packaged(); });
            ownerWake_.notify_all();
        }
        return future.get();
    }

private:
    struct Slot {
        std::optional<Result> result;
        std::exception_ptr failure;
        bool done = false;
    };
    struct Queued {
        std::size_t sequence;
        Job job;
    };

    void WorkerLoop(int worker) {
        std::unique_lock lock(mutex_);
        for (;;) {
            ++idle_;
            wake_.wait(lock, [&] { return stopping_ || !queued_.empty(); });
            --idle_;
            if (queued_.empty()) break;
            Queued next = std::move(queued_.front());
            queued_.pop_front();
            lock.unlock();
            std::optional<Result> result;
            std::exception_ptr failure;
            try {
                result.emplace(next.job(worker));
            } catch (...) {
                failure = std::current_exception();
            }
            lock.lock();
            Slot& slot = slots_[next.sequence - taken_];
            slot.result = std::move(result);
            slot.failure = failure;
            slot.done = true;
            if (ownerWaiting_ && ReadyInOrder() >= std::min(batch_, slots_.size())) ownerWake_.notify_all();
        }
        ++exited_;
        ownerWake_.notify_all();
    }

    // The results ready at the front, in order (at most a batch is counted).
    std::size_t ReadyInOrder() const {
        std::size_t ready = 0;
        while (ready < slots_.size() && ready < batch_ && slots_[ready].done) ++ready;
        return ready;
    }

    // Runs the queued owner tasks with the lock released.
    void RunOwnerTasks(std::unique_lock<std::mutex>& lock) {
        while (!ownerTasks_.empty()) {
            std::function<void()> task = std::move(ownerTasks_.front());
            ownerTasks_.pop_front();
            lock.unlock();
            task();
            lock.lock();
        }
    }

    static constexpr std::chrono::milliseconds kLongestWait{10};

    mutable std::mutex mutex_;
    std::condition_variable wake_;       // workers: a job was queued, or stop
    std::condition_variable ownerWake_;  // owner: a job finished, a task was asked, a worker left
    std::deque<Queued> queued_;
    std::deque<Slot> slots_;  // one per job not taken yet, in submission order
    std::deque<std::function<void()>> ownerTasks_;
    std::size_t submitted_ = 0;
    std::size_t taken_ = 0;
    std::size_t exited_ = 0;
    std::size_t idle_ = 0;  // workers waiting for a job
    std::size_t batch_;
    bool ownerWaiting_ = false;
    bool stopping_ = false;
    std::string startFailure_;
    std::vector<Thread> threads_;
};
