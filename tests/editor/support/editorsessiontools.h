#pragma once
// Test helpers for an editor open in a host's window (EditorSession): the window written as a
// PNG into the test output folder, and input sent to the editor's own window. Include after
// gtest (Xlib's macros).
#include "tools/vst3host/editorsession.h"

#include "tests/support/sentinput.h"

#include <gtest/gtest.h>

#include <string>

namespace editortest {

inline std::string captureWindow(vst3host::EditorSession& session, const std::string& name)
{
    const std::string path = std::string(EDITOR_TEST_OUTPUT) + "/" + name;
    std::string error;
    EXPECT_TRUE(session.writePNG(path, error)) << error;
    return path;
}

inline testsupport::SentInput inputTo(vst3host::EditorSession& session)
{
    return testsupport::SentInput(session.window().display(), session.embeddedWindow());
}

} // namespace editortest
