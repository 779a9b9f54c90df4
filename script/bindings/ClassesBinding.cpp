/*
 * Publishes class library types to the script engine and carries out what scripts do with them.
 * The constructor registers classes with their member declarations and hands over three bound
 * handlers, for calls, property reads and property writes. A handler receives the instance, a
 * class and the member's name in capitals, offers the request to its StreamsAndCollections
 * counterpart first, and looks through its own classes when that one returns false. Classes are
 * told apart by the address of their TClassInfo, so a class needs one such object for the whole
 * run.
 */
#include "script/bindings/ClassesBinding.h"
#include "script/bindings/BoundObjects.h"

#include "script/component/Script.h"
#include "script/core/ScriptErrors.h"
#include "script/members/ClassVariable.h"
#include "script/members/LiveObjects.h"
#include "ui/core/Component.h"
#include "ui/core/Stream.h"
#include "ui/core/StringList.h"

#include <functional>

namespace {

// The class a constructor call makes: the one named before ".Create" when
// there is one; one the library cannot make is a script error.
const TClassInfo& ConstructedClass(const TscMethodHelper& method, const TClassInfo* classRef) {
    // TStringList registers no constructor of its own, so making one depends on a constructor
    // registered for an ancestor. classRef alone would then name the ancestor, and the class in
    // the method helper has to win.
    const TClassInfo* made = method.ConstructedClass ? method.ConstructedClass : classRef;
    // The root class is exempt from CanCreate because MakeObject makes it with new and not through
    // its class information.
    if (made != &TObject::StaticClass() && !made->CanCreate())
        throw EScriptError("Объект класса «" + made->Name() + "» нельзя создать");
    return *made;
}

// The root class is no persistent object, which the class library's
// constructors give: it is made plainly.
TObject* MakeObject(const TClassInfo& made, TObject* owner) {
    if (&made == &TObject::StaticClass()) return new TObject();
    return made.Create(owner);
}

}  // namespace

ClassesBinding::TFunctions::TFunctions(TscScript& script) : TscRTTIModule(script) {
    // The three handlers hold this as a plain pointer, so the module must stay alive and at the
    // same address for as long as the script can call them.
    const TscMethodCall call = std::bind_front(&TFunctions::CallMethod, this);
    const TscPropertyGet get = std::bind_front(&TFunctions::GetProp, this);
    const TscPropertySet set = std::bind_front(&TFunctions::SetProp, this);
    // Ancestors before their descendants: a class takes over the default
    // property only of an ancestor registered before it.
    RegisterConstants();
    // When AddClass returns null the members of that class are left out, and registration goes on
    // with the next class.
    if (TscClassVariable* object = script.AddClass(TObject::StaticClass(), "")) {
        object->AddConstructor("constructor Create", call);
        object->AddMethod("procedure Free", call);
        object->AddMethod("function ClassName: String", call);
    }
    if (TscClassVariable* persistent = script.AddClass(TPersistent::StaticClass(), "TObject"))
        persistent->AddMethod("procedure Assign(Source: TPersistent)", call);
    // Collections derive from TPersistent, so this call has to stay behind the registration of
    // that class.
    RegisterCollections(call, get);
    if (TscClassVariable* strings = script.AddClass(TStrings::StaticClass(), "TPersistent")) {
        strings->AddMethod("function Add(const S: string): Integer", call);
        strings->AddMethod("function AddObject(const S: string; AObject: TObject): Integer", call);
        strings->AddMethod("function IndexOfName(const Name: string): Integer", call);
        strings->AddMethod("function IndexOfObject(AObject: TObject): Integer", call);
        strings->AddMethod("procedure InsertObject(Index: Integer; const S: string; AObject: TObject)", call);
        strings->AddMethod("procedure LoadFromStream(Stream: TStream)", call);
        strings->AddMethod("procedure SaveToStream(Stream: TStream)", call);
        strings->AddMethod("procedure Move(CurIndex, NewIndex: Integer)", call);
        // An indexed property is given the call handler, not get and set: reads and writes arrive
        // in CallMethod as OBJECTS.GET and OBJECTS.SET with the index as parameter 0 and a written
        // value as parameter 1.
        strings->AddIndexProperty("Objects", "Integer", "TObject", call);
        strings->AddMethod("procedure Clear", call);
        strings->AddMethod("procedure Delete(Index: Integer)", call);
        strings->AddMethod("function IndexOf(const S: string): Integer", call);
        strings->AddMethod("procedure Insert(Index: Integer; const S: string)", call);
        strings->AddMethod("procedure LoadFromFile(const FileName: string)", call);
        strings->AddMethod("procedure SaveToFile(const FileName: string)", call);
        strings->AddProperty("Count", "Integer", get);
        strings->AddProperty("Text", "String", get, set);
        strings->AddProperty("CommaText", "String", get, set);
        // The closing true goes with the lack of a NAMES.SET case in CallMethod. A property
        // registered without it needs both a GET and a SET case.
        strings->AddIndexProperty("Names", "Integer", "String", call, true);
        strings->AddIndexProperty("Values", "String", "String", call);
        strings->AddDefaultProperty("Strings", "Integer", "String", call);
    }
    if (TscClassVariable* list = script.AddClass(TStringList::StaticClass(), "TStrings")) {
        list->AddMethod("function Find(s: String; var Index: Integer): Boolean", call);
        list->AddMethod("procedure Sort", call);
        list->AddProperty("Sorted", "Boolean", get, set);
        // The type named here is the enumeration added by RegisterConstants, which has already
        // run.
        list->AddProperty("Duplicates", "TDuplicates", get, set);
    }
    RegisterStreams(call, get, set);
    if (TscClassVariable* component = script.AddClass(TComponent::StaticClass(), "TPersistent")) {
        component->AddConstructor("constructor Create(AOwner: TComponent)", call);
        component->AddProperty("Owner", "TComponent", get);
    }
    RegisterXML(call, get, set);
}

