#include "script/members/LiveObjects.h"

#include "script/core/ScriptErrors.h"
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

}  // namespace

void RememberLiveObject(TObject* object) { Remember(object, TObjectKeeper::Holder); }

void RememberMadeObject(TObject* object) { Remember(object, TObjectKeeper::Script); }

bool IsLiveObject(const TObject* object) { return LiveObjects().count(object) != 0; }

void RequireScriptsOwnObject(const TObject& object, std::string_view action) {
    const auto entry = LiveObjects().find(&object);
    // An owner, parent or list that holds what the script made lets go of it
    // when it is destroyed, so the script's Free leaves none of them dangling.
    if (entry == LiveObjects().end() || entry->second != TObjectKeeper::Script)
        throw EScriptError("Объект «" + object.ClassName() + "» принадлежит не скрипту: " + std::string(action) +
                           " его может только его владелец");
}

void FreeScriptObject(TObject* object) {
    if (!object) return;
    RequireScriptsOwnObject(*object, "освободить");
    delete object;
}
