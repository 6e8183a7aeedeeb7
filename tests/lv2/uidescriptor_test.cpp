// The UI's library as a host finds it: one descriptor, the idle interface its Turtle promises,
// and the UI refuses what it cannot serve (another plug-in, no parent window, no place for its
// widget, a parent window that does not exist) with NULL and without touching the host.
#include "lv2bundle.h"

#include "lv2/lv2identity.h"

#include <lv2/ui/ui.h>

#include <dlfcn.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

class UiLibrary : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string path = std::string(MORLIX_LV2_PATH) + "/" + lv2identity::bundleFolder + "/MorlixThree_ui.so";
        library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library, nullptr) << dlerror();
        using DescriptorFunction = const LV2UI_Descriptor* (*)(uint32_t);
        const auto entry = reinterpret_cast<DescriptorFunction>(dlsym(library, "lv2ui_descriptor"));
        ASSERT_NE(entry, nullptr);
        descriptor = entry(0);
        ASSERT_NE(descriptor, nullptr);
        EXPECT_EQ(entry(1), nullptr);
    }
    void TearDown() override
    {
        if (library)
            dlclose(library);
    }
    // Instantiates with `features`; counts what the UI writes to the host meanwhile.
    LV2UI_Handle instantiate(const char* pluginUri, const LV2_Feature* const* features, LV2UI_Widget* widget)
    {
        return descriptor->instantiate(descriptor, pluginUri, MORLIX_LV2_PATH, countWrite, &writes, widget, features);
    }
    static void countWrite(LV2UI_Controller controller, uint32_t, uint32_t, uint32_t, const void*)
    {
        ++*static_cast<int*>(controller);
    }

    void* library = nullptr;
    const LV2UI_Descriptor* descriptor = nullptr;
    int writes = 0;
};

TEST_F(UiLibrary, OneDescriptorWithTheIdleInterfaceItsTurtleNames)
{
    EXPECT_STREQ(descriptor->URI, lv2identity::uiUri);
    ASSERT_NE(descriptor->extension_data, nullptr);
    const auto* idle = static_cast<const LV2UI_Idle_Interface*>(descriptor->extension_data(LV2_UI__idleInterface));
    ASSERT_NE(idle, nullptr);
    EXPECT_NE(idle->idle, nullptr);
    for (const char* other : {LV2_UI__showInterface, LV2_UI__resize, "", "urn:nothing"})
        EXPECT_EQ(descriptor->extension_data(other), nullptr) << other;
    EXPECT_EQ(descriptor->extension_data(nullptr), nullptr);
}

TEST_F(UiLibrary, RefusesWhatItCannotServeWithNull)
{
    // A window id no X server has: the editor cannot open in it (needs a display, or the UI
    // refuses for want of one, which is NULL all the same).
    const LV2_Feature missingParent{LV2_UI__parent, reinterpret_cast<void*>(uintptr_t{0x7ffffff0})};
    const LV2_Feature* withMissingParent[] = {&missingParent, nullptr};
    const LV2_Feature* none[] = {nullptr};
    const LV2_Feature nullParent{LV2_UI__parent, nullptr};
    const LV2_Feature* withNullParent[] = {&nullParent, nullptr};
    LV2UI_Widget widget = nullptr;
    const struct {
        const char* name;
        const char* pluginUri;
        const LV2_Feature* const* features;
        LV2UI_Widget* widget;
    } cases[] = {
        {"another plug-in", "urn:another:plugin", withMissingParent, &widget},
        {"no plug-in URI", nullptr, withMissingParent, &widget},
        {"no features", lv2identity::pluginUri, nullptr, &widget},
        {"no parent", lv2identity::pluginUri, none, &widget},
        {"a null parent", lv2identity::pluginUri, withNullParent, &widget},
        {"no place for the widget", lv2identity::pluginUri, withMissingParent, nullptr},
        {"a parent window that does not exist", lv2identity::pluginUri, withMissingParent, &widget},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LV2UI_Handle handle = instantiate(c.pluginUri, c.features, c.widget);
        EXPECT_EQ(handle, nullptr);
        EXPECT_EQ(widget, nullptr);
        if (handle)
            descriptor->cleanup(handle);
    }
    EXPECT_EQ(writes, 0);
}

} // namespace
