// The classes binding's streams, collections, lists and XML classes.
#include "script/bindings/ClassesBinding.h"
#include "script/bindings/BoundObjects.h"
#include "script/bindings/ObjectList.h"

#include "script/component/Script.h"
#include "script/core/CustomVariable.h"
#include "script/core/ScriptErrors.h"
#include "script/members/ClassVariable.h"
#include "script/members/LiveObjects.h"
#include "script/xml/XMLDocument.h"
#include "script/xml/XMLItem.h"
#include "ui/core/Collection.h"
#include "ui/core/HandleStream.h"
#include "ui/core/List.h"
#include "ui/core/MemoryStream.h"
#include "ui/core/TypeInfo.h"

#include <algorithm>
#include <cstdint>
#include <string>

// Scripts know this class as TList, but the object behind it is a TscObjectList whose List member
// does the work. The static is built on the first call and keeps one address, which the handlers
// depend on when they compare classRef with it.
const TClassInfo& ScriptListClass() {
    static const TClassInfo info("TList", &TObject::StaticClass());
    return info;
}

namespace {

// A memory stream grows to where a write ends: no further than a script's text may.
void RequireRoomInStream(TStream& stream, std::int64_t end, const char* call) {
    // The limit is the larger of the present size and kLargestScriptText, so a stream that is
    // already bigger can still be overwritten within its size but not grow. An end exactly at the
    // limit passes, and one byte more throws. Streams of other kinds are not limited here. The
    // test has to run before the write, while the stream is still unchanged.
    if (dynamic_cast<TMemoryStream*>(&stream) && end > std::max<std::int64_t>(stream.Size(), kLargestScriptText))
        throw EScriptMemoryError(std::string(call) + ": поток в памяти вырос бы до " + std::to_string(end) + " байт, больше " +
                                 std::to_string(kLargestScriptText / (1024 * 1024)) + " МБ");
}

// The numbers are those registered as soFromBeginning, soFromCurrent and soFromEnd. A number
// outside 0 to 2 counts from the beginning instead of raising an error.
TSeekOrigin SeekOrigin(int origin) {
    switch (origin) {
    case 1: return TSeekOrigin::soCurrent;
    case 2: return TSeekOrigin::soEnd;
    default: return TSeekOrigin::soBeginning;
    }
}

// An item leaves a parent safely; one without a parent that the script did
// not make is a document's root, which only its document may move.
TscXMLItem& MovableItem(const TscMethodHelper& method, int index, const std::string& name) {
    TscXMLItem& item = BoundArgument<TscXMLItem>(method, index, name);
    // This runs while the arguments of AddItem or InsertItem are being worked out, so a refusal
    // leaves both trees as they were.
    if (!item.Parent()) RequireScriptsOwnObject(item, "перенести");
    return item;
}

}  // namespace

void ClassesBinding::TFunctions::RegisterConstants() {
    TscScript& script = Script;
    // The open and share values occupy different bits and can be added: fmOpenReadWrite +
    // fmShareExclusive is 18. The three origins must agree with the cases in SeekOrigin.
    const std::pair<const char*, int> constants[] = {
        {"fmCreate", 0xFFFF},     {"fmOpenRead", 0},        {"fmOpenWrite", 1},     {"fmOpenReadWrite", 2},
        {"fmShareExclusive", 16}, {"fmShareDenyWrite", 32}, {"fmShareDenyNone", 64}, {"soFromBeginning", 0},
        {"soFromCurrent", 1},     {"soFromEnd", 2},
    };
    for (const auto& [name, value] : constants) script.AddConst(name, "Integer", Variant(value));
    script.AddEnum("TDuplicates", "dupIgnore, dupAccept, dupError");
    script.AddEnum("TPrinterOrientation", "poPortrait, poLandscape");
}

