/*
 * Lets scripts work with INI files: the constructor registers the classes and their member
 * declarations, and one handler, CallMethod, serves the calls by comparing the member's name.
 * Simple reads and writes go straight to the bound file object, while string lists, dates, binary
 * streams and whole-file copies pass through the helpers above it, which turn them into plain
 * string and integer keys. A helper that reads expects the layout its writing partner produced, so
 * the two have to change together. Nothing is kept between calls here; the state lives in the file
 * object, the list or the stream that the script passes in.
 */
#include "script/bindings/IniFilesBinding.h"
#include "script/bindings/BoundObjects.h"

#include "script/component/Script.h"
#include "script/core/ScriptErrors.h"
#include "script/library/DateTexts.h"
#include "script/members/ClassVariable.h"
#include "script/members/MethodHelper.h"
#include "script/tokenizer/Parser.h"
#include "ui/core/Exceptions.h"
#include "ui/core/IniFileStorage.h"
#include "ui/core/IniFiles.h"
#include "ui/core/Stream.h"
#include "ui/core/StringList.h"

#include <functional>
#include <vector>

namespace {

constexpr const char* kItemKey = "Items";
constexpr const char* kCountKey = "Count";

// A list argument; nil is a script error, not a crash.
TStrings& ListParam(TscMethodHelper& method, int index, const std::string& name) {
    // The cast covers two cases at once: a nil reference and an object of another class both give
    // a null pointer and end in the script error.
    auto* list = dynamic_cast<TStrings*>(VariantToObject(method.GetParam(index)));
    if (!list) throw EScriptError("«" + name + "»: не задан список строк");
    return *list;
}

// Stores lines under numbered keys plus their number: "a", "b" become Items0=a, Items1=b, Count=2.
// Without clear, a shorter list leaves the higher Items keys of a longer one behind, but the new
// Count keeps ReadTStrings from reaching them. With clear the whole section goes, including keys
// that have nothing to do with the list.
void WriteTStrings(TCustomIniFile& ini, const std::string& section, const TStrings& lines, bool clear) {
    if (clear) ini.EraseSection(section);
    for (int i = 0; i < lines.Count(); ++i) ini.WriteString(section, kItemKey + std::to_string(i), lines.Strings(i));
    ini.WriteInteger(section, kCountKey, lines.Count());
}

// Reverses WriteTStrings, trusting Count rather than the keys present. With Count=3 and no Items1
// the list still gets three lines, the middle one empty, so positions are kept. A missing, zero or
// negative Count adds nothing, though clear still empties the list. Without clear the lines are
// added after those already there.
void ReadTStrings(TCustomIniFile& ini, const std::string& section, TStrings& lines, bool clear) {
    const int count = ini.ReadInteger(section, kCountKey, 0);
    if (clear) lines.Clear();
    for (int i = 0; i < count; ++i) lines.Add(ini.ReadString(section, kItemKey + std::to_string(i), ""));
}

// The values of a section's lines without their names; a name written twice
// gives its first value each time, as a look-up by name does.
void ReadSectionValuesEx(TCustomIniFile& ini, const std::string& section, TStrings& values) {
    // The pairs go into a list of their own because the result list takes the values alone. Lines
    // a=1 and b=2 come out as 1 and 2.
    TStringList pairs;
    ini.ReadSectionValues(section, pairs);
    values.Clear();
    for (int i = 0; i < pairs.Count(); ++i) values.Add(pairs.Values(pairs.Names(i)));
}

// A date, time or both as written by WriteDate, WriteTime or WriteDateTime;
// a missing value or one that is no date gives the default, as a date too.
Variant ReadDateValue(TCustomIniFile& ini, const std::string& section, const std::string& name, const Variant& fallback,
                      double (*parse)(const std::string&)) {
    // Built before anything is read, so that both ways of falling back return the same date-typed
    // variant even when the script passed a plain number as the default.
    const Variant byDefault = Variant::FromDate(fallback.AsDouble());
    const std::string text = ini.ReadString(section, name, "");
    if (text.empty()) return byDefault;
    try {
        return Variant::FromDate(parse(text));
    } catch (const EConvertError&) {
        // Text that fails to convert counts as no value. Other exceptions still pass through to
        // the caller.
        return byDefault;
    }
}

// The counterpart of ListParam for stream arguments: nil or an object that is not a stream raises
// a script error naming the called member, so the callers get a reference they need not test.
TStream& StreamParam(TscMethodHelper& method, int index, const std::string& name) {
    auto* stream = dynamic_cast<TStream*>(VariantToObject(method.GetParam(index)));
    if (!stream) throw EScriptError("«" + name + "»: не задан поток");
    return *stream;
}

// Indexed by a value from 0 to 15, so the order of the digits is their meaning.
constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr int kNibbleBits = 4;
constexpr unsigned kNibbleMask = 0x0F;

// The stream from its position to its end, two hexadecimal digits a byte.
void WriteBinaryStream(TCustomIniFile& ini, const std::string& section, const std::string& name, TStream& stream) {
    // A position beyond the end would make the difference negative and, once cast to an unsigned
    // size, huge; the lower bound of 0 turns that case into an empty buffer.
    std::vector<unsigned char> bytes(static_cast<std::size_t>(std::max<std::int64_t>(0, stream.Size() - stream.Position())));
    // Reading moves the stream on to its end, and unlike ReadBinaryStream this routine does not
    // put the position back.
    if (!bytes.empty()) stream.ReadBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const unsigned char byte : bytes) {
        // High half first: byte 79 (0x4F) gives index 79 >> 4 = 4 and then 79 & 15 = 15, hence
        // "4F". ReadBinaryStream relies on this order.
        text += kHexDigits[byte >> kNibbleBits];
        text += kHexDigits[byte & kNibbleMask];
    }
    // An empty remainder is still written, as an empty string, which replaces an earlier value of
    // the same name.
    ini.WriteString(section, name, text);
}

