/*
 * Reads XML into a tree of UINode with expat and writes such a tree back as tab-indented XML.
 * Parsing passes one ParseState to expat's callbacks: startElement makes the first element the
 * root and each later element a child of the innermost open one, endElement closes it, and
 * characterData keeps text only inside elements named "data". Writing puts an XML declaration
 * first and then recurses through writeNode, one tab per depth, escaping attribute values and data
 * text. When withData is false, every "data" element and its subtree is left out.
 */
#include <expat.h>

#include <cstdint>

#include "gui/uidescription/uinode.h"

namespace VSTGUI {

namespace {
struct ParseState
{
    std::unique_ptr<UINode> root;
    // Stack of elements that have started but not yet ended; back() is the parent of the next
    // element. Its pointers point into the tree owned by root.
    std::vector<UINode*> open;
};

void XMLCALL startElement(void* userData, const XML_Char* name, const XML_Char** attributes)
{
    auto* state = static_cast<ParseState*>(userData);
    UINode* node = nullptr;
    if (state->open.empty()) {
        state->root = std::make_unique<UINode>(name);
        node = state->root.get();
    } else {
        node = state->open.back()->addChild(name);
    }
    // Expat passes attributes as a null-terminated array of name/value pairs, so i steps by two;
    // {"class", "x", null} gives one attribute.
    for (int i = 0; attributes[i]; i += 2)
        node->attributes->setAttribute(attributes[i], attributes[i + 1]);
    state->open.push_back(node);
}

void XMLCALL endElement(void* userData, const XML_Char*)
{
    // Expat pairs each end with its start, so the stack holds at least the element being closed.
    static_cast<ParseState*>(userData)->open.pop_back();
}

// Expat may split one run of text over several calls, which is why the text is appended rather
// than assigned.
void XMLCALL characterData(void* userData, const XML_Char* text, int length)
{
    auto* state = static_cast<ParseState*>(userData);
    // Only element text that carries data matters; layout whitespace elsewhere is dropped.
    if (!state->open.empty() && state->open.back()->name == "data")
        state->open.back()->data.append(text, static_cast<std::size_t>(length));
}

void appendEscaped(std::string& out, const std::string& text)
{
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\n':
            out += "&#10;";
            break;
        case '\t':
            out += "&#9;";
            break;
        case '\r':
            out += "&#13;";
            break;
        default:
            out += c;
        }
    }
}

void writeNode(std::string& out, const UINode& node, int depth, bool withData)
{
    // The whole subtree is skipped, including any children of the data element.
    if (!withData && node.name == "data")
        return;
    out.append(static_cast<std::size_t>(depth), '\t');
    out += '<';
    out += node.name;
    for (const auto& [name, value] : *node.attributes) {
        out += ' ';
        out += name;
        out += "=\"";
        appendEscaped(out, value);
        out += '"';
    }
    // hasData and hasChildren choose the form. With withData false, a node whose only children are
    // "data" elements counts as childless and closes as "<x .../>".
    const bool hasData = withData && !node.data.empty();
    bool hasChildren = false;
    for (const auto& child : node.children)
        hasChildren = hasChildren || withData || child->name != "data";
    if (!hasData && !hasChildren) {
        out += "/>\n";
        return;
    }
    out += '>';
    // Data goes straight after '>' with no newline, so a parse of the output reads back the same
    // text with no added whitespace.
    if (hasData)
        appendEscaped(out, node.data);
    if (hasChildren) {
        out += '\n';
        for (const auto& child : node.children)
            writeNode(out, *child, depth + 1, withData);
        // The closing tag is indented only when children have put it on a line of its own.
        out.append(static_cast<std::size_t>(depth), '\t');
    }
    out += "</";
    out += node.name;
    out += ">\n";
}
} // namespace

std::unique_ptr<UINode> parseUINodes(const char* xml, std::size_t size)
{
    // XML_Parse takes an int length, so a larger size could not be passed without overflowing the
    // cast.
    if (size > static_cast<std::size_t>(INT32_MAX))
        return nullptr;
    XML_Parser parser = XML_ParserCreate("UTF-8");
    if (!parser)
        return nullptr;
    ParseState state;
    XML_SetUserData(parser, &state);
    XML_SetElementHandler(parser, startElement, endElement);
    XML_SetCharacterDataHandler(parser, characterData);
    // XML_TRUE marks the buffer as the final chunk, so the whole document is parsed in this one
    // call.
    const bool ok = XML_Parse(parser, xml, static_cast<int>(size), XML_TRUE) == XML_STATUS_OK;
    XML_ParserFree(parser);
    // On a parse error, any partial tree left in state.root is destroyed along with state.
    if (!ok)
        return nullptr;
    return std::move(state.root);
}

std::string writeUINodes(const UINode& root, bool withData)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    writeNode(out, root, 0, withData);
    return out;
}

} // namespace VSTGUI
