// The MIDI port's events as the core receives them: the VST3 class's records, each at its
// frame, whatever else the sequence holds.
#include "lv2/atommidiqueue.h"

#include "vst3/recordingcore.h"

#include <gtest/gtest.h>
#include <lv2/atom/util.h>

#include <cstring>

namespace {

constexpr LV2_URID kSequence = 1;
constexpr LV2_URID kMidi = 2;
constexpr LV2_URID kOther = 3;

lv2shell::MappedUris uris()
{
    lv2shell::MappedUris mapped;
    mapped.available = true;
    mapped.atomSequence = kSequence;
    mapped.midiEvent = kMidi;
    return mapped;
}

// An atom sequence built event by event, in 8-byte words as atoms lie in memory.
struct Sequence {
    Sequence() : words(1024, 0)
    {
        header()->atom.type = kSequence;
        header()->atom.size = sizeof(LV2_Atom_Sequence_Body);
    }
    LV2_Atom_Sequence* header() { return reinterpret_cast<LV2_Atom_Sequence*>(words.data()); }
    void add(int64_t frame, std::vector<uint8_t> bytes, LV2_URID type = kMidi)
    {
        auto* end = reinterpret_cast<uint8_t*>(words.data()) + sizeof(LV2_Atom) + header()->atom.size;
        auto* event = reinterpret_cast<LV2_Atom_Event*>(end);
        event->time.frames = frame;
        event->body.type = type;
        event->body.size = static_cast<uint32_t>(bytes.size());
        std::memcpy(event + 1, bytes.data(), bytes.size());
        header()->atom.size += lv2_atom_pad_size(static_cast<uint32_t>(sizeof(LV2_Atom_Event) + bytes.size()));
    }
    std::vector<uint64_t> words;
};

// Walks a run of `frames` frames as the core's frame loop does; the records with their frames.
std::vector<MidiEventRecord> walk(lv2shell::AtomMidiQueue& queue, RecordingCore& core, uint32_t frames)
{
    core.midiEvents.clear();
    for (uint32_t frame = 0; frame < frames; ++frame)
        queue.dispatchEventsAt(frame);
    return core.midiEvents;
}

} // namespace

TEST(Lv2AtomMidiQueue, MessagesBecomeTheRecordsTheVst3ClassMakes)
{
    const struct {
        std::vector<uint8_t> message;
        std::optional<std::array<uint32_t, 4>> record;  // status, channel, data1, data2
    } cases[] = {
        {{0x90, 60, 100}, {{0x90, 0, 60, 100}}},
        {{0x83, 61, 0}, {{0x80, 3, 61, 0}}},
        {{0xA1, 62, 5}, {{0xA0, 1, 62, 5}}},
        {{0xB7, 74, 127}, {{0xB0, 7, 74, 127}}},
        {{0xD2, 90}, {{0xD0, 2, 128, 90}}},              // channel pressure: data1 128 as midiAT
        {{0xE0, 0x00, 0x40}, {{0xE0, 0, 0x00, 0x40}}},   // centre
        {{0xE0, 0x7F, 0x7F}, {{0xE0, 0, 0x7F, 0x7F}}},
        {{0xC0, 5}, std::nullopt},                       // program change: not taken
        {{0xF8}, std::nullopt},
        {{0xF0, 0x7E, 0xF7}, std::nullopt},
        {{60, 100}, std::nullopt},                       // running status
        {{0x90, 60}, std::nullopt},                      // cut short
        {{0xB0, 0x80, 1}, std::nullopt},                 // a data byte above 127, in each place
        {{0x90, 60, 0x80}, std::nullopt},
        {{0xE0, 0x00, 0xFF}, std::nullopt},
        {{0xD0, 0xC0}, std::nullopt},
        {{0xD0}, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto record = lv2shell::AtomMidiQueue::recordOf(c.message.data(), static_cast<uint32_t>(c.message.size()));
        ASSERT_EQ(record.has_value(), c.record.has_value()) << int(c.message[0]);
        if (record) {
            EXPECT_EQ((std::array<uint32_t, 4>{record->message, record->channel, record->data1, record->data2}),
                      *c.record);
            EXPECT_EQ(record->reservedMask1, 0xFFFFFFFFu);
        }
    }
}

TEST(Lv2AtomMidiQueue, EventsReachTheCoreAtTheirFramesAndNotPastTheRun)
{
    RecordingCore core;
    lv2shell::AtomMidiQueue queue(core, uris());
    Sequence sequence;
    sequence.add(0, {0xB0, 1, 2});
    sequence.add(3, {0x90, 60, 100});
    sequence.add(3, {0x42}, kOther);  // another type: passed over
    sequence.add(3, {0x80, 60, 0});
    sequence.add(1, {0xB0, 3, 4});    // stamped before the walk's frame: handed on at once
    sequence.add(9, {0xE0, 0, 64});
    sequence.add(64, {0x90, 1, 1});   // past the run
    queue.setSequence(sequence.header());
    EXPECT_EQ(queue.eventCount(), 6u);
    const std::vector<MidiEventRecord> records = walk(queue, core, 64);
    ASSERT_EQ(records.size(), 5u);
    const uint32_t frames[] = {0, 3, 3, 3, 9};
    const uint32_t statuses[] = {0xB0, 0x90, 0x80, 0xB0, 0xE0};
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].sampleOffset, frames[i]) << i;
        EXPECT_EQ(records[i].message, statuses[i]) << i;
    }
    // The next run's sequence starts afresh.
    Sequence empty;
    queue.setSequence(empty.header());
    EXPECT_EQ(queue.eventCount(), 0u);
    EXPECT_TRUE(walk(queue, core, 64).empty());
}

TEST(Lv2AtomMidiQueue, NoSequenceAnotherTypeOrBrokenFramingGivesWhatLiesWhole)
{
    RecordingCore core;
    lv2shell::AtomMidiQueue queue(core, uris());
    queue.setSequence(nullptr);
    EXPECT_TRUE(walk(queue, core, 8).empty());

    Sequence chunk;
    chunk.add(0, {0x90, 1, 1});
    chunk.header()->atom.type = kOther;
    queue.setSequence(chunk.header());
    EXPECT_TRUE(walk(queue, core, 8).empty());

    // The second event claims a body longer than the sequence: the walk ends before it.
    Sequence broken;
    broken.add(0, {0x90, 1, 1});
    broken.add(1, {0x90, 2, 2});
    auto* second = reinterpret_cast<LV2_Atom_Event*>(reinterpret_cast<uint8_t*>(broken.words.data()) +
                                                     sizeof(LV2_Atom_Sequence) + 24);
    second->body.size = 5000;
    queue.setSequence(broken.header());
    EXPECT_EQ(walk(queue, core, 8).size(), 1u);

    // A sequence too short for its own body header.
    Sequence tiny;
    tiny.header()->atom.size = 4;
    queue.setSequence(tiny.header());
    EXPECT_TRUE(walk(queue, core, 8).empty());

    // Without urid:map the queue knows no type, and reads nothing.
    lv2shell::AtomMidiQueue unmapped(core, lv2shell::MappedUris{});
    Sequence notes;
    notes.add(0, {0x90, 1, 1});
    unmapped.setSequence(notes.header());
    EXPECT_EQ(unmapped.eventCount(), 0u);
    EXPECT_TRUE(walk(unmapped, core, 8).empty());
}