// The bytes written at the stream's position, which stays where it was;
// their count. A value that is not whole hexadecimal pairs gives none.
int ReadBinaryStream(TCustomIniFile& ini, const std::string& section, const std::string& name, TStream& stream) {
    const std::string text = ini.ReadString(section, name, "");
    // Checked before the loop, which takes two characters at a time and would otherwise read past
    // the last one. An absent key gives empty text, passes this test and ends in a count of 0.
    if (text.size() % 2 != 0) return 0;
    std::vector<unsigned char> bytes;
    bytes.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = HexDigitValue(text[i]);
        const int low = HexDigitValue(text[i + 1]);
        // Leaving here is possible without harm to the stream because the decoded bytes are still
        // in the buffer; writing starts after the last pair has been accepted.
        if (high < 0 || low < 0) return 0;
        bytes.push_back(static_cast<unsigned char>((high << kNibbleBits) | low));
    }
    // Remembered so that the script can read the bytes back at once, without seeking. Bytes
    // already in the stream beyond the written part are not cut off.
    const std::int64_t start = stream.Position();
    if (!bytes.empty()) stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    stream.SetPosition(start);
    return static_cast<int>(bytes.size());
}

// A TIniFile's file or a TMemIniFile's contents, as lines, into the stream.
void SaveIniFileToStream(TCustomIniFile& ini, TStream& stream) {
    TStringList lines;
    if (auto* memory = dynamic_cast<TMemIniFile*>(&ini)) {
        // A memory file is asked for its current contents, so changes not yet on disk are
        // included; the other branch reads the disk file by its name.
        memory->GetStrings(lines);
    } else {
        TIniText text(false);
        // Unreadable is the one state that stops the copy; for other states the lines held in text
        // are written, even if there are none.
        if (LoadIniText(ini.FileName(), text) == IniFileState::Unreadable)
            throw EIniFileException(UnreadableIniReadText(ini.FileName()));
        for (const std::string& line : text.Lines()) lines.Add(line);
    }
    lines.SaveToStream(stream);
}

// The stream's lines become a TMemIniFile's contents or replace a TIniFile's file.
void LoadIniFileFromStream(TCustomIniFile& ini, TStream& stream) {
    TStringList lines;
    lines.LoadFromStream(stream);
    if (auto* memory = dynamic_cast<TMemIniFile*>(&ini)) {
        // Changes the object in memory; this routine does not write them to disk, whereas the path
        // below saves straight to the file.
        memory->SetStrings(lines);
        return;
    }
    // SetLines takes a vector of strings, so the list is copied over and the copy then moved in.
    std::vector<std::string> kept;
    for (int i = 0; i < lines.Count(); ++i) kept.push_back(lines.Strings(i));
    TIniText text(false);
    text.SetLines(std::move(kept));
    SaveIniText(ini.FileName(), text);
}

}  // namespace

