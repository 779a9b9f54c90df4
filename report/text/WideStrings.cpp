/*
 * Keeps lines of UTF-16 text with an object pointer beside each, and moves them to and from files,
 * streams, form data and other string lists. Loading goes from file to stream to SetText, which
 * splits the text into lines; saving goes from Text, which joins them, to a stream and then a
 * file. Form data and TStrings carry UTF-8, so the lines are converted on that way. The object
 * pointers travel with AppendAll, Assign and AssignTo, but not through text or form data.
 */
#include "report/text/WideStrings.h"

#include "platform/text/Utf8Text.h"
#include "report/text/CodePages.h"
#include "report/text/Utf16Text.h"
#include "ui/core/Exceptions.h"
#include "ui/core/HandleStream.h"
#include "ui/core/MemoryStream.h"
#include "ui/core/Reader.h"
#include "ui/core/ScopeGuards.h"
#include "ui/core/StringList.h"
#include "ui/core/TypeInfo.h"
#include "ui/core/Writer.h"

namespace {

constexpr char16_t kLineSeparator = 0x2028;
constexpr unsigned char kUtf16LeMark[2] = {0xFF, 0xFE};

// Bytes of the system code page: the program's UTF-8, or Windows-1251 for
// bytes that are no UTF-8.
std::u16string SystemBytesToUtf16(std::string_view bytes) {
    // UTF-8 is tried first because its byte patterns can be checked, while Windows-1251 gives
    // nearly any byte a character.
    if (platform::IsValidUtf8(bytes)) return Utf8ToUtf16(bytes);
    return AnsiToUnicode(bytes, 0, kSystemAnsiCodePage);
}

}  // namespace

const TClassInfo& TWideStrings::StaticClass() {
    static const TClassInfo info = [] {
        TClassInfo i("TWideStrings", &TPersistent::StaticClass());
        i.SetConstructor([](TObject*) -> TPersistent* { return new TWideStrings(); });
        return i;
    }();
    return info;
}

void TWideStrings::Clear() { items_.clear(); }

std::u16string TWideStrings::Get(int index) const { return ValidIndex(index) ? items_[index].text : std::u16string(); }

TObject* TWideStrings::GetObject(int index) const { return ValidIndex(index) ? items_[index].object : nullptr; }

void TWideStrings::StoreObject(int index, TObject* object) {
    if (ValidIndex(index)) items_[index].object = object;
}

int TWideStrings::AddObject(std::u16string_view text, TObject* object) {
    items_.push_back({std::u16string(text), object});
    return Count() - 1;
}

void TWideStrings::Insert(int index, std::u16string_view text) {
    if (index == Count()) Add(text);
    else if (ValidIndex(index)) items_[index].text = text;
    else throw Exception("Wide String Out of Bounds");
}

void TWideStrings::Delete(int index) {
    if (!ValidIndex(index)) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    items_.erase(items_.begin() + index);
}

int TWideStrings::IndexOf(std::u16string_view text) const {
    for (int i = 0; i < Count(); ++i)
        if (items_[i].text == text) return i;
    return -1;
}

void TWideStrings::AppendAll(const TWideStrings& other) {
    // Inserting a vector's own range into itself is undefined, as growth moves the elements the
    // iterators point to, so a list appended to itself goes through a copy.
    if (&other == this) {
        auto copy = items_;
        items_.insert(items_.end(), copy.begin(), copy.end());
        return;
    }
    items_.insert(items_.end(), other.items_.begin(), other.items_.end());
}

std::u16string TWideStrings::Text() const {
    std::size_t size = 0;
    for (const auto& e : items_) size += e.text.size() + 2;
    std::u16string out;
    out.reserve(size);
    for (const auto& e : items_) {
        out += e.text;
        out += u"\r\n";
    }
    return out;
}

