/*
 * Converts property values to the text an inspector shows, parses edited text back, and fills the
 * lists of choices. ValueText reads the stored ordinal or float, while ApplyText parses the text
 * completely before it stores a result, so a conversion that throws leaves the property unchanged.
 * Named values go through constant tables shared by all three directions, with plain numbers for
 * values that have no name. Dates and times are doubles: whole days plus a fraction of a day,
 * where zero is shown as empty text.
 */
#include "report/design/PropertyEditor.h"

#include "common/TextFormatting.h"
#include "platform/text/Fonts.h"
#include "ui/core/CalendarDates.h"
#include "ui/core/DateTimeFormatting.h"
#include "ui/core/Exceptions.h"
#include "ui/core/NumberConversion.h"
#include "ui/core/TextCase.h"
#include "ui/forms/Control.h"
#include "ui/forms/Screen.h"
#include "ui/graphics/ColorNames.h"
#include "ui/graphics/Colors.h"
#include "ui/menus/ShortCuts.h"

#include <array>
#include <cstdio>
#include <utility>

namespace {

using NamedValue = std::pair<int, const char*>;

// The position is the value: mrNone is 0, mrYes is 6 and mrYesToAll is 10. Inserting or reordering
// names would change what stored numbers mean.
constexpr std::array<const char*, 11> kModalResults = {"mrNone", "mrOk",  "mrCancel", "mrAbort",   "mrRetry",   "mrIgnore",
                                                       "mrYes",  "mrNo",  "mrAll",    "mrNoToAll", "mrYesToAll"};

// The table order is also the order of the choices offered. Entries are found by comparing
// numbers, so they may be moved without changing any value.
constexpr std::array<NamedValue, 19> kCharsets = {{
    {platform::ANSI_CHARSET, "ANSI_CHARSET"},     {platform::DEFAULT_CHARSET, "DEFAULT_CHARSET"},
    {platform::SYMBOL_CHARSET, "SYMBOL_CHARSET"}, {platform::MAC_CHARSET, "MAC_CHARSET"},
    {128, "SHIFTJIS_CHARSET"},                    {129, "HANGEUL_CHARSET"},
    {130, "JOHAB_CHARSET"},                       {134, "GB2312_CHARSET"},
    {136, "CHINESEBIG5_CHARSET"},                 {161, "GREEK_CHARSET"},
    {162, "TURKISH_CHARSET"},                     {163, "VIETNAMESE_CHARSET"},
    {177, "HEBREW_CHARSET"},                      {178, "ARABIC_CHARSET"},
    {186, "BALTIC_CHARSET"},                      {platform::RUSSIAN_CHARSET, "RUSSIAN_CHARSET"},
    {222, "THAI_CHARSET"},                        {platform::EASTEUROPE_CHARSET, "EASTEUROPE_CHARSET"},
    {platform::OEM_CHARSET, "OEM_CHARSET"},
}};

constexpr std::array<NamedValue, 22> kCursors = {{
    {crDefault, "crDefault"},   {crNone, "crNone"},         {crArrow, "crArrow"},       {crCross, "crCross"},
    {crIBeam, "crIBeam"},       {crSizeNESW, "crSizeNESW"}, {crSizeNS, "crSizeNS"},     {crSizeNWSE, "crSizeNWSE"},
    {crSizeWE, "crSizeWE"},     {crUpArrow, "crUpArrow"},   {crHourGlass, "crHourGlass"}, {crDrag, "crDrag"},
    {crNoDrop, "crNoDrop"},     {crHSplit, "crHSplit"},     {crVSplit, "crVSplit"},     {crMultiDrag, "crMultiDrag"},
    {crSQLWait, "crSQLWait"},   {crNo, "crNo"},             {crAppStart, "crAppStart"}, {crHelp, "crHelp"},
    {crHandPoint, "crHandPoint"}, {crSizeAll, "crSizeAll"},
}};

constexpr const char* kNoShortCut = "(None)";
constexpr const char* kDateFormat = "dd.mm.yyyy";
constexpr const char* kTimeFormat = "hh:nn:ss";
constexpr double kEditorSecondsPerDay = 86400;

// A value without a name comes back as digits, which ValueOf reads again through StrToInt. With
// kCharsets, 129 gives "HANGEUL_CHARSET" and 131 gives "131".
template <std::size_t N>
std::string NameOf(const std::array<NamedValue, N>& table, std::int64_t value) {
    for (const auto& [number, name] : table)
        if (number == value) return name;
    return std::to_string(value);
}

// A name of the table (any case), else a number.
template <std::size_t N>
std::int64_t ValueOf(const std::array<NamedValue, N>& table, const std::string& text) {
    for (const auto& [number, name] : table)
        if (AnsiSameText(name, text)) return number;
    return StrToInt(text);
}

// Does not return, so the parsers can go on to use their values after a failed check.
[[noreturn]] void NotA(const char* what, const std::string& text) {
    throw EConvertError("«" + text + "» — это не " + what);
}

// "dd.mm.yyyy": days since the date origin.
double ParseDate(const std::string& text) {
    int day = 0, month = 0, year = 0, used = 0;
    // %n records how many characters were read, which rejects trailing text such as "01.02.2020x".
    // DaysInMonth comes last in the condition, so it is asked only about a month from 1 to 12;
    // "31.04.2024" fails there because April has 30 days. The year is taken as typed, with no
    // century added.
    if (std::sscanf(text.c_str(), "%d.%d.%d%n", &day, &month, &year, &used) != 3 ||
        used != static_cast<int>(text.size()) || month < 1 || month > 12 || day < 1 || year < 1 ||
        day > DaysInMonth(year, month))
        NotA("дата", text);
    return CalendarDateToDays(year, month, day);
}

// "hh:nn" or "hh:nn:ss": a part of a day.
double ParseTime(const std::string& text) {
    int hours = 0, minutes = 0, seconds = 0, used = 0;
    // Both %n write to the same counter, so it holds the end of the last complete part. "12:30"
    // gives 2 numbers and 5 characters, "12:30:15" gives 3 and 8. "12:30:" still gives 2 and 5,
    // but is 6 characters long and is therefore refused.
    const int read = std::sscanf(text.c_str(), "%d:%d%n:%d%n", &hours, &minutes, &used, &seconds, &used);
    if (read < 2 || used != static_cast<int>(text.size()) || hours < 0 || hours > 23 || minutes < 0 || minutes > 59 ||
        seconds < 0 || seconds > 59)
        NotA("время", text);
    // 18:00 is 64800 seconds, or 0.75 of a day.
    return (hours * 3600.0 + minutes * 60.0 + seconds) / kEditorSecondsPerDay;
}

double ParseDateTime(const std::string& text) {
    const std::size_t blank = text.find(' ');
    // Without a blank, a colon decides between the two forms. A time alone yields only the
    // fraction, so "12:00" is 0.5.
    if (blank == std::string::npos) return text.find(':') == std::string::npos ? ParseDate(text) : ParseTime(text);
    // The first blank splits the text, and both halves must parse. A leading blank leaves an empty
    // date, which ParseDate refuses.
    return ParseDate(text.substr(0, blank)) + ParseTime(TrimText(text.substr(blank + 1)));
}

}  // namespace