// Declares to the script what CallMethod can serve. Declarations use mixed case while the handler
// compares upper-case names, so a new member needs a line here and a matching upper-case branch
// there. The handler is bound to this module, which therefore has to outlive the calls made
// through it.
IniFilesBinding::TFunctions::TFunctions(TscScript& script) : TscRTTIModule(script) {
    const TscMethodCall call = std::bind_front(&TFunctions::CallMethod, this);
    auto fileName = [](TObject* instance, const TClassInfo*, const std::string& name) {
        return Variant(BoundObject<TCustomIniFile>(instance, name).FileName());
    };
    // Registered ahead of the two file classes because they name TCustomIniFile as their ancestor.
    // AddClass may return null, and then the members of that class are skipped.
    if (TscClassVariable* custom = script.AddClass(TCustomIniFile::StaticClass(), "TObject")) {
        custom->AddConstructor("constructor Create(const FileName: String)", call);
        custom->AddMethod("function ReadInteger(const Section, Ident: String; Default: LongInt): LongInt", call);
        custom->AddMethod("procedure WriteInteger(const Section, Ident: String; Value: LongInt)", call);
        custom->AddMethod("function ReadBool(const Section, Ident: String; Default: Boolean): Boolean", call);
        custom->AddMethod("procedure WriteBool(const Section, Ident: String; Value: Boolean)", call);
        custom->AddMethod("function ReadDate(const Section, Name: String; Default: TDateTime): TDateTime", call);
        custom->AddMethod("procedure WriteDate(const Section, Name: String; Value: TDateTime)", call);
        custom->AddMethod("function ReadDateTime(const Section, Name: String; Default: TDateTime): TDateTime", call);
        custom->AddMethod("procedure WriteDateTime(const Section, Name: String; Value: TDateTime)", call);
        custom->AddMethod("function ReadFloat(const Section, Name: String; Default: Double): Double", call);
        custom->AddMethod("procedure WriteFloat(const Section, Name: String; Value: Double)", call);
        custom->AddMethod("function ReadTime(const Section, Name: String; Default: TDateTime): TDateTime", call);
        custom->AddMethod("procedure WriteTime(const Section, Name: String; Value: TDateTime);", call);
        custom->AddMethod("function ReadBinaryStream(const Section, Name: String; Value: TStream): Integer", call);
        custom->AddMethod("procedure WriteBinaryStream(const Section, Name: String; Value: TStream)", call);
        custom->AddMethod("function SectionExists(const Section: String): Boolean", call);
        custom->AddMethod("function ValueExists(const Section, Ident: String): Boolean", call);
        custom->AddMethod("procedure WriteTStrings(const Section :String; Value :TStrings; IsClear :Boolean = True)", call);
        custom->AddMethod("function ReadTStrings(const Section :String; Value :TStrings; IsClear :Boolean = True): String;", call);
        custom->AddProperty("FileName", "String", fileName);
    }
    // Both files answer the same string and section members.
    for (const TClassInfo* info : {&TMemIniFile::StaticClass(), &TIniFile::StaticClass()}) {
        TscClassVariable* file = script.AddClass(*info, "TCustomIniFile");
        if (!file) continue;
        // Class descriptions are compared by address, so this picks the memory file's turn of the
        // loop.
        if (info == &TMemIniFile::StaticClass()) file->AddConstructor("constructor Create(const FileName: String)", call);
        file->AddMethod("procedure WriteString(const Section, Ident, Value: String)", call);
        file->AddMethod("function ReadString(const Section, Ident, Default: String): String;", call);
        file->AddMethod("procedure ReadSectionValuesEx(const Section: String; Strings: TStrings)", call);
        file->AddMethod("procedure DeleteKey(const Section, Ident: String)", call);
        file->AddMethod("procedure ReadSection(const Section: String; Strings: TStrings)", call);
        file->AddMethod("procedure ReadSections(Strings: TStrings)", call);
        file->AddMethod("procedure ReadSectionValues(const Section: String; Strings: TStrings)", call);
        file->AddMethod("procedure EraseSection(const Section: String)", call);
        file->AddMethod("procedure SaveIniFileToStream(oStream: TStream)", call);
        file->AddMethod("procedure LoadIniFileFromStream(oStream: TStream)", call);
        if (info == &TMemIniFile::StaticClass()) {
            file->AddMethod("procedure Clear", call);
            file->AddMethod("procedure GetStrings(List: TStrings)", call);
            file->AddMethod("procedure SetStrings(List: TStrings)", call);
        }
    }
}