// Takes lines until the text or a character 0 ends it. "a\r\n\r\nb" gives "a", an empty line and
// "b", while a break at the very end adds no empty line, so the result of Text does not grow by a
// line here. The view must not point into this list's own lines, as Clear destroys them before the
// text is read.
void TWideStrings::SetText(std::u16string_view text) {
    Clear();
    std::size_t at = 0;
    auto isBreak = [](char16_t c) { return c == 0 || c == u'\n' || c == u'\r' || c == kLineSeparator; };
    while (at < text.size() && text[at] != 0) {
        std::size_t start = at;
        while (at < text.size() && !isBreak(text[at])) ++at;
        Add(text.substr(start, at - start));
        // At most one of each is skipped, in this order: CR LF counts as one break, but LF CR as
        // two.
        if (at < text.size() && text[at] == u'\r') ++at;
        if (at < text.size() && text[at] == u'\n') ++at;
        if (at < text.size() && text[at] == kLineSeparator) ++at;
    }
}

void TWideStrings::LoadFromFile(const std::string& fileName) {
    TFileStream stream(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(stream);
}

void TWideStrings::SaveToFile(const std::string& fileName) const {
    TMemoryStream bytes;  // a failed save leaves no half-written file behind
    SaveToStream(bytes);
    bytes.SaveToFile(fileName);
}

void TWideStrings::LoadFromStream(TStream& stream) {
    // Reads from the stream's current position to its end, not from its start.
    std::int64_t size = stream.Size() - stream.Position();
    if (size <= 0) {
        Clear();
        return;
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    stream.ReadBuffer(bytes.data(), size);
    bool marked = bytes.size() > 2 && static_cast<unsigned char>(bytes[0]) == kUtf16LeMark[0] &&
                  static_cast<unsigned char>(bytes[1]) == kUtf16LeMark[1];
    if (!marked) {
        SetText(SystemBytesToUtf16(bytes));
        return;
    }
    // An odd byte at the end is dropped: 5 bytes give (5 - 2) / 2 = 1 character.
    std::u16string text((bytes.size() - 2) / 2, u'\0');
    // Low byte first whatever the machine's own order: 0x10, 0x04 becomes 0x0410. The casts to
    // unsigned keep a byte of 0x80 and above from extending its sign into the high half.
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 + 2 * i]) |
                                        static_cast<unsigned char>(bytes[3 + 2 * i]) << 8);
    SetText(text);
}

void TWideStrings::SaveToStream(TStream& stream) const {
    std::u16string text = Text();
    std::string bytes(reinterpret_cast<const char*>(kUtf16LeMark), 2);
    bytes.reserve(2 + text.size() * 2);
    for (char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
}

void TWideStrings::Assign(const TPersistent* source) {
    if (const auto* wide = dynamic_cast<const TWideStrings*>(source)) {
        // Clear would otherwise empty the source before it is copied.
        if (wide == this) return;
        Clear();
        AppendAll(*wide);
        return;
    }
    if (const auto* strings = dynamic_cast<const TStrings*>(source)) {
        Clear();
        for (int i = 0; i < strings->Count(); ++i) AddObject(Utf8ToUtf16(strings->Strings(i)), strings->Objects(i));
        return;
    }
    TPersistent::Assign(source);
}

void TWideStrings::AssignTo(TPersistent* dest) const {
    if (auto* wide = dynamic_cast<TWideStrings*>(dest)) {
        wide->Assign(this);
        return;
    }
    if (auto* strings = dynamic_cast<TStrings*>(dest)) {
        UpdateScope update(*strings);
        strings->Clear();
        for (const auto& e : items_) strings->AddObject(Utf16ToUtf8(e.text), e.object);
        return;
    }
    TPersistent::AssignTo(dest);
}

// Serves both form properties. Clear comes first, so the property read last replaces the lines of
// an earlier one instead of adding to them.
void TWideStrings::ReadLines(TReader& reader) {
    Clear();
    reader.ReadListBegin();
    while (!reader.EndOfList()) Add(Utf8ToUtf16(reader.ReadString()));
    reader.ReadListEnd();
}

void TWideStrings::DefineProperties(TFiler& filer) {
    TPersistent::DefineProperties(filer);
    bool hasLines = Count() > 0;
    filer.DefineProperty("Strings", [this](TReader& r) { ReadLines(r); }, nullptr, hasLines);
    filer.DefineProperty(
        "UTF8", [this](TReader& r) { ReadLines(r); },
        [this](TWriter& w) {
            w.WriteListBegin();
            for (const auto& e : items_) w.WriteString(Utf16ToUtf8(e.text));
            w.WriteListEnd();
        },
        hasLines);
}
