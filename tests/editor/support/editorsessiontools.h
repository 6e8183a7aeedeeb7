#pragma once
// Test helpers for an editor open in a host's window (EditorSession): the window written as a
// PNG into the test output folder, and input sent to the editor's own window. Include after
// gtest (Xlib's macros).
#include "tools/vst3host/editorsession.h"

#include "tests/support/sentinput.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace editortest {

// The window after the plug-in has run for `pumpFirst` (EditorSession::writePNG).
inline std::string captureWindow(vst3host::EditorSession& session, const std::string& name,
                                 std::chrono::milliseconds pumpFirst = vst3host::EditorSession::kDrawingTime)
{
    const std::string path = std::string(EDITOR_TEST_OUTPUT) + "/" + name;
    std::string error;
    EXPECT_TRUE(session.writePNG(path, error, pumpFirst)) << error;
    return path;
}

inline testsupport::SentInput inputTo(vst3host::EditorSession& session)
{
    return testsupport::SentInput(session.window().display(), session.embeddedWindow());
}

} // namespace editortest