// The name tests are separate ifs: a function returns its value at once, while a procedure runs
// through the remaining tests and ends at the final Variant(0). A name that matches nothing ends
// there too, without an error, so a declaration added in the constructor needs a case here under
// the same name in capitals.
Variant ClassesBinding::TFunctions::CallMethod(TObject* instance, const TClassInfo* classRef, const std::string& name,
                                        TscMethodHelper& method) {
    Variant result(0);
    if (CallStreamsAndCollections(instance, classRef, name, method, result)) return result;
    if (classRef == &TObject::StaticClass()) {
        // The null owner leaves the new object without a component that would free it.
        if (name == "CREATE") return ObjectToVariant(MakeObject(ConstructedClass(method, classRef), nullptr));
        // The instance goes on without BoundObject, so a nil does not raise that function's error
        // here. The object may be gone afterwards, so no later step of this branch may touch it
        // for this name.
        if (name == "FREE") FreeScriptObject(instance);
        if (name == "CLASSNAME") return Variant(BoundObject<TObject>(instance, name).ClassName());
    } else if (classRef == &TPersistent::StaticClass()) {
        // A source that is nil or of another class reaches Assign as a null pointer, because the
        // cast is plain and not made by BoundArgument. What happens then is up to the Assign of
        // the instance.
        if (name == "ASSIGN")
            BoundObject<TPersistent>(instance, name).Assign(dynamic_cast<TPersistent*>(VariantToObject(method.GetParam(0))));
    } else if (classRef == &TStrings::StaticClass()) {
        // Binding before the name tests means that a nil instance is a script error for each
        // string list member, whatever its name.
        TStrings& strings = BoundObject<TStrings>(instance, name);
        if (name == "ADD") return Variant(strings.Add(method.GetParam(0).AsString()));
        if (name == "CLEAR") strings.Clear();
        if (name == "DELETE") strings.Delete(method.GetParam(0).AsInteger());
        if (name == "INDEXOF") return Variant(strings.IndexOf(method.GetParam(0).AsString()));
        if (name == "INSERT") strings.Insert(method.GetParam(0).AsInteger(), method.GetParam(1).AsString());
        if (name == "LOADFROMFILE") strings.LoadFromFile(method.GetParam(0).AsString());
        if (name == "SAVETOFILE") strings.SaveToFile(method.GetParam(0).AsString());
        if (name == "ADDOBJECT") return Variant(strings.AddObject(method.GetParam(0).AsString(), VariantToObject(method.GetParam(1))));
        if (name == "INDEXOFNAME") return Variant(strings.IndexOfName(method.GetParam(0).AsString()));
        if (name == "INDEXOFOBJECT") return Variant(strings.IndexOfObject(VariantToObject(method.GetParam(0))));
        if (name == "INSERTOBJECT")
            strings.InsertObject(method.GetParam(0).AsInteger(), method.GetParam(1).AsString(), VariantToObject(method.GetParam(2)));
        if (name == "LOADFROMSTREAM") strings.LoadFromStream(BoundArgument<TStream>(method, 0, name));
        if (name == "SAVETOSTREAM") strings.SaveToStream(BoundArgument<TStream>(method, 0, name));
        if (name == "MOVE") strings.Move(method.GetParam(0).AsInteger(), method.GetParam(1).AsInteger());
        // Objects read back from list slots go through ReferenceToVariant, here and for the items
        // of a script TList. The other object results of this binding use ObjectToVariant, so keep
        // the two apart when adding members.
        if (name == "OBJECTS.GET") return ReferenceToVariant(strings.Objects(method.GetParam(0).AsInteger()));
        if (name == "OBJECTS.SET") strings.SetObject(method.GetParam(0).AsInteger(), VariantToObject(method.GetParam(1)));
        if (name == "NAMES.GET") return Variant(strings.Names(method.GetParam(0).AsInteger()));
        if (name == "VALUES.GET") return Variant(strings.Values(method.GetParam(0).AsString()));
        if (name == "VALUES.SET") strings.SetValue(method.GetParam(0).AsString(), method.GetParam(1).AsString());
        if (name == "STRINGS.GET") return Variant(strings.Strings(method.GetParam(0).AsInteger()));
        if (name == "STRINGS.SET") strings.SetString(method.GetParam(0).AsInteger(), method.GetParam(1).AsString());
    } else if (classRef == &TStringList::StaticClass()) {
        TStringList& list = BoundObject<TStringList>(instance, name);
        if (name == "FIND") {
            int index = 0;
            const bool found = list.Find(method.GetParam(0).AsString(), index);
            // Index is a var parameter: the result of Find is written back to the script whether
            // or not the text was found.
            method.SetParam(1, Variant(index));
            return Variant(found);
        }
        if (name == "SORT") list.Sort();
    } else if (classRef == &TComponent::StaticClass()) {
        // Going through ConstructedClass lets this constructor make descendants of TComponent as
        // well. The owner is passed on as VariantToObject gives it.
        if (name == "CREATE")
            return ObjectToVariant(ConstructedClass(method, classRef).Create(VariantToObject(method.GetParam(0))));
    }
    return Variant(0);
}

