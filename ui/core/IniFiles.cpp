/*
 * Gives typed access to INI keys on top of TIniText, with numbers and booleans passing as strings
 * through the virtual ReadString and WriteString. TIniFile reloads text_ from disk at the start of
 * each read or change and saves straight after a change. TMemIniFile loads once in its
 * constructor, works on that copy and goes back to the disk only in UpdateFile. Both refuse to
 * save over a file whose load came back Unreadable.
 */
#include "ui/core/IniFiles.h"

#include "ui/core/Exceptions.h"
#include "ui/core/IniFileStorage.h"
#include "ui/core/NumberConversion.h"
#include "ui/core/ScopeGuards.h"
#include "ui/core/StringList.h"
#include "ui/core/TypeInfo.h"

namespace {

void Fill(TStrings& strings, const std::vector<std::string>& lines) {
    UpdateScope update(strings);
    strings.Clear();
    for (const std::string& line : lines) strings.Add(line);
}

// A line break would split the file: the value could not be read back whole.
void RefuseLineBreaks(const std::string& fileName, const std::string& section, const std::string& ident,
                      const std::string& value) {
    // SetText splits at CR and at LF, so either alone is enough to refuse: the value "1\n[b]"
    // would come back as "1" and open a section b.
    auto breaks = [](const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; };
    if (breaks(section) || breaks(ident) || breaks(value))
        throw EIniFileException("Ключ \"" + ident + "\" не записан в " + fileName +
                                ": перевод строки в разделе, имени или значении разбил бы файл");
}

}  // namespace

// TCustomIniFile

std::int32_t TCustomIniFile::ReadInteger(const std::string& section, const std::string& ident, std::int32_t fallback) {
    // A missing key reads as "", which is no integer, so it takes the same way to the fallback as
    // a malformed value.
    return StrToIntDef(ReadString(section, ident, ""), fallback);
}

void TCustomIniFile::WriteInteger(const std::string& section, const std::string& ident, std::int32_t value) {
    WriteString(section, ident, std::to_string(value));
}

