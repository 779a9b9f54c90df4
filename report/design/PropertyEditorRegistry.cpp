/*
 * Keeps one process-wide list that ties a property's type, target class and name to a factory for
 * its editor. EditorClass turns an editor type into a name and a factory, and Register stores both
 * in a new item. The list starts empty on first use and gains the standard entries when
 * RegisterStandardPropertyEditors runs, so that call has to come before anything that relies on
 * them.
 */
#include "report/design/PropertyEditorRegistry.h"

#include "report/design/PropertyEditor.h"
#include "ui/core/PublishedProperties.h"
#include "ui/graphics/GraphicsObjects.h"

#include <mutex>

namespace {

// The name is given as text beside the type, so the two must be changed together. The factory
// captures nothing and hands ownership of the new editor to its caller.
template <class Editor>
TrpPropertyEditorClass EditorClass(const char* name) {
    return {name, [](TObject* designer) -> std::unique_ptr<TrpPropertyEditor> { return std::make_unique<Editor>(designer); }};
}

}  // namespace

const TClassInfo& TrpPropertyEditorItem::StaticClass() {
    static const TClassInfo info =
        TPublished<TrpPropertyEditorItem>("TrpPropertyEditorItem", TCollectionItem::StaticClass()).Build();
    return info;
}

TrpPropertyEditorCollection::TrpPropertyEditorCollection() : TCollection(TrpPropertyEditorItem::StaticClass()) {}

void TrpPropertyEditorCollection::Register(const std::string& propertyType, const TClassInfo* targetClass,
                                           const std::string& propertyName, TrpPropertyEditorClass editorType) {
    // The cast relies on the constructor having named TrpPropertyEditorItem as the item class.
    // Equal entries are not looked for, so registering one key twice leaves two items.
    auto* item = static_cast<TrpPropertyEditorItem*>(Add());
    item->PropertyType = propertyType;
    item->TargetClass = targetClass;
    item->PropertyName = propertyName;
    item->EditorType = std::move(editorType);
}

TrpPropertyEditorCollection& rpEditorRegistry() {
    static TrpPropertyEditorCollection registry;
    return registry;
}

void RegisterStandardPropertyEditors() {
    static std::once_flag registered;
    // Later calls add nothing, and a concurrent caller waits here until the first has filled the
    // list.
    std::call_once(registered, [] {
        TrpPropertyEditorCollection& r = rpEditorRegistry();
        const TClassInfo* font = &TFont::StaticClass();
        r.Register("TComponentName", nullptr, "Name", EditorClass<TrpNameProperty>("TrpNameProperty"));
        r.Register("TColor", nullptr, "", EditorClass<TrpColorProperty>("TrpColorProperty"));
        r.Register("TFont", nullptr, "", EditorClass<TrpFontProperty>("TrpFontProperty"));
        r.Register("String", font, "Name", EditorClass<TrpFontNameProperty>("TrpFontNameProperty"));
        r.Register("Integer", font, "Charset", EditorClass<TrpFontCharsetProperty>("TrpFontCharsetProperty"));
        r.Register("TModalResult", nullptr, "", EditorClass<TrpModalResultProperty>("TrpModalResultProperty"));
        r.Register("TShortCut", nullptr, "", EditorClass<TrpShortCutProperty>("TrpShortCutProperty"));
        r.Register("TCursor", nullptr, "", EditorClass<TrpCursorProperty>("TrpCursorProperty"));
        r.Register("TDateTime", nullptr, "", EditorClass<TrpDateTimeProperty>("TrpDateTimeProperty"));
        r.Register("TDate", nullptr, "", EditorClass<TrpDateProperty>("TrpDateProperty"));
        r.Register("TTime", nullptr, "", EditorClass<TrpTimeProperty>("TrpTimeProperty"));
    });
}
