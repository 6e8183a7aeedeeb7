// The queues the shell hands to the core: MIDI controller records and host note events in
// step with the frame loop, and the sample-accurate parameter queue's segments.
#include "recordingcore.h"

#include "vst3/hosttags.h"
#include "vst3/vstmidieventqueue.h"
#include "vst3/vstparamupdatequeue.h"

#include "tools/vst3host/eventlist.h"
#include "tools/vst3host/parameterchanges.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace Steinberg::Vst::Trevok;

TEST(VSTMIDIEventQueueTest, ControllerParametersBecomeChannelZeroRecords)
{
    const struct
    {
        ParamID tag;
        double value;
        uint32_t status, data1, data2;
    } cases[] = {
        {1007, 0.5, 0xB0, 7, 63},     {1000, 1.0, 0xB0, 0, 127},   {1127, 0.0, 0xB0, 127, 0},
        {1128, 1.0, 0xD0, 128, 127},  {1129, 0.5, 0xE0, 0, 64},    {1129, 0.0, 0xE0, 0, 0},
        {1129, 0.75, 0xE0, 0, 96},    {1129, 1.0, 0xE0, 0, 0},     // 16384 keeps its low 14 bits
        {1129, 0.5001, 0xE0, 1, 64},
    };
    for (const auto& c : cases) {
        MidiEventRecord record;
        ASSERT_TRUE(VSTMIDIEventQueue::controllerRecordFor(c.tag, c.value, record));
        EXPECT_EQ(record.message, c.status) << c.tag << " " << c.value;
        EXPECT_EQ(record.data1, c.data1) << c.tag << " " << c.value;
        EXPECT_EQ(record.data2, c.data2) << c.tag << " " << c.value;
        EXPECT_EQ(record.channel, 0u);
        EXPECT_EQ(record.sampleOffset, 0u);
        EXPECT_EQ(record.reservedMask1, 0xFFFFFFFFu);
    }
    MidiEventRecord untouched;
    EXPECT_FALSE(VSTMIDIEventQueue::controllerRecordFor(999, 0.5, untouched));
    EXPECT_FALSE(VSTMIDIEventQueue::controllerRecordFor(1130, 0.5, untouched));
    EXPECT_FALSE(VSTMIDIEventQueue::controllerRecordFor(BYPASS_ID, 0.5, untouched));
}

TEST(VSTMIDIEventQueueTest, HandsOnHostEventsOffsetByOffsetAndControllersAtZero)
{
    RecordingCore core;
    VSTMIDIEventQueue queue(&core);
    vst3host::EventList events;
    events.addNoteOn(3, 2, 60, 1.0f);
    events.addNoteOff(3, 2, 61, 0.5f);
    events.addNoteOn(7, 0, 64, 0.25f);
    queue.setEventList(&events);
    MidiEventRecord controller;
    VSTMIDIEventQueue::controllerRecordFor(1007, 0.5, controller);
    queue.addControllerEvent(controller);
    EXPECT_EQ(queue.eventCount(), 3u);

    EXPECT_FALSE(queue.dispatchEventsAt(0));  // controllers do not count
    ASSERT_EQ(core.midiEvents.size(), 1u);
    EXPECT_EQ(core.midiEvents[0].message, 0xB0u);
    EXPECT_TRUE(queue.dispatchEventsAt(3));
    EXPECT_FALSE(queue.dispatchEventsAt(4));
    EXPECT_TRUE(queue.dispatchEventsAt(7));
    EXPECT_FALSE(queue.dispatchEventsAt(8));

    ASSERT_EQ(core.midiEvents.size(), 4u);
    const MidiEventRecord& on = core.midiEvents[1];
    EXPECT_EQ(on.message, 0x90u);
    EXPECT_EQ(on.channel, 2u);
    EXPECT_EQ(on.data1, 60u);
    EXPECT_EQ(on.data2, 127u);
    EXPECT_EQ(on.sampleOffset, 3u);
    EXPECT_EQ(core.midiEvents[2].message, 0x80u);
    EXPECT_EQ(core.midiEvents[2].data2, 63u);
    EXPECT_EQ(core.midiEvents[3].data1, 64u);
    EXPECT_EQ(core.midiEvents[3].sampleOffset, 7u);

    // A new block starts from the first event again; without an event list nothing is due.
    queue.setEventList(nullptr);
    EXPECT_EQ(queue.eventCount(), 0u);
    EXPECT_FALSE(queue.dispatchEventsAt(3));
}