void ClassesBinding::TFunctions::RegisterCollections(const TscMethodCall& call, const TscPropertyGet& get) {
    TscScript& script = Script;
    // The item class comes first because the Items property of TCollection names it as its type.
    // It gets no members of its own here.
    script.AddClass(TCollectionItem::StaticClass(), "TPersistent");
    if (TscClassVariable* collection = script.AddClass(TCollection::StaticClass(), "TPersistent")) {
        collection->AddMethod("procedure Clear", call);
        collection->AddProperty("Count", "Integer", get);
        // Read-only, to match CallStreamsAndCollections, which has ITEMS.GET for a collection but
        // no ITEMS.SET.
        collection->AddDefaultProperty("Items", "Integer", "TCollectionItem", call, true);
    }
    if (TscClassVariable* list = script.AddClass(ScriptListClass(), "TObject")) {
        list->AddConstructor("constructor Create", call);
        list->AddMethod("function Add(Item: TObject): Integer", call);
        list->AddMethod("procedure Clear", call);
        list->AddMethod("procedure Delete(Index: Integer)", call);
        list->AddMethod("function IndexOf(Item: TObject): Integer", call);
        list->AddMethod("procedure Insert(Index: Integer; Item: TObject)", call);
        list->AddMethod("function Remove(Item: TObject): Integer", call);
        list->AddProperty("Count", "Integer", get);
        // Unlike the Items of a collection this property can be written, and ITEMS.SET replaces
        // the object in an existing slot.
        list->AddDefaultProperty("Items", "Integer", "TObject", call);
    }
}

// TStream gets no constructor, so scripts make one of the two descendants. Members declared on
// TStream are handled in the TStream branches, which work on a file and a memory stream alike.
// Size has no setter, while Position does.
void ClassesBinding::TFunctions::RegisterStreams(const TscMethodCall& call, const TscPropertyGet& get, const TscPropertySet& set) {
    TscScript& script = Script;
    if (TscClassVariable* stream = script.AddClass(TStream::StaticClass(), "TObject")) {
        stream->AddMethod("function Read(var Buffer: string; Count: Longint): Longint", call);
        stream->AddMethod("function Write(Buffer: string; Count: Longint): Longint", call);
        stream->AddMethod("function Seek(Offset: Longint; Origin: Word): Longint", call);
        stream->AddMethod("function CopyFrom(Source: TStream; Count: Longint): Longint", call);
        stream->AddProperty("Position", "Longint", get, set);
        stream->AddProperty("Size", "Longint", get);
    }
    if (TscClassVariable* file = script.AddClass(TFileStream::StaticClass(), "TStream"))
        file->AddConstructor("constructor Create(Filename: String; Mode: Word)", call);
    if (TscClassVariable* memory = script.AddClass(TMemoryStream::StaticClass(), "TStream")) {
        memory->AddConstructor("constructor Create", call);
        memory->AddMethod("procedure Clear", call);
        memory->AddMethod("procedure LoadFromStream(Stream: TStream)", call);
        memory->AddMethod("procedure LoadFromFile(Filename: String)", call);
        memory->AddMethod("procedure SaveToStream(Stream: TStream)", call);
        memory->AddMethod("procedure SaveToFile(Filename: String)", call);
    }
}

// The item class is registered before the document because the document's Root property names it
// as its type.
void ClassesBinding::TFunctions::RegisterXML(const TscMethodCall& call, const TscPropertyGet& get, const TscPropertySet& set) {
    TscScript& script = Script;
    if (TscClassVariable* item = script.AddClass(TscXMLItem::StaticClass(), "TObject")) {
        item->AddConstructor("constructor Create", call);
        item->AddMethod("procedure AddItem(Item: TscXMLItem)", call);
        item->AddMethod("procedure Clear", call);
        item->AddMethod("procedure InsertItem(Index: Integer; Item: TscXMLItem)", call);
        item->AddMethod("function Add: TscXMLItem", call);
        item->AddMethod("function Find(const Name: String): Integer", call);
        item->AddMethod("function FindItem(const Name: String): TscXMLItem", call);
        item->AddMethod("function Root: TscXMLItem", call);
        item->AddProperty("Data", "Integer", get, set);
        item->AddProperty("Count", "Integer", get);
        item->AddProperty("Name", "String", get, set);
        item->AddProperty("Parent", "TscXMLItem", get);
        item->AddProperty("Text", "String", get, set);
        // Children cannot be replaced by index. A script changes them through Add, AddItem,
        // InsertItem and Clear, and the first of these to take an existing item goes through
        // MovableItem.
        item->AddDefaultProperty("Items", "Integer", "TscXMLItem", call, true);
        item->AddIndexProperty("Prop", "String", "String", call);
    }
    if (TscClassVariable* document = script.AddClass(TscXMLDocument::StaticClass(), "TObject")) {
        document->AddConstructor("constructor Create", call);
        document->AddMethod("procedure SaveToStream(Stream: TStream)", call);
        document->AddMethod("procedure LoadFromStream(Stream: TStream)", call);
        document->AddMethod("procedure SaveToFile(const FileName: String)", call);
        document->AddMethod("procedure LoadFromFile(const FileName: String)", call);
        // Root has no setter, so a script changes the tree through the root item or by loading,
        // not by putting another item in its place.
        document->AddProperty("Root", "TscXMLItem", get);
    }
}

