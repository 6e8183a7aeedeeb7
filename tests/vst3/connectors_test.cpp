// The connectors between editor, core and controller, with a real plug-in and a recording
// core: custom-view handles, editor notifications, the order of an edit, value queries and
// the core's host messages.
#include "recordingcore.h"

#include "editorhost/customviewcontroller.h"
#include "vst3/guipluginconnector.h"
#include "vst3/pluginhostconnector.h"
#include "vst3/vst3plugin.h"

#include "tools/vst3host/componenthandler.h"

#include "core/controlids.h"

#include <gtest/gtest.h>

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace Steinberg::Vst::Trevok;

namespace {

// Counts each callback, so a test can tell which view a handle forwarded to and confirm that an
// emptied handle forwards nothing.
struct CountingView : ICustomView
{
    void updateView() override { ++updates; }
    void pushDataValue(double) override { ++values; }
    void sendMessage(void*) override { ++messages; }
    int updates = 0, values = 0, messages = 0;
};

// A plug-in initialised for the test, terminated and released at the end.
struct InitialisedPlugin
{
    InitialisedPlugin()
    {
        plugin = new VST3Plugin;
        // A null context is used. EXPECT lets the test go on if initialisation fails.
        EXPECT_EQ(plugin->initialize(nullptr), kResultOk);
    }
    ~InitialisedPlugin()
    {
        // Terminated before the final release, the same order a host uses.
        plugin->terminate();
        plugin->release();
    }
    VST3Plugin* operator->() const { return plugin; }
    VST3Plugin* plugin;
};

} // namespace

// Registering a second view under a name already in use swaps the view inside the existing handle.
// There is still one handle, both messages carry the same pointer, and calls through it reach only
// the second view.
TEST(GUIPluginConnectorTest, RegistrationKeepsOneHandlePerNameAndTheCoreSeesTheHandle)
{
    RecordingCore core;
    GUIPluginConnector connector(&core, nullptr);
    CountingView first, second;
    EXPECT_TRUE(connector.registerCustomView("wave", &first));
    EXPECT_TRUE(connector.registerCustomView("wave", &second));
    ASSERT_EQ(connector.customViewHandles().size(), 1u);
    ASSERT_EQ(core.messages.size(), 2u);
    EXPECT_EQ(core.messages[0].messageCode, REGISTER_CUSTOM_VIEW);
    EXPECT_EQ(core.messages[0].text, "wave");
    EXPECT_EQ(core.messages[0].data, core.messages[1].data);

    auto* handle = static_cast<ICustomView*>(core.messages[1].data);
    handle->updateView();
    handle->pushDataValue(1.0);
    EXPECT_EQ(second.updates, 1);
    EXPECT_EQ(second.values, 1);
    EXPECT_EQ(first.updates, 0);
}

// One view registered under two names. Unregistering it empties only the handle for "a-meter", the
// first in name order. A view that was never registered gives false and sends no message.
TEST(GUIPluginConnectorTest, UnregisteringClearsOnlyTheFirstHandleInNameOrder)
{
    RecordingCore core;
    GUIPluginConnector connector(&core, nullptr);
    CountingView view, other;
    connector.registerCustomView("b-meter", &view);
    connector.registerCustomView("a-meter", &view);
    EXPECT_TRUE(connector.unregisterCustomView(&view));
    EXPECT_EQ(connector.customViewHandles().at("a-meter")->view, nullptr);
    EXPECT_EQ(connector.customViewHandles().at("b-meter")->view, &view);
    EXPECT_EQ(core.messages.back().messageCode, UNREGISTER_CUSTOM_VIEW);
    EXPECT_EQ(core.messages.back().text, "");

    const std::size_t sent = core.messages.size();
    EXPECT_FALSE(connector.unregisterCustomView(&other));
    EXPECT_EQ(core.messages.size(), sent);
}

// After guiClosing, every custom-view and sub-controller handle forwards nothing, so all the view
// counters stay at zero.
TEST(GUIPluginConnectorTest, ClosingEmptiesEveryHandleBeforeTheCoreHearsOfIt)
{
    RecordingCore core;
    GUIPluginConnector connector(&core, nullptr);
    CountingView view, controller;
    connector.registerCustomView("view", &view);
    connector.registerSubController("sub", &controller);
    EXPECT_EQ(core.messages.back().messageCode, REGISTER_SUB_CONTROLLER);
    auto* viewHandle = connector.customViewHandles().at("view");
    auto* subHandle = connector.subControllerHandles().at("sub");

    EXPECT_TRUE(connector.guiOpened());
    EXPECT_TRUE(connector.guiTimerTick());
    EXPECT_TRUE(connector.guiClosing());
    // The three GUI notifications reach the core in the order they were made.
    EXPECT_EQ(core.messages[core.messages.size() - 3].messageCode, GUI_OPENED);
    EXPECT_EQ(core.messages[core.messages.size() - 2].messageCode, GUI_TIMER_TICK);
    EXPECT_EQ(core.messages.back().messageCode, GUI_CLOSING);
    EXPECT_EQ(core.messages.back().data, nullptr);

    viewHandle->updateView();
    viewHandle->pushDataValue(2.0);
    viewHandle->sendMessage(nullptr);
    subHandle->updateView();
    EXPECT_EQ(view.updates + view.values + view.messages + controller.updates, 0);
}