TEST(VSTMIDIEventQueueTest, HoldsOneRecordPerControllerAndTheLastValueCounts)
{
    // A block may bring every controller, and the same one more than once (a host listing a
    // parameter twice): one record each, in order of first arrival, holding the last value.
    RecordingCore core;
    VSTMIDIEventQueue queue(&core);
    for (int round = 0; round < 3; ++round) {
        for (ParamID tag = 1129; tag >= 1000; --tag) {
            MidiEventRecord record;
            ASSERT_TRUE(VSTMIDIEventQueue::controllerRecordFor(tag, round / 4.0, record));
            ASSERT_TRUE(queue.addControllerEvent(record));
        }
    }
    MidiEventRecord note;
    note.message = 0x90;
    EXPECT_FALSE(queue.addControllerEvent(note));
    ASSERT_EQ(queue.controllerEvents().size(), 130u);
    EXPECT_EQ(queue.controllerEvents()[0].message, 0xE0u);  // pitch bend came first
    EXPECT_EQ(queue.controllerEvents()[0].data2, 64u);      // (int)(0.5 * 16384) >> 7
    EXPECT_EQ(queue.controllerEvents()[129].data1, 0u);     // controller 0 came last
    EXPECT_EQ(queue.controllerEvents()[129].data2, 63u);    // (int)(0.5 * 127)

    // The next block starts empty, and every controller has its place again.
    queue.clearControllerEvents();
    EXPECT_TRUE(queue.controllerEvents().empty());
    MidiEventRecord volume;
    VSTMIDIEventQueue::controllerRecordFor(1007, 1.0, volume);
    queue.addControllerEvent(volume);
    ASSERT_EQ(queue.controllerEvents().size(), 1u);
    EXPECT_EQ(queue.controllerEvents()[0].data1, 7u);
}

namespace {

// Emitted values of nextValue over one block, by offset.
std::vector<std::optional<double>> walk(VSTParamUpdateQueue& queue, int32 blockSize)
{
    std::vector<std::optional<double>> emitted;
    for (int32 i = 0; i < blockSize; ++i) {
        double value = -1.0;
        emitted.push_back(queue.nextValue(value) ? std::optional<double>(value) : std::nullopt);
    }
    return emitted;
}

} // namespace

TEST(VSTParamUpdateQueueTest, RampsBetweenPointsAtTheGranularityAndAtSegmentEnds)
{
    vst3host::ParamValueQueue host(12);
    int32 index = 0;
    host.addPoint(0, 0.0, index);
    host.addPoint(7, 0.7, index);

    const struct
    {
        int32 granularity;
        std::vector<int> offsets;
    } cases[] = {{1, {1, 2, 3, 4, 5, 6, 7}}, {2, {2, 4, 6, 7}}, {0, {7}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.granularity);
        VSTParamUpdateQueue queue;
        queue.initialize(0.0, 1.0, &c.granularity);
        queue.setHostQueue(&host, 8);
        EXPECT_EQ(queue.parameterID(), 12u);
        const auto emitted = walk(queue, 8);
        std::vector<int> offsets;
        for (int i = 0; i < 8; ++i) {
            if (!emitted[static_cast<std::size_t>(i)])
                continue;
            offsets.push_back(i);
            EXPECT_NEAR(*emitted[static_cast<std::size_t>(i)], 0.1 * i, 1e-7);
        }
        EXPECT_EQ(offsets, c.offsets);
    }
}

TEST(VSTParamUpdateQueueTest, ValueAtOffsetJumpsTheRunningOffset)
{
    vst3host::ParamValueQueue host(3);
    int32 index = 0;
    host.addPoint(0, 0.2, index);
    host.addPoint(10, 0.7, index);
    const int32 granularity = 1;
    VSTParamUpdateQueue queue;
    queue.initialize(0.0, 1.0, &granularity);
    queue.setHostQueue(&host, 16);
    double value = 0.0;
    // Offset 0 still evaluates the previous (fresh, all-zero) segment, so nothing new is due.
    EXPECT_FALSE(queue.valueAtOffset(0, 0.0, value));
    EXPECT_TRUE(queue.valueAtOffset(4, 0.0, value));
    EXPECT_NEAR(value, 0.4, 1e-12);
    // nextValue continues from there: offset 4 again gives no new value, offset 5 the next.
    EXPECT_FALSE(queue.nextValue(value));
    EXPECT_TRUE(queue.nextValue(value));
    EXPECT_NEAR(value, 0.45, 1e-12);
}
