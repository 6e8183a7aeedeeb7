/*
 * Answers each IController callback it overrides by appending one line with the control's tag to
 * log, and keeps value reports in values together with the edit state at that moment. createView
 * returns no view for any class, and verifyView returns the view unchanged; both log the class
 * attribute, or "?" when it is absent. clear empties log and values but leaves tagged.
 */
#pragma once
// A controller that records what the description loader and the controls tell it, so
// tests can check the protocol and the value flow.

#include <functional>
#include <string>
#include <vector>

#include "gui/lib/controls/ccontrol.h"
#include "gui/uidescription/icontroller.h"
#include "gui/uidescription/uiattributes.h"

namespace guitest {

struct ValueEvent
{
    int32_t tag;
    float value;
    bool editing; // the control's edit bracket was open when it reported
};

class RecordingController : public VSTGUI::IController
{
public:
    void valueChanged(VSTGUI::CControl* control) override
    {
        // Tag, value and edit state are read during the call, because the control goes on changing
        // afterwards.
        values.push_back({control->getTag(), control->getValue(), control->isEditing()});
        log.push_back("value " + std::to_string(control->getTag()));
    }
    void controlBeginEdit(VSTGUI::CControl* control) override { log.push_back("begin " + std::to_string(control->getTag())); }
    void controlEndEdit(VSTGUI::CControl* control) override { log.push_back("end " + std::to_string(control->getTag())); }
    void controlTagWillChange(VSTGUI::CControl* control) override
    {
        log.push_back("tag will change " + std::to_string(control->getTag()));
    }
    void controlTagDidChange(VSTGUI::CControl* control) override
    {
        log.push_back("tag did change " + std::to_string(control->getTag()));
        // tagged is never emptied by clear, so it gathers every control whose tag changed over the
        // controller's life; onTagDidChange, if set, runs after the entry is logged.
        tagged.push_back(control);
        if (onTagDidChange)
            onTagDidChange(control);
    }
    VSTGUI::CView* createView(const VSTGUI::UIAttributes& attributes, const VSTGUI::IUIDescription*) override
    {
        const std::string* name = attributes.getAttributeValue("class");
        log.push_back("create " + (name ? *name : std::string("?")));
        return nullptr;
    }
    VSTGUI::CView* verifyView(VSTGUI::CView* view, const VSTGUI::UIAttributes& attributes,
                              const VSTGUI::IUIDescription*) override
    {
        const std::string* name = attributes.getAttributeValue("class");
        log.push_back("verify " + (name ? *name : std::string("?")));
        return view;
    }

    // Events of `kind` ("value", "begin", ...) in the log.
    std::vector<std::string> entries(const std::string& kind) const
    {
        std::vector<std::string> found;
        for (const auto& entry : log)
            if (entry.rfind(kind, 0) == 0)
                found.push_back(entry);
        return found;
    }
    void clear()
    {
        log.clear();
        values.clear();
    }

    std::vector<std::string> log;
    std::vector<ValueEvent> values;
    std::vector<VSTGUI::CControl*> tagged;
    std::function<void(VSTGUI::CControl*)> onTagDidChange;
};

} // namespace guitest