// Serves the calls of the registered members. Creation comes first, as there is no instance yet,
// then the stream copies, which tolerate a missing object, and last the members that need a bound
// file. The tests are separate ifs: a branch with a result returns at once, while a writing branch
// runs on through the remaining names, which cannot match, to the common return of 0.
Variant IniFilesBinding::TFunctions::CallMethod(TObject* instance, const TClassInfo* classRef, const std::string& name,
                                         TscMethodHelper& method) {
    if (name == "CREATE") {
        // The class being constructed takes precedence over the class the member was called on, so
        // a descendant is judged by its own ancestry.
        const TClassInfo* made = method.ConstructedClass ? method.ConstructedClass : classRef;
        const std::string file = method.GetParam(0).AsString();
        if (made->InheritsFrom(TMemIniFile::StaticClass())) return ObjectToVariant(new TMemIniFile(file));
        if (made->InheritsFrom(TIniFile::StaticClass())) return ObjectToVariant(new TIniFile(file));
        // Reached for a class under neither file class, such as TCustomIniFile itself, although
        // its constructor is declared.
        throw EScriptError("Объект класса «" + made->Name() + "» нельзя создать");
    }
    if (name == "SAVEINIFILETOSTREAM" || name == "LOADINIFILEFROMSTREAM") {
        // Without the file object or the stream nothing happens.
        auto* ini = dynamic_cast<TCustomIniFile*>(instance);
        auto* stream = dynamic_cast<TStream*>(VariantToObject(method.GetParam(0)));
        if (!ini || !stream) return Variant(0);
        if (name == "SAVEINIFILETOSTREAM") SaveIniFileToStream(*ini, *stream);
        else LoadIniFileFromStream(*ini, *stream);
        return Variant(0);
    }
    TCustomIniFile& ini = BoundObject<TCustomIniFile>(instance, name);
    // Fetches a parameter as text on demand, so a branch touches just the parameters its own
    // member has.
    auto text = [&method](int index) { return method.GetParam(index).AsString(); };
    if (name == "READINTEGER") return Variant(ini.ReadInteger(text(0), text(1), method.GetParam(2).AsInteger()));
    if (name == "WRITEINTEGER") ini.WriteInteger(text(0), text(1), method.GetParam(2).AsInteger());
    if (name == "READBOOL") return Variant(ini.ReadBool(text(0), text(1), method.GetParam(2).AsBoolean()));
    if (name == "WRITEBOOL") ini.WriteBool(text(0), text(1), method.GetParam(2).AsBoolean());
    if (name == "READFLOAT") return Variant(ini.ReadFloat(text(0), text(1), method.GetParam(2).AsDouble()));
    if (name == "WRITEFLOAT") ini.WriteFloat(text(0), text(1), method.GetParam(2).AsDouble());
    // The parser passed here has to match the text function of the writing branch below: ParseDate
    // with DateText, ParseDateTime with DateTimeText, ParseTime with TimeText. A mismatch would
    // show up as the default coming back.
    if (name == "READDATE") return ReadDateValue(ini, text(0), text(1), method.GetParam(2), ParseDate);
    if (name == "WRITEDATE") ini.WriteString(text(0), text(1), DateText(method.GetParam(2).AsDouble()));
    if (name == "READDATETIME") return ReadDateValue(ini, text(0), text(1), method.GetParam(2), ParseDateTime);
    if (name == "WRITEDATETIME") ini.WriteString(text(0), text(1), DateTimeText(method.GetParam(2).AsDouble()));
    if (name == "READTIME") return ReadDateValue(ini, text(0), text(1), method.GetParam(2), ParseTime);
    if (name == "WRITETIME") ini.WriteString(text(0), text(1), TimeText(method.GetParam(2).AsDouble()));
    if (name == "READBINARYSTREAM") return Variant(ReadBinaryStream(ini, text(0), text(1), StreamParam(method, 2, name)));
    if (name == "WRITEBINARYSTREAM") WriteBinaryStream(ini, text(0), text(1), StreamParam(method, 2, name));
    if (name == "SECTIONEXISTS") return Variant(ini.SectionExists(text(0)));
    if (name == "VALUEEXISTS") return Variant(ini.ValueExists(text(0), text(1)));
    // Parameter 2 is IsClear, declared with a default of True, so a script that leaves it out
    // replaces the section instead of adding to it.
    if (name == "WRITETSTRINGS") WriteTStrings(ini, text(0), ListParam(method, 1, name), method.GetParam(2).AsBoolean());
    if (name == "READTSTRINGS") {
        ReadTStrings(ini, text(0), ListParam(method, 1, name), method.GetParam(2).AsBoolean());
        return Variant(0);
    }
    if (name == "WRITESTRING") ini.WriteString(text(0), text(1), text(2));
    if (name == "READSTRING") return Variant(ini.ReadString(text(0), text(1), text(2)));
    if (name == "READSECTIONVALUESEX") ReadSectionValuesEx(ini, text(0), ListParam(method, 1, name));
    if (name == "DELETEKEY") ini.DeleteKey(text(0), text(1));
    if (name == "READSECTION") ini.ReadSection(text(0), ListParam(method, 1, name));
    if (name == "READSECTIONS") ini.ReadSections(ListParam(method, 0, name));
    if (name == "READSECTIONVALUES") ini.ReadSectionValues(text(0), ListParam(method, 1, name));
    if (name == "ERASESECTION") ini.EraseSection(text(0));
    // These members exist for the memory file alone; for another file class the block is skipped
    // and the call ends in the plain 0.
    if (auto* memory = dynamic_cast<TMemIniFile*>(&ini)) {
        if (name == "CLEAR") memory->Clear();
        if (name == "GETSTRINGS") memory->GetStrings(ListParam(method, 0, name));
        if (name == "SETSTRINGS") memory->SetStrings(ListParam(method, 0, name));
    }
    return Variant(0);
}
