#pragma once
// A container that shows one of several pages. Its controller builds every page of its
// template list when the container is made, adds them all, and shows only the current
// one, so every control of every page exists (and can be bound) for as long as the
// container does. The controller follows a control of the tree by tag: page
// min(int(normalized × N), N − 1) of N is shown. There is no transition animation.

#include <memory>
#include <string>
#include <vector>

#include "gui/lib/cviewcontainer.h"
#include "gui/lib/icontrollistener.h"

namespace VSTGUI {

class CControl;
class IController;
class IUIDescription;
class UIViewSwitchContainer;

class IViewSwitchController : public IControlListener
{
public:
    explicit IViewSwitchController(UIViewSwitchContainer* container) : viewSwitch(container) {}
    // The container entered or left a frame's tree.
    virtual void switchContainerAttached() {}
    virtual void switchContainerRemoved() {}

protected:
    UIViewSwitchContainer* viewSwitch;
};

class UIViewSwitchContainer : public CViewContainer
{
public:
    explicit UIViewSwitchContainer(const CRect& size);
    ~UIViewSwitchContainer() override;

    // Takes ownership of the controller.
    void setController(IViewSwitchController* controller);
    IViewSwitchController* getController() const { return controller.get(); }

    // Shows page `index` (child index) and hides the others; out-of-range indices are ignored.
    void setCurrentViewIndex(int32_t index);
    int32_t getCurrentViewIndex() const { return currentIndex; }
    CView* getCurrentView() const { return getView(static_cast<uint32_t>(currentIndex)); }

    void setAnimationTime(uint32_t milliseconds) { animationTime = milliseconds; }
    uint32_t getAnimationTime() const { return animationTime; }

    bool addView(CView* view, CView* before) override;
    using CViewContainer::addView;
    bool attached(CView* parent) override;
    bool removed(CView* parent) override;
    CView* newCopy() const override { return nullptr; }

private:
    std::unique_ptr<IViewSwitchController> controller;
    int32_t currentIndex = 0;
    uint32_t animationTime = 0;
};

// The description's switch controller: pages are templates named in a comma-separated
// list; the control to follow is named by a control tag.
class UIDescriptionViewSwitchController : public IViewSwitchController
{
public:
    UIDescriptionViewSwitchController(UIViewSwitchContainer* container, const IUIDescription* description,
                                      IController* uiController);
    ~UIDescriptionViewSwitchController() override;

    void setTemplateNames(const std::string& commaSeparatedNames);
    const std::vector<std::string>& getTemplateNames() const { return templateNames; }
    void setSwitchControlTag(int32_t tag) { switchControlTag = tag; }
    int32_t getSwitchControlTag() const { return switchControlTag; }

    // Builds every page of the list into the container (once); a template that cannot be
    // built leaves an empty page so the indices still match the list.
    void buildPages();
    // The page a control value selects.
    int32_t pageIndexFor(float normalized) const;

    void valueChanged(CControl* control) override;
    void switchContainerAttached() override;
    void switchContainerRemoved() override;

private:
    void stopFollowing();

    const IUIDescription* description;
    IController* uiController;
    std::vector<std::string> templateNames;
    int32_t switchControlTag = -1;
    CControl* followedControl = nullptr;
    bool pagesBuilt = false;
};

} // namespace VSTGUI