// Plain properties are read here and indexed ones in CallMethod. A name without a case gives 0,
// the same as in CallMethod.
Variant ClassesBinding::TFunctions::GetProp(TObject* instance, const TClassInfo* classRef, const std::string& name) {
    Variant result(0);
    if (GetStreamsAndCollections(instance, classRef, name, result)) return result;
    if (classRef == &TStrings::StaticClass()) {
        TStrings& strings = BoundObject<TStrings>(instance, name);
        if (name == "COUNT") return Variant(strings.Count());
        if (name == "TEXT") return Variant(strings.Text());
        if (name == "COMMATEXT") return Variant(strings.CommaText());
    } else if (classRef == &TStringList::StaticClass()) {
        TStringList& list = BoundObject<TStringList>(instance, name);
        if (name == "SORTED") return Variant(list.Sorted());
        // The value crosses as a number and SetProp casts it back, so the names listed for
        // TDuplicates in RegisterConstants must stay in the order of the C++ enumeration.
        if (name == "DUPLICATES") return Variant(static_cast<int>(list.Duplicates()));
    } else if (classRef == &TComponent::StaticClass()) {
        TComponent& component = BoundObject<TComponent>(instance, name);
        if (name == "OWNER") return ObjectToVariant(component.Owner());
    }
    return Variant(0);
}

// A write that matches no case is dropped silently. TComponent has no branch because its Owner is
// registered without a setter.
void ClassesBinding::TFunctions::SetProp(TObject* instance, const TClassInfo* classRef, const std::string& name, const Variant& value) {
    if (SetStreamsAndCollections(instance, classRef, name, value)) return;
    if (classRef == &TStrings::StaticClass()) {
        TStrings& strings = BoundObject<TStrings>(instance, name);
        if (name == "TEXT") strings.SetText(value.AsString());
        if (name == "COMMATEXT") strings.SetCommaText(value.AsString());
    } else if (classRef == &TStringList::StaticClass()) {
        TStringList& list = BoundObject<TStringList>(instance, name);
        if (name == "SORTED") list.SetSorted(value.AsBoolean());
        if (name == "DUPLICATES") list.SetDuplicates(static_cast<TDuplicates>(value.AsInteger()));
    }
}
