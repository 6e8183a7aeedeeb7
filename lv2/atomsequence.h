#pragma once
// The events of an atom:Sequence a host hands the plug-in, walked without trusting its framing:
// an event is only taken when its header and its body lie whole inside the sequence's size, and
// the walk ends at the first one that does not.
//
// Threading: pure functions over the host's buffer; the audio thread reads its ports with them.
#include <lv2/atom/atom.h>
#include <lv2/atom/util.h>

#include <cstdint>
#include <span>

namespace lv2shell {

// The bytes of a sequence's events (after its body's header); empty for no sequence, one of
// another type than `sequenceType` or one too short for its header.
inline std::span<const uint8_t> sequenceEvents(const LV2_Atom_Sequence* sequence, LV2_URID sequenceType)
{
    if (!sequence || sequenceType == 0 || sequence->atom.type != sequenceType ||
        sequence->atom.size < sizeof(LV2_Atom_Sequence_Body))
        return {};
    return {reinterpret_cast<const uint8_t*>(&sequence->body + 1),
            sequence->atom.size - static_cast<uint32_t>(sizeof(LV2_Atom_Sequence_Body))};
}

// The event at `offset` bytes into `events`, if it lies whole inside them.
inline const LV2_Atom_Event* eventAt(std::span<const uint8_t> events, uint32_t offset)
{
    if (offset >= events.size() || events.size() - offset < sizeof(LV2_Atom_Event))
        return nullptr;
    const auto* event = reinterpret_cast<const LV2_Atom_Event*>(events.data() + offset);
    if (event->body.size > events.size() - offset - sizeof(LV2_Atom_Event))
        return nullptr;
    return event;
}

// Where the event after `event` (found at `offset`) begins.
inline uint32_t offsetAfter(uint32_t offset, const LV2_Atom_Event& event)
{
    return offset + lv2_atom_pad_size(static_cast<uint32_t>(sizeof(LV2_Atom_Event)) + event.body.size);
}

} // namespace lv2shell
