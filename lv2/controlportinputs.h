#pragma once
// The control input ports of one instance, read at every run: a port whose value differs from
// the one read last time puts its value into its core parameter (controlvalues.h), which the
// core takes up at its next parameter sync, as a VST3 block's input changes are. Values the
// host leaves alone are not written again, so one read costs a comparison per port.
//
// Threading: connect is called by the host in the audio class (never during run); readChanges
// on the audio thread inside run. Parameter values are single atomic stores (PluginParameter).
// Made at instantiation, where its arrays are allocated; nothing allocates afterwards.
#include "lv2/portmap.h"

#include <cstdint>
#include <vector>

class PluginBase;
class PluginParameter;

namespace lv2shell {

class ControlPortInputs {
public:
    ControlPortInputs(const PortMap& ports, PluginBase& core);

    // False for an index that is no control port (nothing is kept).
    bool connect(uint32_t portIndex, const float* data);
    // Every connected port whose value changed since the last call: its parameter takes it. The
    // first call after construction applies every connected port.
    void applyChanges();

private:
    struct Input {
        const ControlPort* port = nullptr;
        PluginParameter* parameter = nullptr;
        const float* data = nullptr;
        uint32_t lastBits = 0;   // bit pattern of the value read last, ...
        bool read = false;       // ... once one was read
    };
    std::vector<Input> inputs;  // in port order
};

} // namespace lv2shell
