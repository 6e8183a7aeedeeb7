// The plug-in view PluginEditor on an in-process VST3Plugin: the view the host asks for, its
// platform type, its size and how the host may not change it, the update handlers that keep
// open controls in step with the controller, and what detaching leaves behind.
#include "vst3/plugineditor.h"
#include "vst3/vst3plugin.h"

#include "tools/vst3host/plugininstance.h"
#include "tools/vst3host/runloop.h"

#include "PluginKernel/controlbinding.h"
#include "PluginKernel/editorfunctionids.h"
#include "core/controlids.h"
#include "core/plugincore.h"
#include "gui/lib/cframe.h"
#include "gui/lib/controls/csegmentbutton.h"

#include "base/source/updatehandler.h"
#include "pluginterfaces/gui/iplugviewcontentscalesupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <tuple>

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace Steinberg::Vst::Trevok;

namespace {

// The host's frame: records resize requests and what getSize answered meanwhile, and
// answers them as a host does (resize, then onSize) or as other hosts do; it offers the
// harness's run loop when given one.
class RecordingPlugFrame : public IPlugFrame
{
public:
    // How resizeView answers the view. ResizeThenOnSize calls back into onSize before returning,
    // as a host that resizes at once does.
    enum class Answer
    {
        ResizeThenOnSize,
        AgreeWithoutOnSize,  // kResultOk, and onSize never comes
        Refuse,              // kResultFalse
    };

    explicit RecordingPlugFrame(vst3host::RunLoop* loop = nullptr) : runLoop(loop) {}
    virtual ~RecordingPlugFrame() = default;
    // Records the request and what getSize answers at that moment, before any onSize. Tests use
    // this to check that the view still reports its old size while the host is asked.
    tresult PLUGIN_API resizeView(IPlugView* view, ViewRect* newSize) SMTG_OVERRIDE
    {
        requests.push_back(*newSize);
        ViewRect current;
        view->getSize(&current);
        sizesDuringRequests.push_back(current);
        switch (answer) {
        case Answer::ResizeThenOnSize: {
            // Passes a copy, so onSize gets its own rect rather than the caller's.
            ViewRect size = *newSize;
            return view->onSize(&size);
        }
        case Answer::AgreeWithoutOnSize:
            return kResultOk;
        case Answer::Refuse:
            return kResultFalse;
        }
        // Reached only with a value outside the enum.
        return kResultFalse;
    }
    // Hands out the harness run loop as Linux::IRunLoop only when one was given, adding the
    // reference the caller will release. Any other interface gets null and kNoInterface.
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) SMTG_OVERRIDE
    {
        QUERY_INTERFACE(iid, obj, IPlugFrame::iid, IPlugFrame)
        if (runLoop && FUnknownPrivate::iidEqual(iid, Linux::IRunLoop::iid)) {
            runLoop->addRef();
            *obj = static_cast<Linux::IRunLoop*>(runLoop);
            return kResultOk;
        }
        *obj = nullptr;
        return kNoInterface;
    }
    // Answers 1 without counting, so no release frees the frame; the fixture holds it as a plain
    // member.
    uint32 PLUGIN_API addRef() SMTG_OVERRIDE { return 1; }
    uint32 PLUGIN_API release() SMTG_OVERRIDE { return 1; }

    std::vector<ViewRect> requests;
    std::vector<ViewRect> sizesDuringRequests;  // what getSize answered while each was asked
    Answer answer = Answer::ResizeThenOnSize;
    vst3host::RunLoop* runLoop;
};

// The four edges as a tuple, so EXPECT_EQ can compare two rects and print both on failure.
std::tuple<int32, int32, int32, int32> corners(const ViewRect& r)
{
    return {r.left, r.top, r.right, r.bottom};
}

// The update handler's total dependency count. Tests compare it before and after to find
// dependents left behind.
std::size_t allDependencies()
{
    return UpdateHandler::instance()->countDependencies();
}

class PluginEditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        // adopt takes over the new plug-in. The processor is cast back to VST3Plugin to reach
        // createView and the core.
        instance = vst3host::PluginInstance::adopt(static_cast<IComponent*>(new VST3Plugin), error);
        ASSERT_TRUE(instance) << error;
        plugin = static_cast<VST3Plugin*>(instance->processor());
        view = plugin->createView(ViewType::kEditor);
        ASSERT_NE(view, nullptr);
        editor = dynamic_cast<PluginEditor*>(view);
        ASSERT_NE(editor, nullptr);
        // Counted after the view exists but before attach, so later differences show only what
        // attaching adds.
        dependenciesBefore = allDependencies();
    }
    void TearDown() override
    {
        // A test that released the view itself sets it to null, so it is not released twice.
        if (view)
            view->release();
        instance.reset();
    }
    void attach()
    {
        ASSERT_EQ(view->setFrame(&plugFrame), kResultOk);
        // A null parent is passed; the tests only need attached to succeed and create the editor's
        // frame.
        ASSERT_EQ(view->attached(nullptr, kPlatformTypeX11EmbedWindowID), kResultOk);
        ASSERT_NE(editor->getFrame(), nullptr);
    }
    ViewRect size() const
    {
        ViewRect rect;
        EXPECT_EQ(view->getSize(&rect), kResultOk);
        return rect;
    }
    // Dereferences without a check, so use it only for tags the editor binds.
    VSTGUI::ControlBinding& binding(int32 tag) const { return *editor->getControlBinding(tag); }

    std::unique_ptr<vst3host::PluginInstance> instance;
    VST3Plugin* plugin = nullptr;
    IPlugView* view = nullptr;
    PluginEditor* editor = nullptr;
    RecordingPlugFrame plugFrame;
    std::size_t dependenciesBefore = 0;
};

// Built by hand rather than through the fixture, so createView can be tried before initialize.
// Only the exact name "editor" gives a view; a different case, a trailing space, an empty name and
// other names all give null.
TEST(PluginEditorViewName, OnlyTheEditorNameOfAnInitializedPluginGivesAView)
{
    auto* plugin = new VST3Plugin;
    EXPECT_EQ(plugin->createView("editor"), nullptr) << "no core before initialize";
    ASSERT_EQ(plugin->initialize(nullptr), kResultOk);
    for (const char* name : {"Editor", "editor ", "", "view"})
        EXPECT_EQ(plugin->createView(name), nullptr) << name;
    IPlugView* view = plugin->createView("editor");
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(dynamic_cast<PluginEditor*>(view)->isA("PluginEditor"));
    EXPECT_EQ(view->release(), 0u) << "the host holds the only reference";
    plugin->terminate();
    plugin->release();
}

TEST_F(PluginEditorTest, EmbedsOnlyInX11Windows)
{
    EXPECT_EQ(view->isPlatformTypeSupported(kPlatformTypeX11EmbedWindowID), kResultTrue);
    // Near misses of the X11 name are refused too, so the match is exact and not by prefix.
    for (const char* type : {kPlatformTypeHWND, kPlatformTypeNSView, "", "X11EmbedWindowIDx", "X11EmbedWindow"})
        EXPECT_EQ(view->isPlatformTypeSupported(type), kInvalidArgument) << type;
    EXPECT_EQ(view->isPlatformTypeSupported(nullptr), kInvalidArgument);
}