std::string TrpColorProperty::ValueText() { return ColorToString(static_cast<TColor>(OrdinalValue())); }

void TrpColorProperty::ApplyText(const std::string& text) {
    TColor color = 0;
    // The number conversion runs only when the text is not a known colour name.
    SetOrdinalValue(IdentToColor(text, color) ? color : StrToInt(text));
}

// TrpColorProperty::DrawChoice looks up each row's text with IdentToColor, and a row it does not
// recognise gets no swatch.
void TrpColorProperty::FillChoices() {
    TrpIntegerProperty::FillChoices();
    for (const std::string& name : ColorNames()) AddChoice(name);
}

void TrpFontNameProperty::FillChoices() {
    TrpStringProperty::FillChoices();
    TStrings& families = *Screen->Fonts();
    for (int i = 0; i < families.Count(); ++i) AddChoice(families.Strings(i));
}

std::string TrpFontCharsetProperty::ValueText() { return NameOf(kCharsets, OrdinalValue()); }
void TrpFontCharsetProperty::ApplyText(const std::string& text) { SetOrdinalValue(ValueOf(kCharsets, text)); }
void TrpFontCharsetProperty::FillChoices() {
    TrpIntegerProperty::FillChoices();
    for (const auto& entry : kCharsets) AddChoice(entry.second);
}

