#pragma once
// What a host's component handler recorded of a plug-in's edits, read as a host reads it:
// each entry as text ("begin 4", "perform 4", "end 4"), and the rule of the VST3 interface
// that touch automation and undo depend on: every performEdit of a parameter lies between
// its beginEdit and its endEdit, a parameter's gestures do not nest, no endEdit comes
// without its beginEdit, and none is left open.

#include "tools/vst3host/componenthandler.h"

#include <map>
#include <string>
#include <vector>

namespace testsupport {

using RecordedEdit = vst3host::ComponentHandler::Edit;

inline std::string editText(const RecordedEdit& edit)
{
    const char* kind = edit.kind == RecordedEdit::Begin ? "begin" : edit.kind == RecordedEdit::End ? "end" : "perform";
    return std::string(kind) + " " + std::to_string(edit.id);
}

inline std::vector<std::string> editTexts(const std::vector<RecordedEdit>& edits)
{
    std::vector<std::string> texts;
    for (const RecordedEdit& edit : edits)
        texts.push_back(editText(edit));
    return texts;
}

// Empty when the record keeps the rule; otherwise what breaks it first.
inline std::string gestureFault(const std::vector<RecordedEdit>& edits)
{
    std::map<Steinberg::Vst::ParamID, bool> open;
    for (std::size_t i = 0; i < edits.size(); ++i) {
        const RecordedEdit& edit = edits[i];
        bool& isOpen = open[edit.id];
        const std::string where = editText(edit) + " (entry " + std::to_string(i) + ")";
        switch (edit.kind) {
        case RecordedEdit::Begin:
            if (isOpen)
                return where + ": a gesture of this parameter is open already";
            isOpen = true;
            break;
        case RecordedEdit::Perform:
            if (!isOpen)
                return where + ": outside a gesture";
            break;
        case RecordedEdit::End:
            if (!isOpen)
                return where + ": no gesture to end";
            isOpen = false;
            break;
        }
    }
    for (const auto& [id, isOpen] : open)
        if (isOpen)
            return "the gesture of " + std::to_string(id) + " never ends";
    return {};
}

} // namespace testsupport
