/*
 * RecordingConnector keeps its own deep copies of the parameters, keyed by controlID, and answers
 * the editor's value queries from them; meter values set by the test take precedence. Each
 * callback bumps a counter or appends to a log that tests read afterwards. A reported change is
 * logged and also written into the matching copy, so a later query returns what the editor last
 * sent. RecordingWindowFrame logs every resize and design-mode request and accepts each resize
 * without acting on it.
 */
#pragma once
// A plug-in side for editor tests: it answers value queries from its own parameter copies
// (normalized by each parameter's taper, as the host side holds them) and records what
// the editor tells it.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "PluginKernel/iguipluginconnector.h"
#include "PluginKernel/iguiwindowframe.h"
#include "PluginKernel/pluginparameter.h"

namespace editortest {

// One parameterChanged call as the editor sent it, with both the plain value and its normalized
// form.
struct ReportedChange
{
    int32_t tag;
    double actual;
    double normalized;
};

class RecordingConnector : public IGUIPluginConnector
{
public:
    RecordingConnector() = default;
    // Copies each parameter, so changes the editor reports move this side's values and not the
    // fixture's. Null entries are skipped, and a later entry with the same controlID replaces the
    // earlier copy.
    explicit RecordingConnector(const std::vector<PluginParameter*>& parameters)
    {
        for (const PluginParameter* p : parameters)
            if (p)
                plugin[p->controlID] = std::make_unique<PluginParameter>(*p);
    }
    virtual ~RecordingConnector() = default;

    bool registerCustomView(std::string, ICustomView*) override { return false; }
    bool unregisterCustomView(ICustomView*) override { return false; }
    // The comma operator counts the call and still answers false.
    bool guiOpened() override { return ++opened, false; }
    bool guiClosing() override { return ++closing, false; }
    bool guiTimerTick() override { return ++ticks, false; }
    bool interceptControlChange(int32_t tag, float) override
    {
        ++intercepts;
        // Only the single tag in interceptTag is claimed; every other tag is counted and let
        // through.
        return tag == interceptTag;
    }
    void parameterChanged(int32_t tag, double actual, double normalized) override
    {
        changes.push_back({tag, actual, normalized});
        // A change for an unknown tag is logged but stores no value.
        if (auto* p = find(tag))
            p->setValue(static_cast<float>(actual));
    }
    double getNormalizedParameterValue(int32_t tag) override
    {
        // A meter value set by the test wins over a parameter with the same tag.
        if (auto meter = meterValues.find(tag); meter != meterValues.end())
            return meter->second;
        const PluginParameter* p = find(tag);
        // Unknown tags read as 0.0 rather than failing.
        return p ? p->normalizedValue(true) : 0.0;
    }
    double getActualParameterValue(int32_t tag) override
    {
        const PluginParameter* p = find(tag);
        // Answers the stored plain value, not a normalized one.
        return p ? p->value.load() : 0.0;
    }

    // Sets the plug-in side's actual value (what automation or a program change does).
    void setActual(int32_t tag, float actual)
    {
        if (auto* p = find(tag))
            p->setValue(actual);
    }
    PluginParameter* find(int32_t tag) const
    {
        auto found = plugin.find(tag);
        return found == plugin.end() ? nullptr : found->second.get();
    }

    int opened = 0;
    int closing = 0;
    int ticks = 0;
    int intercepts = 0;
    // The one tag for which interceptControlChange answers true.
    int32_t interceptTag = -2;
    std::vector<ReportedChange> changes;
    // Values getNormalizedParameterValue returns for these tags in place of the parameter's own.
    std::map<int32_t, double> meterValues;

private:
    // Owns the copies. The raw pointers that find returns stay valid as long as the connector
    // lives.
    std::map<int32_t, std::unique_ptr<PluginParameter>> plugin;
};

// Records what the editor asks of the host window.
class RecordingWindowFrame : public IGUIWindowFrame
{
public:
    struct Size
    {
        double left, top, right, bottom;
    };
    bool setWindowFrameSize(double left, double top, double right, double bottom) override
    {
        sizes.push_back({left, top, right, bottom});
        // Each request is recorded and accepted, but nothing is resized.
        return true;
    }
    // Reports no size, so the editor cannot read the host window's size from here.
    bool getWindowFrameSize(double*, double*, double*, double*) override { return false; }
    void setDesignMode(bool designMode) override { designModes.push_back(designMode); }
    virtual ~RecordingWindowFrame() = default;

    std::vector<Size> sizes;
    std::vector<bool> designModes;
};

} // namespace editortest