std::string TrpModalResultProperty::ValueText() {
    const std::int64_t value = OrdinalValue();
    // The range check guards the table index; negative and larger values are shown as digits.
    if (value >= 0 && value < static_cast<std::int64_t>(kModalResults.size()))
        return kModalResults[static_cast<std::size_t>(value)];
    return std::to_string(value);
}

void TrpModalResultProperty::ApplyText(const std::string& text) {
    for (std::size_t i = 0; i < kModalResults.size(); ++i)
        if (AnsiSameText(kModalResults[i], text)) return SetOrdinalValue(static_cast<std::int64_t>(i));
    // Empty text means mrNone. Numbers are not limited to the table: "3" is later shown as
    // mrAbort, while "100" stays "100".
    SetOrdinalValue(text.empty() ? 0 : StrToInt(text));
}

void TrpModalResultProperty::FillChoices() {
    TrpIntegerProperty::FillChoices();
    for (const char* name : kModalResults) AddChoice(name);
}

std::string TrpShortCutProperty::ValueText() {
    const auto value = static_cast<TShortCut>(OrdinalValue());
    return value == scNone ? kNoShortCut : ShortCutToText(value);
}

void TrpShortCutProperty::ApplyText(const std::string& text) {
    if (text.empty() || AnsiSameText(text, kNoShortCut)) return SetOrdinalValue(scNone);
    const TShortCut value = TextToShortCut(text);
    // Empty text and "(None)" were handled above, so scNone here means that the text could not be
    // read as a key combination.
    if (value == scNone) NotA("сочетание клавиш", text);
    SetOrdinalValue(value);
}

// Offers 109 rows: "(None)", 52 letter combinations, 48 function key combinations and 8 editing
// keys. Other combinations can still be typed, since ApplyText does not consult this list.
void TrpShortCutProperty::FillChoices() {
    TrpPropertyEditor::FillChoices();
    AddChoice(kNoShortCut);
    for (const char* prefix : {"Ctrl+", "Ctrl+Alt+"})
        for (char letter = 'A'; letter <= 'Z'; ++letter) AddChoice(prefix + std::string(1, letter));
    // The std::string around "F" is needed because two plain character pointers cannot be joined
    // with +.
    for (const char* prefix : {"", "Ctrl+", "Shift+", "Shift+Ctrl+"})
        for (int key = 1; key <= 12; ++key) AddChoice(prefix + std::string("F") + std::to_string(key));
    for (const char* name : {"Ins", "Shift+Ins", "Ctrl+Ins", "Del", "Shift+Del", "Ctrl+Del", "Alt+BkSp", "Shift+Alt+BkSp"})
        AddChoice(name);
}

std::string TrpCursorProperty::ValueText() { return NameOf(kCursors, OrdinalValue()); }
void TrpCursorProperty::ApplyText(const std::string& text) { SetOrdinalValue(ValueOf(kCursors, text)); }
void TrpCursorProperty::FillChoices() {
    TrpIntegerProperty::FillChoices();
    for (const auto& entry : kCursors) AddChoice(entry.second);
}

std::string TrpDateTimeProperty::ValueText() {
    const double value = FloatValue();
    // Zero stands for no value, and ApplyText turns empty text back into zero.
    if (value == 0) return {};
    return DateTimeToString(std::string(kDateFormat) + " " + kTimeFormat, value);
}
void TrpDateTimeProperty::ApplyText(const std::string& text) { SetFloatValue(text.empty() ? 0 : ParseDateTime(text)); }

std::string TrpDateProperty::ValueText() {
    const double value = FloatValue();
    return value == 0 ? std::string() : DateTimeToString(kDateFormat, value);
}
// Replaces the whole value, so a time of day held before is not kept.
void TrpDateProperty::ApplyText(const std::string& text) { SetFloatValue(text.empty() ? 0 : ParseDate(text)); }

// Midnight is also zero: "00:00:00" is accepted and then shown as empty text.
std::string TrpTimeProperty::ValueText() {
    const double value = FloatValue();
    return value == 0 ? std::string() : DateTimeToString(kTimeFormat, value);
}
// Stores just the fraction of a day; a date held in the value before is lost.
void TrpTimeProperty::ApplyText(const std::string& text) { SetFloatValue(text.empty() ? 0 : ParseTime(text)); }
