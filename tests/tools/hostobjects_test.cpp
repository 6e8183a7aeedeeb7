// The host-side objects the harness hands to plug-ins: parameter change queues, text
// conversion of VST3 strings, and the run loop for editors.
#include <gtest/gtest.h>

#include "tools/vst3host/parameterchanges.h"
#include "tools/vst3host/runloop.h"
#include "tools/vst3host/text.h"

#include "base/source/fobject.h"

#include <unistd.h>

using namespace vst3host;
using namespace Steinberg;

TEST(ParamValueQueue, PointsStayOrderedByOffsetAndAnOffsetHoldsOneValue)
{
    ParamValueQueue queue(7);
    int32 index = -1;
    queue.addPoint(10, 0.1, index);
    EXPECT_EQ(index, 0);
    queue.addPoint(3, 0.3, index);
    EXPECT_EQ(index, 0);
    queue.addPoint(20, 0.2, index);
    EXPECT_EQ(index, 2);
    queue.addPoint(10, 0.9, index);
    EXPECT_EQ(index, 1);

    const std::vector<ParamValueQueue::Point> expected = {{3, 0.3}, {10, 0.9}, {20, 0.2}};
    ASSERT_EQ(queue.getPointCount(), 3);
    for (int32 i = 0; i < 3; ++i) {
        int32 offset = 0;
        double value = 0;
        ASSERT_EQ(queue.getPoint(i, offset, value), kResultOk);
        EXPECT_EQ(offset, expected[static_cast<std::size_t>(i)].sampleOffset);
        EXPECT_EQ(value, expected[static_cast<std::size_t>(i)].value);
    }
    int32 offset = 0;
    double value = 0;
    EXPECT_EQ(queue.getPoint(3, offset, value), kResultFalse);
    EXPECT_EQ(queue.getPoint(-1, offset, value), kResultFalse);
}

TEST(ParameterChanges, OneQueuePerParameterReusedAfterClear)
{
    ParameterChanges changes;
    int32 index = -1;
    Vst::IParamValueQueue* first = changes.addParameterData(5, index);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(changes.addParameterData(5, index), first);
    EXPECT_EQ(changes.addParameterData(6, index)->getParameterId(), 6u);
    EXPECT_EQ(index, 1);
    changes.add(5, 4, 0.5);
    EXPECT_EQ(changes.getParameterCount(), 2);
    EXPECT_EQ(changes.getParameterData(2), nullptr);

    changes.clear();
    EXPECT_EQ(changes.getParameterCount(), 0);
    EXPECT_EQ(changes.find(5), nullptr);
    Vst::IParamValueQueue* reused = changes.addParameterData(9, index);
    EXPECT_EQ(reused, first) << "queues are kept for the next block";
    EXPECT_EQ(reused->getParameterId(), 9u);
    EXPECT_EQ(reused->getPointCount(), 0);
}

TEST(Text, Utf16AndUtf8BothWays)
{
    struct Case
    {
        std::u16string utf16;
        std::string utf8;
    };
    const Case cases[] = {
        {u"Gain", "Gain"},
        {u"\u00E9\u00DF", "\xC3\xA9\xC3\x9F"},
        {u"-\u221E", "-\xE2\x88\x9E"},
        {u"\U0001D11E", "\xF0\x9D\x84\x9E"},  // a surrogate pair
        {u"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toUtf8(c.utf16.c_str()), c.utf8);
        EXPECT_EQ(toUtf16(c.utf8), c.utf16);
    }
    const char16_t unpaired[] = {u'a', 0xD800, u'b', 0};
    EXPECT_EQ(toUtf8(unpaired), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(toUtf16("a\xFF"), u"a\uFFFD");
    EXPECT_EQ(toUtf16("\xE2\x88"), u"\uFFFD\uFFFD") << "a cut sequence";
    const char16_t noTerminator[3] = {u'x', u'y', u'z'};
    EXPECT_EQ(toUtf8(noTerminator, 2), "xy") << "reading stops at the field size";
    EXPECT_EQ(toUtf8(nullptr), "");
}

namespace {
class CountingTimer : public FObject, public Linux::ITimerHandler
{
public:
    void PLUGIN_API onTimer() override
    {
        ++ticks;
        if (loop && ticks == stopAfter)
            loop->unregisterTimer(this);
    }
    OBJ_METHODS(CountingTimer, FObject)
    DEF_INTERFACES_1(ITimerHandler, FObject)
    REFCOUNT_METHODS(FObject)

    int ticks = 0;
    int stopAfter = 0;
    RunLoop* loop = nullptr;
};

class PipeReader : public FObject, public Linux::IEventHandler
{
public:
    void PLUGIN_API onFDIsSet(Linux::FileDescriptor fd) override
    {
        char byte = 0;
        if (read(fd, &byte, 1) == 1)
            received += byte;
    }
    OBJ_METHODS(PipeReader, FObject)
    DEF_INTERFACES_1(IEventHandler, FObject)
    REFCOUNT_METHODS(FObject)

    std::string received;
};
} // namespace

TEST(RunLoop, TimersFireUntilTheyUnregisterThemselves)
{
    RunLoop loop;
    CountingTimer timer;
    timer.loop = &loop;
    timer.stopAfter = 3;
    ASSERT_EQ(loop.registerTimer(&timer, 2), kResultOk);
    EXPECT_EQ(timer.getRefCount(), 2) << "the loop holds a reference while registered";
    loop.runFor(std::chrono::milliseconds(60));
    EXPECT_EQ(timer.ticks, 3);
    EXPECT_EQ(loop.timerCount(), 0u);
    EXPECT_EQ(timer.getRefCount(), 1);
    EXPECT_EQ(loop.unregisterTimer(&timer), kInvalidArgument);
    EXPECT_EQ(loop.registerTimer(nullptr, 10), kInvalidArgument);
    EXPECT_EQ(loop.registerTimer(&timer, 0), kInvalidArgument);
}

TEST(RunLoop, ReadableDescriptorsCallTheirHandler)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    PipeReader reader;
    {
        RunLoop loop;
        ASSERT_EQ(loop.registerEventHandler(&reader, fds[0]), kResultOk);
        loop.runOnce(std::chrono::milliseconds(0));
        EXPECT_EQ(reader.received, "") << "nothing to read yet";
        ASSERT_EQ(write(fds[1], "k", 1), 1);
        loop.runOnce(std::chrono::milliseconds(100));
        EXPECT_EQ(reader.received, "k");
        EXPECT_EQ(loop.registerEventHandler(&reader, -1), kInvalidArgument);
        EXPECT_EQ(reader.getRefCount(), 2);
    }
    EXPECT_EQ(reader.getRefCount(), 1) << "the loop's end releases what is still registered";
    close(fds[0]);
    close(fds[1]);
}