TEST_F(PluginEditorTest, AttachedTakesTheEditorsSizeAndFollowsEveryBoundParameter)
{
    attach();
    // 890 by 525 is the editor's size at the Normal step with factor 1.
    EXPECT_EQ(corners(size()), corners(ViewRect(0, 0, 890, 525)));
    // attached asks the host for that size exactly once.
    ASSERT_EQ(plugFrame.requests.size(), 1u);
    EXPECT_EQ(corners(plugFrame.requests[0]), corners(ViewRect(0, 0, 890, 525)));

    // One handler per host parameter that a control shows, each a dependent of its parameter.
    std::size_t bound = 0;
    for (int32 i = 0; i < plugin->getParameterCount(); ++i) {
        ParameterInfo info{};
        plugin->getParameterInfo(i, info);
        // Only parameters that some control shows have a binding. Each bound parameter object gets
        // exactly one dependent.
        if (editor->getControlBinding(static_cast<int32>(info.id))) {
            ++bound;
            EXPECT_EQ(UpdateHandler::instance()->countDependencies(plugin->getParameterObject(info.id)), 1u) << info.id;
        }
    }
    EXPECT_GT(bound, 90u);
    // One handler per binding, no more.
    EXPECT_EQ(editor->updateHandlerCount(), bound);
    // The global count rises by exactly the handlers, so attaching registers no other dependents.
    EXPECT_EQ(allDependencies(), dependenciesBefore + bound);

    // removed drops every handler and the frame.
    EXPECT_EQ(view->removed(), kResultOk);
    EXPECT_EQ(editor->updateHandlerCount(), 0u);
    EXPECT_EQ(allDependencies(), dependenciesBefore) << "no parameter keeps a dependent of this view";
    EXPECT_EQ(editor->getFrame(), nullptr);

    attach();  // a second attach opens a fresh editor with fresh handlers
    EXPECT_EQ(editor->updateHandlerCount(), bound);
    view->removed();
}

TEST_F(PluginEditorTest, BeforeAttachedGetSizeAnswersTheSizeTheEditorOpensAt)
{
    // Hosts size their window from getSize before they attach the view.
    const struct
    {
        int32 scaleIndex;  // "Scale GUI": Tiny, Small, Medium, Normal, Large, Giant
        ViewRect expected;
    } cases[] = {{3, {0, 0, 890, 525}}, {4, {0, 0, 1112, 656}}, {5, {0, 0, 1335, 787}}, {0, {0, 0, 578, 341}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scaleIndex);
        // The parameter spans six steps, so step k is k/5; index 4 is 0.8.
        plugin->setParamNormalized(SCALE_GUI_SIZE, c.scaleIndex / 5.0);
        EXPECT_EQ(corners(size()), corners(c.expected));
        attach();
        EXPECT_EQ(corners(size()), corners(c.expected)) << "the editor opened at that size";
        EXPECT_EQ(corners(plugFrame.requests.back()), corners(c.expected));
        EXPECT_EQ(editor->getFrame()->getViewSize(), VSTGUI::CRect(0, 0, c.expected.right, c.expected.bottom));
        // Detaches before the next case, so each attach starts a fresh editor.
        view->removed();
    }
}

TEST_F(PluginEditorTest, ScaleChangesAskTheHostFirstAndTakeTheSizeFromOnSize)
{
    attach();
    editor->applyGuiScale(4);  // "Large"
    ASSERT_FALSE(plugFrame.requests.empty());
    EXPECT_EQ(corners(plugFrame.requests.back()), corners(ViewRect(0, 0, 1112, 656)));
    EXPECT_EQ(corners(plugFrame.sizesDuringRequests.back()), corners(ViewRect(0, 0, 890, 525)))
        << "getSize answers the old size while the host resizes its window";
    // After the host's onSize, the view and the frame both take the new size.
    EXPECT_EQ(corners(size()), corners(ViewRect(0, 0, 1112, 656)));
    EXPECT_EQ(editor->getFrame()->getViewSize(), VSTGUI::CRect(0, 0, 1112, 656));
    view->removed();
}

