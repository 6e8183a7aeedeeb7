#pragma once
// Test helper: the built product bundle, loaded once per test program through its entry
// points (the harness library), and fresh instances of its plug-in.
#include "tools/vst3host/module.h"
#include "tools/vst3host/plugininstance.h"

#include "public.sdk/source/common/memorystream.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace producttest {

inline vst3host::Module& productModule()
{
    static std::unique_ptr<vst3host::Module> module = [] {
        std::string error;
        auto loaded = vst3host::Module::load(PRODUCT_BUNDLE_DIR, error);
        if (!loaded)
            ADD_FAILURE() << error;
        return loaded;
    }();
    return *module;
}

inline std::unique_ptr<vst3host::PluginInstance> newInstance(const vst3host::HostHabits& habits = {})
{
    std::string error;
    auto instance = vst3host::PluginInstance::create(productModule(), error, nullptr, habits);
    EXPECT_TRUE(instance) << error;
    return instance;
}

// Ardour 7 without an open editor: no run loop offered, and told nothing inside its own
// program change or state load (it would wait on itself), which the plug-in knows by its name.
inline vst3host::HostHabits ardourSevenHabits()
{
    vst3host::HostHabits habits;
    habits.name = "Ardour";
    habits.restart.readsValues = true;
    return habits;
}

// A byte stream the plug-in reads from or writes into.
struct ByteStream
{
    explicit ByteStream(std::vector<char> content = {})
        : bytes(std::move(content))
        , stream(bytes.empty() ? nullptr : bytes.data(), static_cast<Steinberg::TSize>(bytes.size()))
    {
    }
    Steinberg::MemoryStream* operator&() { return &stream; }

    std::vector<char> bytes;
    Steinberg::MemoryStream stream;
};

} // namespace producttest
