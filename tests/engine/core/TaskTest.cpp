/*
 * Checks when, where and whether task continuations run. A continuation is queued on the
 * main-thread dispatcher and runs only when that is drained, so the tests call Drain themselves
 * and look at the state before and after. The fixture makes the test's thread the main one and
 * empties the queue on both sides of each test, because the dispatcher is shared.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Dispatcher.h"
#include "engine/core/Task.h"

using engine::MainThreadDispatcher;
using engine::Task;
using engine::TaskCompletionSource;

namespace {

class TaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        MainThreadDispatcher::BindToCurrentThread();
        // Entries left by earlier code would spoil the pending counts checked below.
        MainThreadDispatcher::Clear();
    }
    void TearDown() override { MainThreadDispatcher::Clear(); }
};

// Whatever state the task is in, the code after ContinueWith runs before the continuation,
// and the continuation runs at the dispatcher's next drain.
TEST_F(TaskTest, AContinuationNeverRunsInsideTheCallThatAddsOrCompletesIt) {
    struct Case {
        const char* what;
        // Builds the task under test. The rows with a finished task ignore the source; the last
        // row hands out the source's own task, so that it can be completed later.
        std::function<Task<int>(TaskCompletionSource<int>&)> make;
        bool completeAfter;
    };
    const std::vector<Case> cases = {
        {"finished before", [](TaskCompletionSource<int>&) { return Task<int>::FromResult(3); }, false},
        {"faulted before", [](TaskCompletionSource<int>&) { return Task<int>::FromError("no"); }, false},
        {"completed later on the main thread", [](TaskCompletionSource<int>& tcs) { return tcs.GetTask(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TaskCompletionSource<int> tcs;
        Task<int> task = c.make(tcs);
        std::vector<std::string> order;
        task.ContinueWith([&](const Task<int>&) { order.push_back("continuation"); });
        // If the continuation ran inside ContinueWith, its entry would come before this one.
        order.push_back("after ContinueWith");
        if (c.completeAfter) {
            tcs.TrySetResult(3);
            order.push_back("after completion");
        }
        // Exactly one entry is queued in each case, and nothing has run yet.
        EXPECT_EQ(MainThreadDispatcher::PendingCount(), 1u);
        MainThreadDispatcher::Drain();
        const std::vector<std::string> expected =
            c.completeAfter ? std::vector<std::string>{"after ContinueWith", "after completion", "continuation"}
                            : std::vector<std::string>{"after ContinueWith", "continuation"};
        EXPECT_EQ(order, expected);
    }
}

TEST_F(TaskTest, AContinuationOfATaskCompletedOnAnotherThreadRunsOnTheMainThread) {
    TaskCompletionSource<int> tcs;
    std::thread::id ranOn;
    tcs.GetTask().ContinueWith([&](const Task<int>& t) {
        ranOn = std::this_thread::get_id();
        EXPECT_EQ(t.Result(), 7);
    });
    // The thread works on its own copy of the source, which has to be mutable for the call.
    // Joining it makes sure the result is set before the queue is drained.
    std::thread([tcs]() mutable { tcs.TrySetResult(7); }).join();
    // Drain returns how many entries it ran.
    EXPECT_EQ(MainThreadDispatcher::Drain(), 1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

// A task that never completes frees its state, and what its continuations hold, with its last
// handle: the continuation does not keep its own task alive.
TEST_F(TaskTest, ATaskThatNeverCompletesFreesItsContinuations) {
    auto held = std::make_shared<int>(1);
    std::weak_ptr<int> watch = held;
    {
        TaskCompletionSource<int> tcs;
        tcs.GetTask().ContinueWith([held](const Task<int>&) {});
        // From here on only the copy inside the continuation keeps the number alive, so the weak
        // pointer shows whether that continuation still exists.
        held.reset();
        EXPECT_FALSE(watch.expired());
    }
    // Leaving the block dropped the last handle to the task, and its continuation went with it.
    EXPECT_TRUE(watch.expired());
    // The continuation was freed without ever being queued.
    EXPECT_EQ(MainThreadDispatcher::PendingCount(), 0u);
}

}  // namespace
