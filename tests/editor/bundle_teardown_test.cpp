// The built bundle with its editor open, torn down by hosts in the orders hosts use: the
// view removed before or after terminate, the host's window destroyed first, the module left
// before terminate, the module unloaded and loaded again, and whatever is left done by the
// process's exit, where the host's own exit handler runs after the module's static objects
// are gone. Each order runs in a process
// of its own and must end with exit code 0: no crash, no double free, no X error that ends
// the host. Skipped without an X display.
#include "tools/vst3host/editorsession.h"
#include "tools/vst3host/module.h"
#include "tools/vst3host/plugininstance.h"

#include <gtest/gtest.h>

#include "tests/support/deathtests.h"

#include <X11/Xlib.h>  // after gtest: its macros (None, Bool) clash with gtest's names

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

enum class Step
{
    CloseEditor,    // removed() and the last release of the view
    DestroyWindow,  // the host destroys its window, the view still attached
    Terminate,      // the component's terminate, the instance still held
    ReleaseInstance,
    LeaveModule,   // ModuleExit, the module still loaded
    UnloadModule,  // the factory's release, ModuleExit and dlclose
    LoadAgain,     // the module, an instance and its editor again (drawing text), then all closed
    Exit,          // the process exits; the steps after it run from the host's exit handler
};

struct Host
{
    std::unique_ptr<vst3host::Module> module;
    std::unique_ptr<vst3host::PluginInstance> instance;
    std::unique_ptr<vst3host::EditorSession> session;
    std::vector<Step> afterExit;
};
Host* host = nullptr;  // left to the process on purpose: a host that exits keeps what it holds

void fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::_Exit(2);
}

void openEditor()
{
    std::string error;
    host->module = vst3host::Module::load(PRODUCT_BUNDLE_DIR, error);
    if (host->module)
        host->instance = vst3host::PluginInstance::create(*host->module, error);
    if (host->instance)
        host->session = vst3host::EditorSession::open(*host->instance, error);
    if (!host->session)
        fail(error.c_str());
    host->session->runFor(std::chrono::milliseconds(120));
}

void run(Step step)
{
    switch (step) {
    case Step::CloseEditor:
        host->session->close();
        break;
    case Step::DestroyWindow:
        host->session->window().destroy();
        host->session->runFor(std::chrono::milliseconds(120));  // the refresh timer draws on
        break;
    case Step::Terminate:
        host->instance->component()->terminate();
        break;
    case Step::ReleaseInstance:
        host->session.reset();  // keeps the host window's connection no longer than the instance
        host->instance.reset();
        break;
    case Step::LeaveModule:
        if (auto leave = reinterpret_cast<bool (*)()>(host->module->symbol("ModuleExit")); !leave || !leave())
            fail("ModuleExit failed");
        break;
    case Step::UnloadModule:
        host->module.reset();
        break;
    case Step::LoadAgain:
        openEditor();
        host->session.reset();
        host->instance.reset();
        host->module.reset();
        break;
    case Step::Exit:
        break;
    }
}

void runStepsLeftForExit()
{
    for (Step step : host->afterExit)
        run(step);
}

[[noreturn]] void tearDownInOrder(const std::vector<Step>& order)
{
    host = new Host;
    // Registered before the module loads, so it runs after the module's static objects are
    // destroyed, as the exit handler of a host that keeps its plug-ins in a global object.
    std::atexit(runStepsLeftForExit);
    openEditor();

    const auto exitAt = std::find(order.begin(), order.end(), Step::Exit);
    host->afterExit.assign(exitAt == order.end() ? order.end() : exitAt + 1, order.end());
    for (auto step = order.begin(); step != exitAt; ++step)
        run(*step);
    std::exit(0);
}

bool haveDisplay()
{
    Display* display = XOpenDisplay(nullptr);
    if (display)
        XCloseDisplay(display);
    return display != nullptr;
}

TEST(BundleTeardown, EveryOrderEndsTheProcessCleanly)
{
    if (!haveDisplay())
        GTEST_SKIP() << "no X display";
    if (!testsupport::programCanStartItselfAgain())
        GTEST_SKIP() << testsupport::noDeathTestsUnderEmulation;
    // A fresh process per order: the module must load after the exit handler is registered.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    using S = Step;
    const struct
    {
        const char* name;
        std::vector<Step> order;
    } orders[] = {
        {"in order", {S::CloseEditor, S::Terminate, S::ReleaseInstance, S::UnloadModule, S::Exit}},
        {"terminate while attached", {S::Terminate, S::CloseEditor, S::ReleaseInstance, S::UnloadModule, S::Exit}},
        {"module left first", {S::LeaveModule, S::CloseEditor, S::Terminate, S::ReleaseInstance, S::Exit}},
        {"window destroyed first", {S::DestroyWindow, S::CloseEditor, S::Terminate, S::ReleaseInstance, S::UnloadModule, S::Exit}},
        {"exit with everything open", {S::Exit}},
        {"exit with the editor open after terminate", {S::Terminate, S::Exit}},
        {"terminate from the exit handler", {S::CloseEditor, S::Exit, S::Terminate, S::ReleaseInstance}},
        {"everything from the exit handler", {S::Exit, S::CloseEditor, S::Terminate, S::ReleaseInstance, S::UnloadModule}},
        {"window destroyed, the rest at exit", {S::DestroyWindow, S::Exit, S::CloseEditor, S::Terminate, S::ReleaseInstance, S::UnloadModule}},
        {"unloaded from the exit handler", {S::CloseEditor, S::Terminate, S::ReleaseInstance, S::Exit, S::UnloadModule}},
        {"unloaded and loaded again", {S::CloseEditor, S::Terminate, S::ReleaseInstance, S::UnloadModule, S::LoadAgain, S::Exit}},
    };
    for (const auto& c : orders) {
        SCOPED_TRACE(c.name);
        EXPECT_EXIT(tearDownInOrder(c.order), ::testing::ExitedWithCode(0), "");
    }
}

} // namespace
