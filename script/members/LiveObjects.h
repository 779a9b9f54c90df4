#pragma once
// Object references travel in script values as bare addresses. Every object
// a binding hands to a script is recorded here and marked to report its
// destruction, whoever frees it (its owner, the host, the script), and is
// forgotten then; a reference to an object not (or no longer) recorded
// raises EScriptError instead of touching freed memory.
//
// Freeing: an object a script made with a constructor is the script's to
// free, even with an owner or parent (its destruction takes it out of their
// lists); every other object (a form's font, a document's root, a report's
// objects) belongs to its holder, and a script's Free of it is a script error.

#include <string_view>

class TObject;

// The host vouches for a live object it hands to a script.
void RememberLiveObject(TObject* object);
// A script's constructor made the object: the script may free it.
void RememberMadeObject(TObject* object);
bool IsLiveObject(const TObject* object);
// EScriptError unless the object is nil or live: a reference the host still
// holds to an object a script may have freed.
void RequireLiveObject(const TObject* object);

// EScriptError unless the script made the object;
// `action` names what only the owner may do ("освободить").
void RequireScriptsOwnObject(const TObject& object, std::string_view action);
// EScriptError while a script handler runs for an event of the object, of
// one it holds, of one holding it, or of one that refers to it (a band to its
// data set): the host code that raised the event goes on with the object
// afterwards. `action` names what cannot be done now ("очистить").
void RequireNoEventRunning(const TObject& object, std::string_view action);
// Frees an object that is the script's own (see above) and no event needs;
// EScriptError otherwise.
void FreeScriptObject(TObject* object);

// Marks `object` as running a script handler of its event for its lifetime.
class TObjectEventScope {
public:
    explicit TObjectEventScope(const TObject& object);
    ~TObjectEventScope();
    TObjectEventScope(const TObjectEventScope&) = delete;
    TObjectEventScope& operator=(const TObjectEventScope&) = delete;

private:
    const TObject* object_;
};
