/*
 * Keeps the list of binding modules that are created for a script, each as a name and a factory
 * function. The list starts with the built-in modules, and other code can append or remove entries
 * by name. No module is created here; that happens when a caller runs an entry's factory with its
 * script. Changes are not locked.
 */
#include "script/bindings/RTTIModule.h"

#include "script/bindings/ClassesBinding.h"
#include "script/bindings/DialogsBinding.h"
#include "script/bindings/FormsBinding.h"
#include "script/bindings/GraphicsBinding.h"
#include "script/bindings/IniFilesBinding.h"
#include "script/library/SysFunctions.h"

#include <algorithm>

namespace {

// A local static is built on first use, so registration from another unit's static initialiser
// finds the built-in entries already in place.
std::vector<TscRTTIModuleClass>& Modules() {
    // In the order the modules' own units come up: a class takes over the
    // default property only of an ancestor registered before it.
    static std::vector<TscRTTIModuleClass> modules{
        {"TscSysFunctions", [](TscScript& script) -> std::unique_ptr<TscRTTIModule> { return std::make_unique<TscSysFunctions>(script); }},
        {"IniFilesBinding::TFunctions",
         [](TscScript& script) -> std::unique_ptr<TscRTTIModule> { return std::make_unique<IniFilesBinding::TFunctions>(script); }},
        {"ClassesBinding::TFunctions",
         [](TscScript& script) -> std::unique_ptr<TscRTTIModule> { return std::make_unique<ClassesBinding::TFunctions>(script); }},
        {"DialogsBinding::TFunctions",
         [](TscScript& script) -> std::unique_ptr<TscRTTIModule> { return std::make_unique<DialogsBinding::TFunctions>(script); }},
        {"GraphicsBinding::TFunctions",
         [](TscScript& script) -> std::unique_ptr<TscRTTIModule> { return std::make_unique<GraphicsBinding::TFunctions>(script); }},
        {"FormsBinding::TFunctions",
         [](TscScript& script) -> std::unique_ptr<TscRTTIModule> { return std::make_unique<FormsBinding::TFunctions>(script); }}};
    return modules;
}

}  // namespace

// Returns the live list, not a copy: registering or unregistering while looping over it can
// invalidate the loop's iterators.
const std::vector<TscRTTIModuleClass>& RTTIModules() { return Modules(); }

void RegisterRTTIModule(TscRTTIModuleClass module) {
    std::vector<TscRTTIModuleClass>& modules = Modules();
    // The name is the identity, so the first registration wins and a second factory under that
    // name is dropped.
    const bool listed = std::any_of(modules.begin(), modules.end(), [&](const TscRTTIModuleClass& m) { return m.name == module.name; });
    if (!listed) modules.push_back(std::move(module));
}

void UnregisterRTTIModule(const std::string& name) {
    std::vector<TscRTTIModuleClass>& modules = Modules();
    // A name that is not listed leaves the list as it was; the order of the remaining entries is
    // kept.
    modules.erase(std::remove_if(modules.begin(), modules.end(), [&](const TscRTTIModuleClass& m) { return m.name == name; }), modules.end());
}