// Returns true as soon as the class is one of those below, even when no name matched; result then
// keeps the value the caller put in. The caller stops on true, so a class served here must have
// its call cases here and not in CallMethod.
bool ClassesBinding::TFunctions::CallStreamsAndCollections(TObject* instance, const TClassInfo* classRef, const std::string& name,
                                                    TscMethodHelper& method, Variant& result) {
    if (classRef == &TCollection::StaticClass()) {
        TCollection& collection = BoundObject<TCollection>(instance, name);
        if (name == "CLEAR") collection.Clear();
        if (name == "ITEMS.GET") result = ObjectToVariant(collection.Items(method.GetParam(0).AsInteger()));
    } else if (classRef == &ScriptListClass()) {
        // A constructor call has no instance to work on yet, so it is answered before BoundObject,
        // which would throw for a nil. The memory stream, XML item and XML document branches keep
        // the same order.
        if (name == "CREATE") {
            result = ObjectToVariant(new TscObjectList());
            return true;
        }
        TList& list = BoundObject<TscObjectList>(instance, name).List;
        // The list stores void pointers, and ITEMS.GET casts them straight back to TObject. That
        // is valid because what goes in is exactly a TObject pointer; storing a pointer to a
        // derived class as void could give a wrong address on the way out.
        auto item = [&](int index) { return static_cast<void*>(VariantToObject(method.GetParam(index))); };
        if (name == "ADD") result = Variant(list.Add(item(0)));
        if (name == "CLEAR") list.Clear();
        if (name == "DELETE") list.Delete(method.GetParam(0).AsInteger());
        if (name == "INDEXOF") result = Variant(list.IndexOf(item(0)));
        if (name == "INSERT") list.Insert(method.GetParam(0).AsInteger(), item(1));
        if (name == "REMOVE") result = Variant(list.Remove(item(0)));
        if (name == "ITEMS.GET") result = ReferenceToVariant(static_cast<TObject*>(list.Items(method.GetParam(0).AsInteger())));
        if (name == "ITEMS.SET") list.SetItem(method.GetParam(0).AsInteger(), item(1));
    } else if (classRef == &TStream::StaticClass()) {
        TStream& stream = BoundObject<TStream>(instance, name);
        if (name == "READ") {
            // Room for what the stream still holds, not for what was asked.
            const std::int64_t left = std::max<std::int64_t>(0, stream.Size() - stream.Position());
            // With a size of 10, a position of 8 and a count of 100, left is 2 and so is wanted. A
            // negative count, or a position behind the end, gives 0 and an empty text.
            const std::int64_t wanted = std::clamp<std::int64_t>(method.GetParam(1).AsInteger(), 0, left);
            // Must come before the buffer is created, so that a text over the limit is refused
            // without allocating it first.
            CheckScriptTextSize(static_cast<std::size_t>(wanted));
            std::string buffer(static_cast<std::size_t>(wanted), '\0');
            const std::int64_t read = stream.Read(buffer.data(), static_cast<std::int64_t>(buffer.size()));
            // Read may deliver less than wanted; without the cut the script would get trailing
            // zero bytes as part of its text.
            buffer.resize(static_cast<std::size_t>(read));
            method.SetParam(0, Variant(buffer));
            result = Variant(static_cast<std::int32_t>(read));
        }
        if (name == "WRITE") {
            const std::string buffer = method.GetParam(0).AsString();
            const int count = method.GetParam(1).AsInteger();
            // Keeps Write from reading behind the end of the text. The sign is tested first
            // because a negative count would turn into a huge number in the cast. A count equal to
            // the length passes.
            if (count < 0 || static_cast<std::size_t>(count) > buffer.size())
                throw EScriptRangeError("Write: " + std::to_string(count) + " байт больше, чем в строке (" +
                                        std::to_string(buffer.size()) + ")");
            RequireRoomInStream(stream, stream.Position() + count, "Write");
            result = Variant(static_cast<std::int32_t>(stream.Write(buffer.data(), count)));
        }
        // The offset is taken as 64 bits, so a distance above 2147483647 is not cut short.
        if (name == "SEEK")
            result = Variant(stream.Seek(method.GetParam(0).AsInt64(), SeekOrigin(method.GetParam(1).AsInteger())));
        if (name == "COPYFROM") {
            TStream& source = BoundArgument<TStream>(method, 0, name);
            const std::int64_t count = method.GetParam(1).AsInt64();
            // Has to precede the room check: a negative count would lower the computed end and let
            // the check pass.
            if (count < 0) throw EScriptRangeError("CopyFrom: число байт " + std::to_string(count) + " меньше нуля");
            // A count of 0 copies the whole source from its start; a stream
            // copying itself writes behind what it reads.
            const std::int64_t copied = count == 0 ? source.Size() : count;
            // A memory stream of 10 bytes that copies itself whole starts writing at 10 and ends
            // at 20. With another source of 6 bytes and the target at position 4, the end is 10.
            const std::int64_t start = &source == &stream ? stream.Size() : stream.Position();
            RequireRoomInStream(stream, start + copied, "CopyFrom");
            result = Variant(stream.CopyFrom(source, count));
        }
    } else if (classRef == &TFileStream::StaticClass()) {
        // This branch has no BoundObject because the constructor is the one member registered for
        // the class. The mode is cut to 16 bits, which keeps fmCreate, 0xFFFF, intact.
        if (name == "CREATE")
            result = ObjectToVariant(new TFileStream(method.GetParam(0).AsString(), static_cast<std::uint16_t>(method.GetParam(1).AsInteger())));
    } else if (classRef == &TMemoryStream::StaticClass()) {
        if (name == "CREATE") {
            result = ObjectToVariant(new TMemoryStream());
            return true;
        }
        // The instance has to be a memory stream, while the stream given to LoadFromStream or
        // SaveToStream may be of another kind, since BoundArgument asks just for TStream.
        TMemoryStream& stream = BoundObject<TMemoryStream>(instance, name);
        if (name == "CLEAR") stream.Clear();
        if (name == "LOADFROMSTREAM") stream.LoadFromStream(BoundArgument<TStream>(method, 0, name));
        if (name == "LOADFROMFILE") stream.LoadFromFile(method.GetParam(0).AsString());
        if (name == "SAVETOSTREAM") stream.SaveToStream(BoundArgument<TStream>(method, 0, name));
        if (name == "SAVETOFILE") stream.SaveToFile(method.GetParam(0).AsString());
    } else if (classRef == &TscXMLItem::StaticClass()) {
        if (name == "CREATE") {
            result = ObjectToVariant(new TscXMLItem());
            return true;
        }
        TscXMLItem& item = BoundObject<TscXMLItem>(instance, name);
        // The check concerns the item being moved, not the one receiving it, so a script may add
        // its own items to a loaded document.
        if (name == "ADDITEM") item.AddItem(&MovableItem(method, 0, name));
        if (name == "CLEAR") item.Clear();
        // The item is parameter 1 here, behind the index, whereas AddItem has it as parameter 0.
        if (name == "INSERTITEM") item.InsertItem(method.GetParam(0).AsInteger(), &MovableItem(method, 1, name));
        if (name == "ADD") result = ObjectToVariant(item.Add());
        if (name == "FIND") result = Variant(item.Find(method.GetParam(0).AsString()));
        if (name == "FINDITEM") result = ObjectToVariant(item.FindItem(method.GetParam(0).AsString()));
        if (name == "ROOT") result = ObjectToVariant(item.Root());
        if (name == "ITEMS.GET") result = ObjectToVariant(item.Items(method.GetParam(0).AsInteger()));
        if (name == "PROP.GET") result = Variant(item.Prop(method.GetParam(0).AsString()));
        if (name == "PROP.SET") item.SetProp(method.GetParam(0).AsString(), method.GetParam(1).AsString());
    } else if (classRef == &TscXMLDocument::StaticClass()) {
        if (name == "CREATE") {
            result = ObjectToVariant(new TscXMLDocument());
            return true;
        }
        TscXMLDocument& document = BoundObject<TscXMLDocument>(instance, name);
        if (name == "SAVETOSTREAM") document.SaveToStream(BoundArgument<TStream>(method, 0, name));
        if (name == "LOADFROMSTREAM") document.LoadFromStream(BoundArgument<TStream>(method, 0, name));
        if (name == "SAVETOFILE") document.SaveToFile(method.GetParam(0).AsString());
        if (name == "LOADFROMFILE") document.LoadFromFile(method.GetParam(0).AsString());
    } else {
        // False sends CallMethod on to its own classes, such as TStrings and TComponent.
        return false;
    }
    return true;
}