TEST_F(PluginEditorTest, AHostThatSkipsOnSizeOrRefusesLeavesViewAndFrameAgreeing)
{
    using Answer = RecordingPlugFrame::Answer;
    // For both answers, the editor settles its own size instead of waiting for an onSize that
    // never comes. getSize and the frame therefore still match each requested size.
    for (Answer answer : {Answer::AgreeWithoutOnSize, Answer::Refuse}) {
        SCOPED_TRACE(static_cast<int>(answer));
        plugFrame.answer = answer;
        attach();
        EXPECT_EQ(corners(size()), corners(ViewRect(0, 0, 890, 525)));
        for (const auto& [scaleIndex, expected] :
             {std::pair{4, ViewRect(0, 0, 1112, 656)}, std::pair{5, ViewRect(0, 0, 1335, 787)},
              std::pair{0, ViewRect(0, 0, 578, 341)}}) {
            editor->applyGuiScale(scaleIndex);
            EXPECT_EQ(corners(plugFrame.requests.back()), corners(expected));
            EXPECT_EQ(corners(size()), corners(expected));
            EXPECT_EQ(editor->getFrame()->getViewSize(), VSTGUI::CRect(0, 0, expected.right, expected.bottom));
        }
        // Back to Normal, so the next answer starts from 890 by 525.
        editor->applyGuiScale(3);
        view->removed();
    }
}

TEST_F(PluginEditorTest, TheHostCannotResizeTheViewButTheEditorCan)
{
    attach();
    // checkSizeConstraint answers kResultFalse and rewrites the rect: it keeps the proposed left
    // and top and sets right and bottom to the editor's. For example, (10, 20, 1000, 700) becomes
    // (10, 20, 890, 525).
    EXPECT_EQ(view->canResize(), kResultFalse);
    struct Case
    {
        ViewRect proposed, answered;
    };
    const Case cases[] = {{{0, 0, 1000, 700}, {0, 0, 890, 525}}, {{10, 20, 1000, 700}, {10, 20, 890, 525}},
                          {{0, 0, 100, 100}, {0, 0, 890, 525}}};
    for (const Case& c : cases) {
        ViewRect rect = c.proposed;
        EXPECT_EQ(view->checkSizeConstraint(&rect), kResultFalse);
        EXPECT_EQ(corners(rect), corners(c.answered));
    }
    EXPECT_EQ(view->checkSizeConstraint(nullptr), kInvalidArgument);
    EXPECT_EQ(view->getSize(nullptr), kInvalidArgument);
    // onSize with null is accepted and changes nothing.
    EXPECT_EQ(view->onSize(nullptr), kResultOk);
    EXPECT_EQ(corners(size()), corners(ViewRect(0, 0, 890, 525)));

    // The editor's own request drops the origin and truncates fractions, so (5, 5, 578.6, 341.9)
    // becomes (0, 0, 578, 341), and it goes through the host's resizeView.
    EXPECT_TRUE(editor->setWindowFrameSize(5, 5, 578.6, 341.9));
    EXPECT_EQ(corners(size()), corners(ViewRect(0, 0, 578, 341)));
    EXPECT_EQ(corners(plugFrame.requests.back()), corners(ViewRect(0, 0, 578, 341)));
    EXPECT_EQ(editor->getFrame()->getViewSize(), VSTGUI::CRect(0, 0, 578, 341)) << "onSize sized the frame";
    double values[4] = {-1, -1, -1, -1};
    // Filled with -1 first, so a call that wrote nothing would show.
    EXPECT_TRUE(editor->getWindowFrameSize(&values[0], &values[1], &values[2], &values[3]));
    EXPECT_EQ(values[2], 578);
    EXPECT_EQ(values[3], 341);

    editor->applyGuiScale(4);  // the editor's own scale goes through to the host
    EXPECT_EQ(corners(plugFrame.requests.back()), corners(ViewRect(0, 0, 1112, 656)));
    view->removed();
}

// The view's content scale support: the zoom is the "Scale GUI" step times the host's factor,
// and getSize, onSize, checkSizeConstraint and resizeView agree on it to the pixel.
class PluginEditorScaleTest : public PluginEditorTest
{
protected:
    // Reaches setContentScaleFactor through queryInterface and releases the reference that
    // queryInterface took. If the interface is missing, the test fails and kNoInterface is
    // returned.
    tresult setFactor(float factor)
    {
        IPlugViewContentScaleSupport* scaling = nullptr;
        EXPECT_EQ(view->queryInterface(IPlugViewContentScaleSupport::iid, reinterpret_cast<void**>(&scaling)),
                  kResultOk);
        if (!scaling)
            return kNoInterface;
        const tresult result = scaling->setContentScaleFactor(factor);
        scaling->release();
        return result;
    }
};

