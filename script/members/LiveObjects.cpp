#include "script/members/LiveObjects.h"

#include "script/core/ScriptErrors.h"
#include "script/xml/XMLItem.h"
#include "ui/core/Component.h"

#include <string>
#include <unordered_map>

namespace {

enum class TObjectKeeper { Holder, Script };

// Never destroyed: objects freed during static destruction still report here.
std::unordered_map<const TObject*, TObjectKeeper>& LiveObjects() {
    static auto& objects = *new std::unordered_map<const TObject*, TObjectKeeper>();
    return objects;
}

void ForgetDestroyedObject(const TObject* object) { LiveObjects().erase(object); }

void Remember(TObject* object, TObjectKeeper keeper) {
    if (!object) return;
    object->ReportDestruction();
    TObject::SetDestroyListener(&ForgetDestroyedObject);
    auto [entry, added] = LiveObjects().try_emplace(object, keeper);
    if (!added && keeper == TObjectKeeper::Script) entry->second = keeper;
}

// An owner, a parent control or report object, or a parent tree item frees
// the object with itself.
bool HeldByAnother(const TObject& object) {
    if (auto* persistent = dynamic_cast<const TPersistent*>(&object); persistent && persistent->GetOwner()) return true;
    if (auto* component = dynamic_cast<const TComponent*>(&object); component && component->GetParentComponent()) return true;
    if (auto* item = dynamic_cast<const TscXMLItem*>(&object); item && item->Parent()) return true;
    return false;
}

}  // namespace

void RememberLiveObject(TObject* object) { Remember(object, TObjectKeeper::Holder); }

void RememberMadeObject(TObject* object) { Remember(object, TObjectKeeper::Script); }

bool IsLiveObject(const TObject* object) { return LiveObjects().count(object) != 0; }

void RequireScriptsOwnObject(const TObject& object, std::string_view action) {
    const auto entry = LiveObjects().find(&object);
    if (entry == LiveObjects().end() || entry->second != TObjectKeeper::Script || HeldByAnother(object))
        throw EScriptError("Объект «" + object.ClassName() + "» принадлежит не скрипту: " + std::string(action) +
                           " его может только его владелец");
}

void FreeScriptObject(TObject* object) {
    if (!object) return;
    RequireScriptsOwnObject(*object, "освободить");
    delete object;
}
