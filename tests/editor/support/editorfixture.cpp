/*
 * Sets up editor tests: SetUp clones the shared core's parameters and gives them to a
 * RecordingConnector, and open builds an InspectableGUI on a description and opens it headless.
 * TearDown destroys the editor before it deletes the parameter copies the editor points at. The
 * free helpers walk a view tree depth first and drive a control inside a begin/end edit bracket,
 * as a user gesture would. The fixture's own helpers click and type through the headless platform
 * and answer save dialogs through a hook.
 */
#include "support/editorfixture.h"

#include "gui/lib/controls/ctextedit.h"
#include "gui/lib/vstkeycode.h"

namespace editortest {

using namespace VSTGUI;

PluginCore& sharedCore()
{
    // A function-local static is built on the first call and shared by every test in the program,
    // so any change one test makes to it is seen by later tests.
    static PluginCore core;
    return core;
}

std::vector<CView*> allViews(CView* root)
{
    std::vector<CView*> views;
    if (!root)
        return views;
    // The root comes before its children, so the list is in pre-order, and each child's whole
    // subtree is appended before the next child is visited.
    views.push_back(root);
    if (CViewContainer* container = root->asViewContainer())
        for (uint32_t i = 0; i < container->getNbViews(); ++i)
            for (CView* view : allViews(container->getView(i)))
                views.push_back(view);
    return views;
}

void userSetsNormalized(CControl* control, float normalized)
{
    // valueChanged sits between beginEdit and endEdit, so listeners see the change inside the
    // gesture, as a drag would deliver it.
    control->beginEdit();
    control->setValueNormalized(normalized);
    control->valueChanged();
    control->endEdit();
}

void userSetsValue(CControl* control, float value)
{
    control->beginEdit();
    control->setValue(value);
    control->valueChanged();
    control->endEdit();
}

void EditorTest::SetUp()
{
    // Each test gets fresh copies, and TearDown deletes them.
    parameters = sharedCore().cloneParameters(true);
    connector = std::make_unique<RecordingConnector>(parameters);
}

void EditorTest::TearDown()
{
    // The editor goes first because it was opened with a pointer to `parameters`. Deleting the
    // copies first would leave it pointing at freed objects.
    gui.reset();
    for (PluginParameter* p : parameters)
        delete p;
    parameters.clear();
    // Clears the static hook, because its lambda captures `this` and must not answer a later
    // test's dialogs.
    CNewFileSelector::setAnswerHook(nullptr);
}

bool EditorTest::open(const std::string& description, bool withConnector)
{
    gui = std::make_unique<InspectableGUI>(description.c_str());
    // With withConnector false the editor gets no plug-in side, so nothing reaches `connector`.
    return gui->open("Editor", nullptr, &parameters, PlatformType::kHeadless,
                     withConnector ? connector.get() : nullptr);
}

CPoint EditorTest::centreOf(const CView* view) const
{
    const CRect& r = view->getViewSize();
    // Takes the midpoint of the view's own rect, maps it to frame coordinates, then maps that
    // through the frame's transform to window pixels. At zoom 2, a frame point of (50, 20) becomes
    // (100, 40).
    const CPoint centre = view->localToFrame(CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    return frame()->getTransform().transform(centre);
}

void EditorTest::typeIntoField(CControl* field, const std::string& text)
{
    platform()->click(centreOf(field));
    platform()->pressKey(VKEY_BACK);  // the whole text is selected: start from nothing
    platform()->typeText(text);
    platform()->pressKey(VKEY_RETURN);
}

void EditorTest::answerSaveDialogsWith(const std::string& path)
{
    // The lambda captures `this` and a copy of `path`, and it records each request before
    // answering. An empty path answers nullopt, which cancels the dialog.
    CNewFileSelector::setAnswerHook([this, path](const CNewFileSelector::Request& request) -> std::optional<std::string> {
        dialogRequests.push_back(request);
        if (path.empty())
            return std::nullopt;
        return path;
    });
}

} // namespace editortest