TEST_F(PluginEditorScaleTest, BeforeAttachedTheFactorIsKeptAndTheEditorOpensAtStepTimesFactor)
{
    const struct
    {
        int32 scaleIndex;
        float factor;
        // Each expected size is Normal times the step's zoom times the factor, truncated. Step 4
        // at 1.5 gives 890 × 1.875 = 1668.75 → 1668 and 525 × 1.875 = 984.375 → 984. Step 0 at 0.5
        // gives 289.25 → 289 and 170.6 → 170.
        ViewRect expected;
    } cases[] = {
        {3, 2.f, {0, 0, 1780, 1050}},  {3, 1.5f, {0, 0, 1335, 787}}, {5, 2.f, {0, 0, 2670, 1575}},
        {4, 1.5f, {0, 0, 1668, 984}},  {0, 0.5f, {0, 0, 289, 170}},  {3, 1.f, {0, 0, 890, 525}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.scaleIndex << " factor " << c.factor);
        plugin->setParamNormalized(SCALE_GUI_SIZE, c.scaleIndex / 5.0);
        // setFrame comes before the factor is set, so the factor arrives while the view is not yet
        // attached.
        ASSERT_EQ(view->setFrame(&plugFrame), kResultOk);
        EXPECT_EQ(setFactor(c.factor), kResultTrue);
        EXPECT_EQ(corners(size()), corners(c.expected)) << "what the host sizes its window from";
        // Cleared, so the single request checked below is the one attach makes.
        plugFrame.requests.clear();
        attach();
        EXPECT_EQ(corners(size()), corners(c.expected));
        ASSERT_EQ(plugFrame.requests.size(), 1u);
        EXPECT_EQ(corners(plugFrame.requests[0]), corners(c.expected));
        EXPECT_EQ(editor->getFrame()->getViewSize(), VSTGUI::CRect(0, 0, c.expected.right, c.expected.bottom));
        // The frame's transform carries the whole zoom, step times factor.
        EXPECT_EQ(editor->getFrame()->getTransform().m11, VSTGUI::PluginGUI::zoomFactorOfScale(c.scaleIndex) * c.factor);
        ViewRect proposed(0, 0, 100, 100);
        EXPECT_EQ(view->checkSizeConstraint(&proposed), kResultFalse);
        EXPECT_EQ(corners(proposed), corners(c.expected));
        view->removed();
    }
}

TEST_F(PluginEditorScaleTest, WhileAttachedANewFactorIsAskedForOnceAndTheSameOneChangesNothing)
{
    attach();
    const struct
    {
        float factor;
        ViewRect expected;
        // How many resize requests the step should add: 0 when the factor equals the current one.
        std::size_t newRequests;
    } steps[] = {{2.f, {0, 0, 1780, 1050}, 1}, {2.f, {0, 0, 1780, 1050}, 0}, {1.5f, {0, 0, 1335, 787}, 1},
                 {1.f, {0, 0, 890, 525}, 1},   {1.f, {0, 0, 890, 525}, 0}};
    ViewRect before = size();
    for (const auto& step : steps) {
        SCOPED_TRACE(step.factor);
        const std::size_t requests = plugFrame.requests.size();
        EXPECT_EQ(setFactor(step.factor), kResultTrue);
        ASSERT_EQ(plugFrame.requests.size(), requests + step.newRequests);
        if (step.newRequests) {
            EXPECT_EQ(corners(plugFrame.requests.back()), corners(step.expected));
            EXPECT_EQ(corners(plugFrame.sizesDuringRequests.back()), corners(before))
                << "getSize answers the old size while the host resizes";
        }
        EXPECT_EQ(corners(size()), corners(step.expected));
        EXPECT_EQ(editor->getFrame()->getViewSize(), VSTGUI::CRect(0, 0, step.expected.right, step.expected.bottom));
        // The size this step ended at, used by the next step's check on what getSize answered
        // during the request.
        before = size();
    }
    // The user's "Scale GUI" step multiplies with the screen's factor.
    EXPECT_EQ(setFactor(2.f), kResultTrue);
    editor->applyGuiScale(4);  // "Large"
    // Step 4 at factor 2 gives 890 × 2.5 = 2225 and 525 × 2.5 = 1312.5, truncated to 1312.
    EXPECT_EQ(corners(plugFrame.requests.back()), corners(ViewRect(0, 0, 2225, 1312)));
    EXPECT_EQ(corners(size()), corners(ViewRect(0, 0, 2225, 1312)));
    view->removed();
}

