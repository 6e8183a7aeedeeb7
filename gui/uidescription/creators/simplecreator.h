#pragma once
// A view creator made of two plain functions: one that makes the view, one that applies
// the class's attributes to a view of the class (or of a class derived from it).

#include <memory>

#include "gui/lib/cview.h"
#include "gui/uidescription/creators/attributereader.h"
#include "gui/uidescription/uiviewfactory.h"

namespace VSTGUI {

template <typename View>
class SimpleCreator : public IViewCreator
{
public:
    using CreateFunction = CView* (*)(const AttributeReader&);
    using ApplyFunction = void (*)(View&, const AttributeReader&);

    SimpleCreator(const char* name, const char* base, CreateFunction create, ApplyFunction apply)
        : viewName(name), baseName(base), createFunction(create), applyFunction(apply)
    {
    }

    const char* getViewName() const override { return viewName; }
    const char* getBaseViewName() const override { return baseName; }
    CView* create(const UIAttributes& attributes, const IUIDescription* description) const override
    {
        return createFunction ? createFunction(AttributeReader(attributes, description)) : nullptr;
    }
    void apply(CView* view, const UIAttributes& attributes, const IUIDescription* description) const override
    {
        if (auto* typed = dynamic_cast<View*>(view); typed && applyFunction)
            applyFunction(*typed, AttributeReader(attributes, description));
    }

private:
    const char* viewName;
    const char* baseName;
    CreateFunction createFunction;
    ApplyFunction applyFunction;
};

template <typename View>
void addCreator(UIViewFactory& factory, const char* name, const char* base,
                typename SimpleCreator<View>::CreateFunction create, typename SimpleCreator<View>::ApplyFunction apply)
{
    factory.registerCreator(std::make_unique<SimpleCreator<View>>(name, base, create, apply));
}

} // namespace VSTGUI
