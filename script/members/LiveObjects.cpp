#include "script/members/LiveObjects.h"

#include "script/core/ScriptErrors.h"
#include "ui/core/Component.h"
#include "ui/core/Persistent.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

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

std::unordered_multiset<const TObject*>& ObjectsInEvents() {
    static std::unordered_multiset<const TObject*> objects;
    return objects;
}

// `below` is `above`, or is held by it through owners and parents.
bool HeldWithin(const TObject* below, const TObject& above) {
    for (const TObject* up = below; up;) {
        if (up == &above) return true;
        const auto* component = dynamic_cast<const TComponent*>(up);
        const TComponent* parent = component ? component->GetParentComponent() : nullptr;
        const auto* persistent = dynamic_cast<const TPersistent*>(up);
        up = parent ? static_cast<const TObject*>(parent) : persistent ? persistent->GetOwner() : nullptr;
    }
    return false;
}

// A component that an object within `busy` refers to by a free-notification
// link (a band's data set, a memo's flow target): the code that raised the
// event may hold it too.
bool ReferredFromWithin(const TObject& object, const TObject& busy) {
    const auto* component = dynamic_cast<const TComponent*>(&object);
    if (!component) return false;
    for (const TComponent* linked : component->FreeNotificationLinks())
        if (HeldWithin(linked, busy)) return true;
    return false;
}

// An object in an event, one holding it, one it holds or one they refer to:
// the code that raised the event may still reach any of them.
bool TouchesAnObjectInEvent(const TObject& object) {
    for (const TObject* busy : ObjectsInEvents())
        if (HeldWithin(busy, object) || HeldWithin(&object, *busy) || ReferredFromWithin(object, *busy)) return true;
    return false;
}

}  // namespace

void RememberLiveObject(TObject* object) { Remember(object, TObjectKeeper::Holder); }

void RememberMadeObject(TObject* object) { Remember(object, TObjectKeeper::Script); }

bool IsLiveObject(const TObject* object) { return LiveObjects().count(object) != 0; }

void RequireLiveObject(const TObject* object) {
    if (object && !IsLiveObject(object))
        throw EScriptError("Объект по ссылке " + std::to_string(reinterpret_cast<std::intptr_t>(object)) +
                           " уже освобождён или неизвестен");
}

void RequireScriptsOwnObject(const TObject& object, std::string_view action) {
    const auto entry = LiveObjects().find(&object);
    // An owner, parent or list that holds what the script made lets go of it
    // when it is destroyed, so the script's Free leaves none of them dangling.
    if (entry == LiveObjects().end() || entry->second != TObjectKeeper::Script)
        throw EScriptError("Объект «" + object.ClassName() + "» принадлежит не скрипту: " + std::string(action) +
                           " его может только его владелец");
}

void RequireNoEventRunning(const TObject& object, std::string_view action) {
    if (TouchesAnObjectInEvent(object))
        throw EScriptError("Объект «" + object.ClassName() + "» занят событием: " + std::string(action) + " его сейчас нельзя");
}

void FreeScriptObject(TObject* object) {
    if (!object) return;
    RequireScriptsOwnObject(*object, "освободить");
    RequireNoEventRunning(*object, "освободить");
    delete object;
}

TObjectEventScope::TObjectEventScope(const TObject& object) : object_(&object) { ObjectsInEvents().insert(object_); }

TObjectEventScope::~TObjectEventScope() { ObjectsInEvents().erase(ObjectsInEvents().find(object_)); }
