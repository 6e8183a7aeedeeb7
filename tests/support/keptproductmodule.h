#pragma once
// Test helper: the built product bundle (PRODUCT_BUNDLE_DIR, defined by the test target),
// loaded once and never unloaded, as hosts keep modules. Unloading would take the text
// libraries the editor brought in along with it, and the leak checker would count their
// process-wide caches as lost; unloading has tests of its own (tests/editor/bundle_teardown_test.cpp).
#include "tools/vst3host/module.h"

#include <gtest/gtest.h>

#include <string>

namespace producttest {

inline vst3host::Module& keptProductModule()
{
    static vst3host::Module* module = [] {
        std::string error;
        auto loaded = vst3host::Module::load(PRODUCT_BUNDLE_DIR, error);
        if (!loaded)
            ADD_FAILURE() << error;
        return loaded.release();
    }();
    return *module;
}

} // namespace producttest