TEST_F(PluginEditorScaleTest, RefusedFactorsChangeNothingAndAHostThatRefusesToResizeStillAgrees)
{
    attach();
    // Zero, negative, NaN and infinite factors are refused, and so are 4.5 and 0.25; each refusal
    // makes no request and leaves the size alone.
    for (const float factor : {0.f, -2.f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity(), 4.5f, 0.25f}) {
        SCOPED_TRACE(factor);
        const std::size_t requests = plugFrame.requests.size();
        EXPECT_EQ(setFactor(factor), kInvalidArgument);
        EXPECT_EQ(plugFrame.requests.size(), requests);
        EXPECT_EQ(corners(size()), corners(ViewRect(0, 0, 890, 525)));
    }
    // With the host refusing, the view and the frame still take the new size.
    plugFrame.answer = RecordingPlugFrame::Answer::Refuse;
    EXPECT_EQ(setFactor(2.f), kResultTrue);
    EXPECT_EQ(corners(size()), corners(ViewRect(0, 0, 1780, 1050)));
    EXPECT_EQ(editor->getFrame()->getViewSize(), VSTGUI::CRect(0, 0, 1780, 1050));
    view->removed();
}

TEST_F(PluginEditorScaleTest, LaterViewsOfTheInstanceStartFromTheHostsFactor)
{
    EXPECT_EQ(setFactor(1.5f), kResultTrue);
    // The old view is released before a new one is created. The new view answers 1335 by 787 (1.5
    // times Normal) before any setFactor call on it, so the factor is kept by the plug-in instance
    // and not by the view.
    view->release();
    view = plugin->createView(ViewType::kEditor);
    editor = dynamic_cast<PluginEditor*>(view);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(corners(size()), corners(ViewRect(0, 0, 1335, 787)));
    attach();
    EXPECT_EQ(corners(size()), corners(ViewRect(0, 0, 1335, 787)));
    view->removed();
}