bool TCustomIniFile::ReadBool(const std::string& section, const std::string& ident, bool fallback) {
    // The fallback travels as 1 or 0; a stored "2" gives true, while a word such as "yes" is no
    // integer and gives the fallback.
    return ReadInteger(section, ident, fallback ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(const std::string& section, const std::string& ident, bool value) {
    WriteString(section, ident, value ? "1" : "0");
}

double TCustomIniFile::ReadFloat(const std::string& section, const std::string& ident, double fallback) {
    return StrToFloatDef(ReadString(section, ident, ""), fallback);
}

void TCustomIniFile::WriteFloat(const std::string& section, const std::string& ident, double value) {
    WriteString(section, ident, FloatToStr(value));
}

bool TCustomIniFile::SectionExists(const std::string& section) {
    TStringList keys;
    ReadSection(section, keys);
    if (keys.Count() > 0) return true;
    // A section with a header but no keys gives an empty key list, so its name is looked for as
    // well.
    TStringList sections;
    ReadSections(sections);
    return sections.IndexOf(section) >= 0;
}

bool TCustomIniFile::ValueExists(const std::string& section, const std::string& ident) {
    // Looks among the keys and not at the value, so a key with an empty value, "a=", still counts
    // as there.
    TStringList keys;
    ReadSection(section, keys);
    return keys.IndexOf(ident) >= 0;
}

// TIniFile

// Scripts name these classes; the files are made with a file name, not by class.
const TClassInfo& TCustomIniFile::StaticClass() {
    static const TClassInfo info("TCustomIniFile", &TObject::StaticClass());
    return info;
}

const TClassInfo& TIniFile::StaticClass() {
    static const TClassInfo info("TIniFile", &TCustomIniFile::StaticClass());
    return info;
}

const TClassInfo& TMemIniFile::StaticClass() {
    static const TClassInfo info("TMemIniFile", &TCustomIniFile::StaticClass());
    return info;
}

TIniFile::TIniFile(std::string fileName) : TCustomIniFile(std::move(fileName)) {}

const TIniText& TIniFile::Current() {
    // The state is not looked at: a missing or unreadable file leaves text_ empty, so reads give
    // fallbacks and empty lists. The reference returned is to text_, which the next call refills.
    LoadIniText(FileName(), text_);
    return text_;
}

const TIniText& TIniFile::CurrentForWriting() {
    if (LoadIniText(FileName(), text_) == IniFileState::Unreadable)
        throw EIniFileException(UnreadableIniWriteText(FileName()));
    return text_;
}

void TIniFile::Save() { SaveIniText(FileName(), text_); }

std::string TIniFile::ReadString(const std::string& section, const std::string& ident, const std::string& fallback) {
    return Current().Read(section, ident).value_or(fallback);
}

void TIniFile::WriteString(const std::string& section, const std::string& ident, const std::string& value) {
    RefuseLineBreaks(FileName(), section, ident, value);
    // Called for its reload and its check. It has to come before the change, since loading
    // replaces text_; it also brings in what others wrote to the file since the last call.
    CurrentForWriting();
    text_.Write(section, ident, value);
    Save();
}

void TIniFile::ReadSection(const std::string& section, TStrings& strings) { Fill(strings, Current().Keys(section)); }

void TIniFile::ReadSections(TStrings& strings) { Fill(strings, Current().Sections()); }

void TIniFile::ReadSectionValues(const std::string& section, TStrings& strings) {
    Fill(strings, Current().SectionLines(section));
}

void TIniFile::EraseSection(const std::string& section) {
    // With nothing to erase, the file is not rewritten and a missing one is not created.
    if (!CurrentForWriting().SectionExists(section)) return;
    text_.EraseSection(section);
    Save();
}

void TIniFile::DeleteKey(const std::string& section, const std::string& ident) {
    if (!CurrentForWriting().Read(section, ident)) return;
    text_.DeleteKey(section, ident);
    Save();
}

// TMemIniFile

TMemIniFile::TMemIniFile(std::string fileName)
    : TCustomIniFile(std::move(fileName)), unreadable_(LoadIniText(FileName(), text_) == IniFileState::Unreadable) {}

std::string TMemIniFile::ReadString(const std::string& section, const std::string& ident,
                                    const std::string& fallback) {
    return text_.Read(section, ident).value_or(fallback);
}

void TMemIniFile::WriteString(const std::string& section, const std::string& ident, const std::string& value) {
    // Refused now and not in UpdateFile, because once the lines are joined a break inside a value
    // looks like any line end.
    RefuseLineBreaks(FileName(), section, ident, value);
    text_.Write(section, ident, value);
}

void TMemIniFile::ReadSection(const std::string& section, TStrings& strings) { Fill(strings, text_.Keys(section)); }

void TMemIniFile::ReadSections(TStrings& strings) { Fill(strings, text_.Sections()); }

void TMemIniFile::ReadSectionValues(const std::string& section, TStrings& strings) {
    Fill(strings, text_.SectionLines(section));
}

void TMemIniFile::EraseSection(const std::string& section) { text_.EraseSection(section); }

void TMemIniFile::DeleteKey(const std::string& section, const std::string& ident) { text_.DeleteKey(section, ident); }

void TMemIniFile::UpdateFile() {
    // Set by the constructor's load and not reset by Clear or SetStrings, so this object refuses
    // to save for as long as it lives.
    if (unreadable_) throw EIniFileException(UnreadableIniWriteText(FileName()));
    SaveIniText(FileName(), text_);
}

void TMemIniFile::Clear() { text_.SetLines({}); }

void TMemIniFile::GetStrings(TStrings& lines) const { Fill(lines, text_.Lines()); }

void TMemIniFile::SetStrings(const TStrings& lines) {
    std::vector<std::string> copy;
    for (int i = 0; i < lines.Count(); ++i) copy.push_back(lines.Strings(i));
    text_.SetLines(std::move(copy));
}
