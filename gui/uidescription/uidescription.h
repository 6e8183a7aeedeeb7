#pragma once
// A user-interface description: an XML document (root "vstgui-ui-description") with
// fonts, colours, gradients, bitmaps (base64 PNG data), control tags, custom attribute
// sets, variables and view templates. It builds view trees from its templates, asking the
// controller for custom views, sub-controllers and verification on the way, and it can
// write itself back to a file.
//
// Threading: UI thread only.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gui/lib/cresourcedescription.h"
#include "gui/lib/sharedpointer.h"
#include "gui/uidescription/iuidescription.h"
#include "gui/uidescription/uiattributes.h"

namespace VSTGUI {

struct UINode;
class UIViewFactory;

class UIDescription : public CBaseObject, public IUIDescription
{
public:
    enum SaveFlags : int32_t
    {
        kWriteWindowsResourceFile = 1 << 0, // no resource scripts on this platform: ignored
        kWriteImagesIntoUIDescFile = 1 << 1, // keep the embedded bitmap data
    };

    // The description in the module resource of that name or, when the module has none by
    // that name, in the file at that path. Nothing is read before parse().
    explicit UIDescription(const CResourceDescription& xmlFile, const UIViewFactory* viewFactory = nullptr);
    ~UIDescription() override;
    UIDescription(const UIDescription&) = delete;
    UIDescription& operator=(const UIDescription&) = delete;

    // Reads and parses the document; false when it is missing, not XML or not a description.
    bool parse();

    // A new view tree of template `name` (one reference, the caller's), null when there is
    // no such template or its root cannot be built.
    CView* createView(UTF8StringPtr name, IController* controller) const override;
    const UIAttributes* getViewAttributes(UTF8StringPtr name) const override;
    std::vector<std::string> getTemplateNames() const;

    // The custom attribute set of that name; with `create` an empty set is added when
    // there is none.
    UIAttributes* getCustomAttributes(UTF8StringPtr name, bool create = false);
    const UIAttributes* getCustomAttributes(UTF8StringPtr name) const;

    // Writes the description to `filename`; bitmaps keep only their names and paths unless
    // kWriteImagesIntoUIDescFile is set.
    bool save(UTF8StringPtr filename, int32_t flags = kWriteWindowsResourceFile);

    CBitmap* getBitmap(UTF8StringPtr name) const override;
    CFontDesc* getFont(UTF8StringPtr name) const override;
    bool getColor(UTF8StringPtr name, CColor& color) const override;
    CGradient* getGradient(UTF8StringPtr name) const override;
    int32_t getTagForName(UTF8StringPtr name) const override;
    IControlListener* getControlListener(UTF8StringPtr name) const override;
    IController* getController() const override;
    bool getVariable(UTF8StringPtr name, double& value) const override;
    bool getVariable(UTF8StringPtr name, std::string& value) const override;

    // Parses "#RRGGBB" or "#RRGGBBAA".
    static bool parseColor(const std::string& text, CColor& color);

private:
    CView* createViewFromNode(const UINode& node) const;
    const UINode* findTemplate(const std::string& name) const;
    const UINode* section(const char* name) const;
    UINode* customSection(bool create);

    CResourceDescription source;
    const UIViewFactory* factory;
    std::unique_ptr<UINode> root;
    mutable std::vector<IController*> controllers;
    mutable std::vector<const UINode*> templatesInProgress;
    mutable std::map<std::string, SharedPointer<CBitmap>> bitmapCache;
    mutable std::map<std::string, SharedPointer<CFontDesc>> fontCache;
    mutable std::map<std::string, SharedPointer<CGradient>> gradientCache;
};

} // namespace VSTGUI
