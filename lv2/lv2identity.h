#pragma once
// What identifies the LV2 plug-in to hosts and to its own saved states. The URI is the plug-in's
// name for every LV2 host, preset and session: it never changes while the ports keep their
// meaning (a change that breaks saved sessions needs a new URI).
namespace lv2identity {

inline constexpr const char* pluginUri = "https://www.tarnwell-diruvuzevi.example/lv2/morlix0030";

// The factory presets are named <pluginUri>/preset/<slug of the preset's name>.
inline constexpr const char* presetUriPrefix = "https://www.tarnwell-diruvuzevi.example/lv2/morlix0030/preset/";

// Keys of what the plug-in's state interface saves beside the ports: the editor's page and
// its "Scale GUI" step, each an atom:Int holding the entry index.
inline constexpr const char* editorPageKey = "https://www.tarnwell-diruvuzevi.example/lv2/morlix0030#editorPage";
inline constexpr const char* editorScaleKey = "https://www.tarnwell-diruvuzevi.example/lv2/morlix0030#editorScale";

// The plug-in's extension through which its UI reaches those two settings
// (editorsettingsinterface.h), and the UI itself.
inline constexpr const char* editorSettingsInterfaceUri =
    "https://www.tarnwell-diruvuzevi.example/lv2/morlix0030#editorSettings";
inline constexpr const char* uiUri = "https://www.tarnwell-diruvuzevi.example/lv2/morlix0030#ui";

// The bundle folder and the Turtle files in it; the library's file name comes from the build.
inline constexpr const char* bundleFolder = "MorlixThree.lv2";
inline constexpr const char* pluginTurtleFile = "MorlixThree.ttl";
inline constexpr const char* presetTurtleFile = "presets.ttl";

} // namespace lv2identity
