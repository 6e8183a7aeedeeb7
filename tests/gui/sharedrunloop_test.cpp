// The layer's one run loop over the host loops that open editors bring: registrations follow
// the loops as they come and go, so none stays with a loop that has left.
#include "gui/platform/sharedrunloop.h"
#include "gui/platform/x11/pollrunloop.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using namespace VSTGUI;
using namespace VSTGUI::X11;

struct CountingTimer : ITimerHandler
{
    void onTimer() override { ++fired; }
    int fired = 0;
};

struct CountingReader : IEventHandler
{
    explicit CountingReader(int descriptor) : fileDescriptor(descriptor) {}
    void onEvent() override
    {
        char byte = 0;
        if (read(fileDescriptor, &byte, 1) == 1)
            ++events;
    }
    int fileDescriptor;
    int events = 0;
};

// A host loop kept by the test; the shared loop holds its own reference while it is present.
SharedPointer<PollRunLoop> hostLoop()
{
    return owned(new PollRunLoop);
}

TEST(SharedRunLoop, RegistrationsMoveToALoopStillPresentAndWaitWhileNoneIs)
{
    SharedRunLoop shared;
    CountingTimer timer;
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    CountingReader reader(pipeEnds[0]);
    auto wake = [&] { ASSERT_EQ(write(pipeEnds[1], "x", 1), 1); };

    SharedPointer<PollRunLoop> first = hostLoop();
    SharedPointer<PollRunLoop> second = hostLoop();
    shared.addHostLoop(first);
    shared.addHostLoop(second);
    ASSERT_TRUE(shared.registerTimer(5, &timer));
    ASSERT_TRUE(shared.registerEventHandler(pipeEnds[0], &reader));

    // They live on one loop: the first that came.
    wake();
    first->runFor(30);
    EXPECT_GT(timer.fired, 0);
    EXPECT_EQ(reader.events, 1);
    timer.fired = 0;
    wake();
    second->runFor(30);
    EXPECT_EQ(timer.fired, 0);
    EXPECT_EQ(reader.events, 1);

    // The first leaves: everything moves to the second, which serves the pending byte too.
    shared.removeHostLoop(first);
    second->runFor(30);
    EXPECT_GT(timer.fired, 0);
    EXPECT_EQ(reader.events, 2);
    timer.fired = 0;
    first->runFor(30);
    EXPECT_EQ(timer.fired, 0);

    // None present: nothing fires anywhere until a loop comes again.
    shared.removeHostLoop(second);
    EXPECT_FALSE(shared.hasHostLoop());
    wake();
    second->runFor(30);
    EXPECT_EQ(timer.fired, 0);
    EXPECT_EQ(reader.events, 2);
    SharedPointer<PollRunLoop> third = hostLoop();
    shared.addHostLoop(third);
    third->runFor(30);
    EXPECT_GT(timer.fired, 0);
    EXPECT_EQ(reader.events, 3);

    // Unregistered, they are gone from the loop as well.
    EXPECT_TRUE(shared.unregisterTimer(&timer));
    EXPECT_TRUE(shared.unregisterEventHandler(&reader));
    EXPECT_FALSE(shared.unregisterTimer(&timer));
    timer.fired = 0;
    wake();
    third->runFor(30);
    EXPECT_EQ(timer.fired, 0);
    EXPECT_EQ(reader.events, 3);
    shared.removeHostLoop(third);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
}

TEST(SharedRunLoop, AHostLoopBroughtTwiceStaysUntilBothHaveLeft)
{
    SharedRunLoop shared;
    CountingTimer timer;
    SharedPointer<PollRunLoop> loop = hostLoop();
    shared.addHostLoop(loop);
    shared.addHostLoop(loop);
    ASSERT_TRUE(shared.registerTimer(5, &timer));
    shared.removeHostLoop(loop);
    loop->runFor(30);
    EXPECT_GT(timer.fired, 0);
    shared.removeHostLoop(loop);
    EXPECT_FALSE(shared.hasHostLoop());
    timer.fired = 0;
    loop->runFor(30);
    EXPECT_EQ(timer.fired, 0);
    shared.unregisterTimer(&timer);
}

} // namespace
