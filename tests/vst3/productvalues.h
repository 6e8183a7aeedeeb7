#pragma once
// Test helper: a plug-in's parameter values as its controller answers them and as the host's
// own copy holds them (what it shows, automates and saves), over the parameters a filter keeps,
// in the controller's order; and the titles of those whose values differ between two lists.
#include "tools/vst3host/plugininstance.h"

#include <string>
#include <vector>

namespace producttest {

using ParameterFilter = bool (*)(const vst3host::ParameterDescription&);

inline bool everyParameter(const vst3host::ParameterDescription&)
{
    return true;
}

inline std::vector<double> controllerValues(const vst3host::PluginInstance& plugin,
                                            ParameterFilter keep = everyParameter)
{
    std::vector<double> values;
    for (const vst3host::ParameterDescription& parameter : plugin.parameters()) {
        if (keep(parameter))
            values.push_back(plugin.normalizedValue(parameter.id));
    }
    return values;
}

// A parameter the copy lacks reads as -1, which no value is.
inline std::vector<double> hostCopyValues(vst3host::PluginInstance& plugin, ParameterFilter keep = everyParameter)
{
    const vst3host::ComponentHandler::ValueCopy copy = plugin.handler().valueCopy();
    std::vector<double> values;
    for (const vst3host::ParameterDescription& parameter : plugin.parameters()) {
        if (!keep(parameter))
            continue;
        const auto held = copy.values.find(parameter.id);
        values.push_back(held == copy.values.end() ? -1.0 : held->second);
    }
    return values;
}

inline std::vector<std::string> differingTitles(const vst3host::PluginInstance& plugin,
                                                const std::vector<double>& actual, const std::vector<double>& wanted,
                                                ParameterFilter keep = everyParameter)
{
    std::vector<std::string> titles;
    std::size_t position = 0;
    for (const vst3host::ParameterDescription& parameter : plugin.parameters()) {
        if (!keep(parameter))
            continue;
        if (position >= actual.size() || position >= wanted.size() || actual[position] != wanted[position])
            titles.push_back(parameter.title);
        ++position;
    }
    return titles;
}

} // namespace producttest
