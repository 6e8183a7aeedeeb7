#pragma once
// Test helper: the product core, recording the MIDI events and editor messages it receives.
#include "core/plugincore.h"

#include <vector>

class RecordingCore : public PluginCore
{
public:
    bool onMidiEvent(const MidiEventRecord& event) override
    {
        midiEvents.push_back(event);
        return PluginCore::onMidiEvent(event);
    }
    bool onGuiMessage(GuiMessage& message) override
    {
        messages.push_back(message);
        return true;
    }

    std::vector<MidiEventRecord> midiEvents;
    std::vector<GuiMessage> messages;
};
