/*
 * UIViewSwitchContainer owns its controller and keeps visible only the child at currentIndex; it
 * tells the controller when it is attached to or removed from a tree.
 * UIDescriptionViewSwitchController builds one page per template name through the description. On
 * attach it searches the frame for the control carrying switchControlTag, holds a reference to it
 * and listens to it, turning its normalized value into a page index. Removal or destruction of the
 * container releases that control.
 */
#include "gui/uidescription/uiviewswitchcontainer.h"

#include <algorithm>
#include <sstream>

#include "gui/lib/cframe.h"
#include "gui/lib/controls/ccontrol.h"
#include "gui/uidescription/iuidescription.h"

namespace VSTGUI {

UIViewSwitchContainer::UIViewSwitchContainer(const CRect& size) : CViewContainer(size) {}

UIViewSwitchContainer::~UIViewSwitchContainer()
{
    // The controller is told first so it releases the control it follows; the unique_ptr deletes
    // the controller once the destructor body ends.
    if (controller)
        controller->switchContainerRemoved();
    removeAll();
}

void UIViewSwitchContainer::setController(IViewSwitchController* newController)
{
    controller.reset(newController);
}

bool UIViewSwitchContainer::addView(CView* view, CView* before)
{
    if (!CViewContainer::addView(view, before))
        return false;
    // Pages other than the current one stay hidden.
    for (uint32_t i = 0; i < getNbViews(); ++i)
        getView(i)->setVisible(static_cast<int32_t>(i) == currentIndex);
    return true;
}

void UIViewSwitchContainer::setCurrentViewIndex(int32_t index)
{
    if (index < 0 || index >= static_cast<int32_t>(getNbViews()))
        return;
    // The call is skipped only when the page is already showing; if the child at the current index
    // is hidden, it still runs and shows it.
    if (index == currentIndex && getView(static_cast<uint32_t>(index))->isVisible())
        return;
    currentIndex = index;
    for (uint32_t i = 0; i < getNbViews(); ++i)
        getView(i)->setVisible(static_cast<int32_t>(i) == currentIndex);
    invalid();
}

bool UIViewSwitchContainer::attached(CView* parent)
{
    if (!CViewContainer::attached(parent))
        return false;
    // The controller is told only after the base attach succeeds, so its search can reach the
    // frame through getFrame.
    if (controller)
        controller->switchContainerAttached();
    return true;
}

bool UIViewSwitchContainer::removed(CView* parent)
{
    // The controller is told before the base removal, while the container is still in the frame's
    // tree.
    if (controller)
        controller->switchContainerRemoved();
    return CViewContainer::removed(parent);
}

UIDescriptionViewSwitchController::UIDescriptionViewSwitchController(UIViewSwitchContainer* container,
                                                                     const IUIDescription* uiDescription,
                                                                     IController* controller)
    : IViewSwitchController(container), description(uiDescription), uiController(controller)
{
}

UIDescriptionViewSwitchController::~UIDescriptionViewSwitchController()
{
    stopFollowing();
}

void UIDescriptionViewSwitchController::setTemplateNames(const std::string& commaSeparatedNames)
{
    templateNames.clear();
    std::stringstream names(commaSeparatedNames);
    // Splitting by getline: "a,,b" gives "a", "", "b"; a trailing comma adds no empty name; an
    // empty string gives no names.
    for (std::string name; std::getline(names, name, ',');)
        templateNames.push_back(name);
}

void UIDescriptionViewSwitchController::buildPages()
{
    // With no description nothing is built, and pagesBuilt stays false.
    if (pagesBuilt || !description)
        return;
    pagesBuilt = true;
    for (const std::string& name : templateNames) {
        CView* page = description->createView(name.c_str(), uiController);
        if (!page)
            page = new CViewContainer(CRect(0, 0, viewSwitch->getWidth(), viewSwitch->getHeight()));
        viewSwitch->addView(page);
    }
    // The description and the controller are needed only while building.
    description = nullptr;
    uiController = nullptr;
}

int32_t UIDescriptionViewSwitchController::pageIndexFor(float normalized) const
{
    const auto count = static_cast<int32_t>(viewSwitch->getNbViews());
    // With no pages 0 is returned, which setCurrentViewIndex then ignores as out of range.
    if (count == 0)
        return 0;
    const float scaled = std::clamp(normalized, 0.f, 1.f) * static_cast<float>(count);
    // With N = 3, a value of 0.5 scales to 1.5 and gives page 1; 1.0 scales to 3 and min caps it
    // at 2. Clamping keeps values outside 0..1 on the end pages.
    return std::min(static_cast<int32_t>(scaled), count - 1);
}

void UIDescriptionViewSwitchController::valueChanged(CControl* control)
{
    viewSwitch->setCurrentViewIndex(pageIndexFor(control->getValueNormalized()));
}

namespace {
// Depth-first search in child order; the first control with the tag wins.
CControl* findControl(CViewContainer* container, int32_t tag)
{
    for (uint32_t i = 0; i < container->getNbViews(); ++i) {
        CView* view = container->getView(i);
        if (auto* control = dynamic_cast<CControl*>(view); control && control->getTag() == tag)
            return control;
        if (CViewContainer* inner = view->asViewContainer())
            if (CControl* found = findControl(inner, tag))
                return found;
    }
    return nullptr;
}
} // namespace

void UIDescriptionViewSwitchController::switchContainerAttached()
{
    // A tag of -1 means none was set. A control already followed is not looked up again.
    if (switchControlTag == -1 || followedControl)
        return;
    CFrame* frame = viewSwitch->getFrame();
    CControl* control = frame ? findControl(frame, switchControlTag) : nullptr;
    if (!control)
        return;
    followedControl = control;
    // remember keeps the control alive while it is followed, and the immediate valueChanged shows
    // the page its current value selects.
    followedControl->remember();
    followedControl->registerControlListener(this);
    valueChanged(followedControl);
}

void UIDescriptionViewSwitchController::switchContainerRemoved()
{
    stopFollowing();
}

void UIDescriptionViewSwitchController::stopFollowing()
{
    // followedControl is cleared before release, so a second call finds nothing to unregister or
    // forget.
    if (CControl* control = std::exchange(followedControl, nullptr)) {
        control->unregisterControlListener(this);
        control->forget();
    }
}

} // namespace VSTGUI
