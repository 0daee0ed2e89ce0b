// SPDX-License-Identifier: MIT
// The worker pool: results in submission order whatever the jobs' durations,
// requests run on the owner's thread, failures handed back, early shutdown.
#include "analysis/OrderedWorkers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <system_error>

namespace {

TEST(OrderedWorkers, ResultsComeInSubmissionOrder) {
    // One result at a time, and in batches larger than what is left at the end.
    for (const std::size_t batch : {std::size_t{1}, std::size_t{16}}) {
        OrderedWorkers<int> workers(4, batch);
        for (int job = 0; job < 40; ++job) {
            workers.Submit([job](int) {
                // Early jobs take longest, so later ones finish first.
                std::this_thread::sleep_for(std::chrono::microseconds((40 - job) * 50));
                return job;
            });
        }
        EXPECT_EQ(workers.Pending(), 40u);
        for (int job = 0; job < 40; ++job) ASSERT_EQ(workers.TakeNext(), job);
        EXPECT_EQ(workers.Pending(), 0u);
    }
}

// A result ready before a batch is comes out while a long job after it still
// runs: progress does not wait for the long job.
TEST(OrderedWorkers, AReadyResultDoesNotWaitForABatchBehindALongJob) {
    std::promise<void> firstTaken;
    std::shared_future<void> taken = firstTaken.get_future().share();
    OrderedWorkers<bool> workers(2, 8);
    workers.Submit([](int) { return true; });
    // Stands for a long text: it ends when the first result has been taken,
    // or gives up after a while and says so.
    workers.Submit([taken](int) { return taken.wait_for(std::chrono::seconds(5)) == std::future_status::ready; });
    EXPECT_TRUE(workers.TakeNext());
    firstTaken.set_value();
    EXPECT_TRUE(workers.TakeNext()) << "the first result waited for the long job";
}

TEST(OrderedWorkers, RequestsRunOnTheOwnersThreadAndFailuresComeBack) {
    const std::thread::id owner = std::this_thread::get_id();
    OrderedWorkers<bool> workers(2);
    workers.Submit([&](int) { return workers.RunOnOwner([&] { return std::this_thread::get_id() == owner; }); });
    workers.Submit([](int) -> bool { throw std::runtime_error("no luck"); });
    EXPECT_TRUE(workers.TakeNext());
    EXPECT_THROW(workers.TakeNext(), std::runtime_error);
}

TEST(OrderedWorkers, ShutdownDropsJobsNotStartedAndServesRunningOnes) {
    std::atomic<int> started = 0;
    {
        OrderedWorkers<int> workers(1);
        for (int job = 0; job < 100; ++job) {
            workers.Submit([&](int) {
                ++started;
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                return workers.RunOnOwner([] { return 1; });
            });
        }
        EXPECT_EQ(workers.TakeNext(), 1);
    }
    EXPECT_LT(started.load(), 100);
}

// A thread the system starts only while starts are left, as under a memory
// or process limit; otherwise std::thread.
class LimitedThread {
public:
    static inline int startsLeft = 0;

    template <class Function>
    explicit LimitedThread(Function function) {
        if (startsLeft-- <= 0) throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        thread_ = std::thread(std::move(function));
    }
    void join() { thread_.join(); }

private:
    std::thread thread_;
};

TEST(OrderedWorkers, ThreadsTheSystemRefusesLeaveThePoolWithThoseThatStarted) {
    for (const int allowed : {1, 3}) {
        LimitedThread::startsLeft = allowed;
        OrderedWorkers<int, LimitedThread> workers(8, 16);
        EXPECT_EQ(workers.Threads(), allowed);
        EXPECT_EQ(workers.StartFailure(), std::make_error_code(std::errc::resource_unavailable_try_again).message());
        for (int job = 0; job < 50; ++job) {
            workers.Submit([job, allowed](int worker) {
                EXPECT_LT(worker, allowed);
                return job;
            });
        }
        for (int job = 0; job < 50; ++job) ASSERT_EQ(workers.TakeNext(), job);
    }
    LimitedThread::startsLeft = 0;
    EXPECT_THROW((OrderedWorkers<int, LimitedThread>(4)), std::system_error);
    LimitedThread::startsLeft = 4;
    const OrderedWorkers<int, LimitedThread> all(4);
    EXPECT_EQ(all.Threads(), 4);
    EXPECT_EQ(all.StartFailure(), "");
}

}  // namespace
