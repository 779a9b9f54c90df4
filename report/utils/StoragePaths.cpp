/*
 * Turns a component reference into a text path and resolves such a path again. Writing looks at
 * the reference's owner, and for a frame at the frame's owner too. Reading takes a bare name from
 * the root and a dotted one from the program's windows and data modules, going down one component
 * per dot.
 */
#include "report/utils/StoragePaths.h"

#include "report/objects/Report.h"
#include "ui/core/Exceptions.h"
#include "ui/controls/Frame.h"
#include "ui/core/TextCase.h"
#include "ui/forms/Application.h"
#include "ui/forms/DataModule.h"
#include "ui/forms/Form.h"
#include "ui/forms/Screen.h"

namespace {

// A window or data module of the program by its name; none when there is none.
TComponent* GlobalComponent(std::string_view name) {
    // Windows are searched first, so a window wins over a data module of the same name.
    for (int i = 0; Screen && i < Screen->FormCount(); ++i)
        if (AnsiSameText(Screen->Forms(i)->Name(), name)) return Screen->Forms(i);
    for (int i = 0; Application && i < Application->ComponentCount(); ++i) {
        TComponent* component = Application->Components(i);
        if (dynamic_cast<TDataModule*>(component) && AnsiSameText(component->Name(), name)) return component;
    }
    return nullptr;
}

}  // namespace

std::string rpComponentPath(const TComponent* root, const TComponent* reference) {
    if (!reference) return {};
    const TComponent* owner = reference->Owner();
    bool reportRoot = dynamic_cast<const TrpReport*>(root) != nullptr;
    // The look-up's fallback to the report's owner is what lets a report root use a bare name
    // here.
    if (!owner || owner == root || (reportRoot && owner == root->Owner())) return reference->Name();
    if (dynamic_cast<const TCustomForm*>(owner) || dynamic_cast<const TDataModule*>(owner))
        return owner->Name() + "." + reference->Name();
    if (dynamic_cast<const TCustomFrame*>(owner)) {
        const TComponent* frameOwner = owner->Owner();
        return (frameOwner ? frameOwner->Name() + "." : std::string()) + owner->Name() + "." + reference->Name();
    }
    return {};
}

TComponent* rpFindComponentByPath(const TComponent* root, std::string_view name) {
    std::size_t dot = name.find('.');
    if (dot == std::string_view::npos) {
        if (!root) return nullptr;
        TComponent* found = root->FindComponent(name);
        if (!found && dynamic_cast<const TrpReport*>(root) && root->Owner()) found = root->Owner()->FindComponent(name);
        return found;
    }
    TComponent* current = GlobalComponent(name.substr(0, dot));
    // For "Form1.Frame1.Edit1", current is Form1, then Frame1, then Edit1, when rest is empty and
    // the loop ends. A name not found makes current null, which stops the walk and raises below.
    for (std::string_view rest = name.substr(dot + 1); current && !rest.empty();) {
        std::size_t next = rest.find('.');
        current = current->FindComponent(rest.substr(0, next));
        rest = next == std::string_view::npos ? std::string_view() : rest.substr(next + 1);
    }
    if (!current) throw EClassNotFound("Missing " + std::string(name));
    return current;
}