// Without a core, registration still stores the handle but reports false. guiClosing leaves the
// handle alone, and value queries return 0.
TEST(GUIPluginConnectorTest, WithoutACoreEveryNotificationAnswersFalseButHandlesAreKept)
{
    GUIPluginConnector connector(nullptr, nullptr);
    CountingView view;
    EXPECT_FALSE(connector.registerCustomView("v", &view));
    EXPECT_EQ(connector.customViewHandles().at("v")->view, &view);
    EXPECT_FALSE(connector.guiOpened());
    EXPECT_FALSE(connector.guiClosing());
    EXPECT_EQ(connector.customViewHandles().at("v")->view, &view);  // untouched
    EXPECT_FALSE(connector.interceptControlChange(1, 0.5f));
    EXPECT_EQ(connector.getNormalizedParameterValue(0), 0.0);
    EXPECT_EQ(connector.getActualParameterValue(0), 0.0);
}

// The observer records the state at the moment of performEdit. This proves the core's member and
// the controller were already updated when the host was told.
TEST(GUIPluginConnectorTest, AnEditReachesTheCoreThenTheControllerThenTheHost)
{
    InitialisedPlugin plugin;
    PluginCore& core = *plugin->pluginCore();

    // The host hears of the edit last: by then the core's member and the controller hold it.
    struct Observer : vst3host::ComponentHandler
    {
        tresult PLUGIN_API performEdit(ParamID id, ParamValue value) override
        {
            coreMemberAtEdit = core->m_dBass;
            controllerAtEdit = plugin->getParamNormalized(id);
            return ComponentHandler::performEdit(id, value);
        }
        PluginCore* core = nullptr;
        VST3Plugin* plugin = nullptr;
        double coreMemberAtEdit = 0.0, controllerAtEdit = 0.0;
    } host;
    host.core = &core;
    host.plugin = plugin.plugin;
    plugin->setComponentHandler(&host);

    const double actual = 0.82;
    // Converts the plain value 0.82 with the plug-in's own mapping, so the test does not depend on
    // the parameter's range.
    const double normalized = plugin->plainParamToNormalized(m_dBass, actual);
    plugin->editorConnector()->parameterChanged(m_dBass, actual, normalized);
    ASSERT_EQ(host.edits().size(), 1u);
    EXPECT_EQ(host.edits()[0].kind, vst3host::ComponentHandler::Edit::Perform);
    EXPECT_EQ(host.coreMemberAtEdit, actual);
    EXPECT_DOUBLE_EQ(host.controllerAtEdit, normalized);
    EXPECT_FLOAT_EQ(core.parameterValueFloat(m_dBass), static_cast<float>(actual));
    EXPECT_DOUBLE_EQ(plugin->editorConnector()->getNormalizedParameterValue(m_dBass), normalized);
    EXPECT_NEAR(plugin->editorConnector()->getActualParameterValue(m_dBass), actual, 1e-12);

    // Without a component handler nothing fails.
    plugin->setComponentHandler(nullptr);
    // With no handler the edit still reaches the core, and no host call is made.
    plugin->editorConnector()->parameterChanged(m_dBass, 0.3, plugin->plainParamToNormalized(m_dBass, 0.3));
    EXPECT_FLOAT_EQ(core.parameterValueFloat(m_dBass), 0.3f);
}

TEST(PluginHostConnectorTest, AppliesUpdatesInListOrderAndIgnoresOtherCodes)
{
    InitialisedPlugin plugin;
    HostMessage message;
    // Updates are applied in list order, so the second treble value, 0.9, is the one that remains.
    message.parameterUpdates = {{m_dTreble, 0.3, 0, 0}, {m_dTreble, 0.9, 0, 0}, {m_dVolume, 1.0, 0, 0}};
    plugin->coreHostConnector()->deliverHostMessage(message);
    EXPECT_FLOAT_EQ(plugin->pluginCore()->parameterValueFloat(m_dTreble), 0.9f);
    // The controller's normalized value, converted back to plain, must match the value the core
    // got.
    EXPECT_NEAR(plugin->normalizedParamToPlain(m_dTreble, plugin->getParamNormalized(m_dTreble)), 0.9, 1e-9);
    EXPECT_NEAR(plugin->pluginCore()->parameterValue(m_dVolume), 1.0, 1e-6);

    HostMessage ignored;
    // A non-zero message code causes the whole update list to be ignored, so treble stays at 0.9.
    ignored.messageCode = 1;
    ignored.parameterUpdates = {{m_dTreble, 0.1, 0, 0}};
    plugin->coreHostConnector()->deliverHostMessage(ignored);
    EXPECT_FLOAT_EQ(plugin->pluginCore()->parameterValueFloat(m_dTreble), 0.9f);
}