TEST_F(PluginEditorTest, HostChangesMoveControlsAndEditsReachCoreControllerAndHost)
{
    attach();
    // Automation: the controller's value reaches every control of the tag at once.
    plugin->setParamNormalized(m_dBass, 0.75);
    for (VSTGUI::CControl* control : binding(m_dBass).controls)
        EXPECT_FLOAT_EQ(control->getValueNormalized(), 0.75f);
    // On the default, the default exactly.
    const double volumeDefault = plugin->pluginCore()->findParameter(m_dVolume)->normalizedDefault();
    // Moving away first makes the return to the default a real change.
    plugin->setParamNormalized(m_dVolume, 0.9);
    plugin->setParamNormalized(m_dVolume, volumeDefault);
    // EXPECT_EQ rather than FLOAT_EQ, so the normalized default must land on the plain 0.26 with
    // no rounding drift.
    EXPECT_EQ(binding(m_dVolume).parameter.value, 0.26f);

    // The user moves the Treble knob: core, controller and host hear it, in that order, the
    // host inside the gesture.
    instance->handler().clear();
    VSTGUI::CControl* knob = binding(m_dTreble).controls.front();
    knob->beginEdit();
    knob->setValueNormalized(0.25f);
    knob->valueChanged();
    knob->endEdit();
    using Edit = vst3host::ComponentHandler::Edit;
    const std::vector<Edit>& edits = instance->handler().edits();
    ASSERT_EQ(edits.size(), 3u);
    EXPECT_EQ(edits[0].kind, Edit::Begin);
    EXPECT_EQ(edits[1].kind, Edit::Perform);
    EXPECT_EQ(edits[2].kind, Edit::End);
    for (const Edit& edit : edits)
        EXPECT_EQ(edit.id, static_cast<ParamID>(m_dTreble));
    EXPECT_FLOAT_EQ(static_cast<float>(edits[1].value), 0.25f);
    EXPECT_FLOAT_EQ(static_cast<float>(plugin->getParamNormalized(m_dTreble)), 0.25f);
    // Treble maps normalized 0.25 to 0.1 + 0.25 × 0.9 = 0.325 in the core.
    EXPECT_FLOAT_EQ(plugin->pluginCore()->parameterValueFloat(m_dTreble), 0.1f + 0.25f * 0.9f);

    // A program change sets every control and the page selector back to the first page.
    plugin->setParamNormalized(m_uVIEW, 1.0);
    auto* selector = dynamic_cast<VSTGUI::CSegmentButton*>(binding(m_uVIEW).controls.front());
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->getSelectedSegment(), 11u);
    ASSERT_EQ(instance->selectProgram(1), kResultOk);
    EXPECT_EQ(selector->getSelectedSegment(), 0u);
    view->removed();
}

TEST_F(PluginEditorTest, TimersRunOnTheHostsLoopWhileAttached)
{
    vst3host::RunLoop hostLoop;
    plugFrame.runLoop = &hostLoop;
    attach();
    EXPECT_EQ(hostLoop.timerCount(), 1u) << "the editor's refresh timer";
    view->removed();
    // removed takes the timer off the host loop and leaves no event handler there.
    EXPECT_EQ(hostLoop.timerCount(), 0u);
    EXPECT_EQ(hostLoop.eventHandlerCount(), 0u);
}

TEST_F(PluginEditorTest, ReleasingAnAttachedViewLeavesNoDependentsEvenAfterTerminate)
{
    attach();
    const std::size_t handlers = editor->updateHandlerCount();
    ASSERT_GT(handlers, 0u);
    const std::size_t attachedDependencies = allDependencies();
    plugin->terminate();  // a host that tears down out of order: the parameters leave the controller
    // terminate alone drops every handler, before the view is released.
    EXPECT_EQ(editor->updateHandlerCount(), 0u);
    const std::size_t afterTerminate = allDependencies();
    // LE rather than EQ, because other dependents may leave with the parameters. At minimum, each
    // handler's dependent must be gone.
    EXPECT_LE(afterTerminate, attachedDependencies - handlers) << "every handler left its parameter";
    view->release();
    view = nullptr;
    // Releasing the view afterwards removes nothing more, because no handler was left.
    EXPECT_EQ(allDependencies(), afterTerminate);
}

TEST_F(PluginEditorTest, TerminateWhileAttachedClosesTheEditorBeforeTheCoreGoes)
{
    vst3host::RunLoop hostLoop;
    plugFrame.runLoop = &hostLoop;
    attach();
    plugin->terminate();  // deletes the core and the connectors the open editor talks to
    // The frame is gone before the host has called removed.
    EXPECT_EQ(editor->getFrame(), nullptr);
    EXPECT_EQ(hostLoop.timerCount(), 0u) << "no refresh tick can reach the deleted core";
    // What the host does next reaches nothing that is gone.
    EXPECT_EQ(view->removed(), kResultOk);
    // After terminate, the view still answers the Normal size.
    EXPECT_EQ(corners(size()), corners(ViewRect(0, 0, 890, 525)));
    attach();  // an editor that reaches no plug-in
    // With the plug-in terminated, attach opens a frame that binds no parameter.
    EXPECT_EQ(editor->updateHandlerCount(), 0u);
    view->removed();
}

} // namespace
