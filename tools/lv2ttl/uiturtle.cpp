/*
 * Writes the UI's Turtle. uiTurtle's text is appended to the plug-in description, and
 * uiManifestEntry's text is appended to the manifest. Both name the UI by lv2identity::uiUri, and
 * the manifest entry's seeAlso points to the plug-in file where the full UI description is.
 */
#include "tools/lv2ttl/uiturtle.h"

#include "lv2/lv2identity.h"

#include <sstream>

namespace lv2ttl {

namespace {

std::string angled(const std::string& uri)
{
    return "<" + uri + ">";
}

} // namespace

std::string uiTurtle()
{
    std::ostringstream ttl;
    // Declares only opts and ui. It takes lv2, rdfs, atom and urid from the plug-in text it
    // follows. The port notification refers to the "notify" symbol that pluginturtle.cpp reserves
    // for its notify port.
    ttl << "\n@prefix opts: <http://lv2plug.in/ns/ext/options#> .\n"
        << "@prefix ui: <http://lv2plug.in/ns/extensions/ui#> .\n\n"
        << angled(lv2identity::pluginUri) << "\n"
        << "\tui:ui " << angled(lv2identity::uiUri) << " ;\n"
        << "\tlv2:extensionData " << angled(lv2identity::editorSettingsInterfaceUri) << " .\n\n"
        << angled(lv2identity::editorSettingsInterfaceUri) << "\n"
        << "\ta lv2:ExtensionData ;\n"
        << "\trdfs:label \"the editor's page and Scale GUI, for the plug-in's own UI\" .\n\n"
        << angled(lv2identity::uiUri) << "\n"
        << "\ta ui:X11UI ;\n"
        << "\tlv2:requiredFeature ui:idleInterface , ui:parent ;\n"
        << "\tlv2:optionalFeature ui:resize , ui:touch , ui:noUserResize , urid:map , opts:options ,\n"
        << "\t\t<http://lv2plug.in/ns/ext/instance-access> , <http://lv2plug.in/ns/ext/data-access> ;\n"
        << "\tlv2:extensionData ui:idleInterface ;\n"
        << "\topts:supportedOption ui:scaleFactor ;\n"
        << "\tui:portNotification [\n"
        << "\t\tui:plugin " << angled(lv2identity::pluginUri) << " ;\n"
        << "\t\tlv2:symbol \"notify\" ;\n"
        << "\t\tui:notifyType atom:Object\n"
        << "\t] .\n";
    return ttl.str();
}

std::string uiManifestEntry(const std::string& uiBinaryFile)
{
    std::ostringstream ttl;
    // Declares ui itself, because manifestTurtle's prefix block has only lv2, pset and rdfs. The
    // rdfs used here comes from that block.
    ttl << "\n@prefix ui: <http://lv2plug.in/ns/extensions/ui#> .\n\n"
        << angled(lv2identity::uiUri) << "\n"
        << "\ta ui:X11UI ;\n"
        << "\tui:binary " << angled(uiBinaryFile) << " ;\n"
        << "\trdfs:seeAlso " << angled(lv2identity::pluginTurtleFile) << " .\n";
    return ttl.str();
}

} // namespace lv2ttl
