#pragma once
// The editor as the plug-in's LV2 UI: its description (appended to MorlixThree.ttl) and its
// entry in the manifest.
//
// The UI is an X11 UI in a library of its own (a pedal host that shows no UI never loads it,
// nor the windowing and drawing libraries it needs). It needs the host's parent window and
// idle calls; everything else is optional: it asks for its size through ui:resize, wraps each
// user's gesture in ui:touch, takes ui:scaleFactor (an option, so through opts:options and
// urid:map), and reaches the editor's page and "Scale GUI" in the plug-in through
// instance-access and data-access (the plug-in's extension for them is declared with the
// plug-in). The user cannot resize it: its size follows its "Scale GUI" step.
#include <string>

namespace lv2ttl {

// The plug-in's ui:ui, the UI's class, features, interface and options, and the plug-in's
// extension for the editor's settings.
std::string uiTurtle();
// The UI's entry in manifest.ttl: its class and library, described in MorlixThree.ttl.
std::string uiManifestEntry(const std::string& uiBinaryFile);

} // namespace lv2ttl