// Works like CallStreamsAndCollections for plain properties. TFileStream and TMemoryStream have no
// branch because they register no properties themselves; Position and Size belong to TStream.
bool ClassesBinding::TFunctions::GetStreamsAndCollections(TObject* instance, const TClassInfo* classRef, const std::string& name,
                                                   Variant& result) {
    if (classRef == &TCollection::StaticClass()) {
        if (name == "COUNT") result = Variant(BoundObject<TCollection>(instance, name).Count());
    } else if (classRef == &ScriptListClass()) {
        if (name == "COUNT") result = Variant(BoundObject<TscObjectList>(instance, name).List.Count());
    } else if (classRef == &TStream::StaticClass()) {
        TStream& stream = BoundObject<TStream>(instance, name);
        if (name == "POSITION") result = Variant(stream.Position());
        if (name == "SIZE") result = Variant(stream.Size());
    } else if (classRef == &TscXMLItem::StaticClass()) {
        TscXMLItem& item = BoundObject<TscXMLItem>(instance, name);
        if (name == "DATA") result = Variant(item.Data());
        if (name == "COUNT") result = Variant(item.Count());
        if (name == "NAME") result = Variant(item.Name());
        // An item at the top of a tree has no parent, so a null pointer is passed on here.
        if (name == "PARENT") result = ObjectToVariant(item.Parent());
        if (name == "TEXT") result = Variant(item.Text());
    } else if (classRef == &TscXMLDocument::StaticClass()) {
        if (name == "ROOT") result = ObjectToVariant(BoundObject<TscXMLDocument>(instance, name).Root());
    } else {
        return false;
    }
    return true;
}

// Just two of the classes have properties with a setter. For the others the result is false, and
// SetProp then finds no case for them either, so nothing is written.
bool ClassesBinding::TFunctions::SetStreamsAndCollections(TObject* instance, const TClassInfo* classRef, const std::string& name,
                                                   const Variant& value) {
    if (classRef == &TStream::StaticClass()) {
        // Taken as 64 bits, like the offset of Seek.
        if (name == "POSITION") BoundObject<TStream>(instance, name).SetPosition(value.AsInt64());
    } else if (classRef == &TscXMLItem::StaticClass()) {
        TscXMLItem& item = BoundObject<TscXMLItem>(instance, name);
        if (name == "DATA") item.SetData(value.AsInteger());
        if (name == "NAME") item.SetName(value.AsString());
        if (name == "TEXT") item.SetText(value.AsString());
    } else {
        return false;
    }
    return true;
}
