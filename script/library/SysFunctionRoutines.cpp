/*
 * Carries out the built-in routines of the script language. Each handler gets a routine name in
 * upper case, compares it down a chain of branches, reads arguments by zero-based index and
 * returns a variant. Procedures hand results back through SetParam and return 0, which is also the
 * answer to a name no branch matches. Text positions and lengths are counted in decoded
 * characters, and dates are day numbers with the time of day as the fraction. The random generator
 * is kept from call to call.
 */
#include "script/library/SysFunctions.h"

#include "platform/text/Utf8Text.h"
#include "script/core/ScriptErrors.h"
#include "script/library/DateTexts.h"
#include "script/members/MethodHelper.h"
#include "ui/controls/EditMask.h"
#include "ui/controls/MaskedText.h"
#include "ui/core/CalendarDates.h"
#include "ui/core/DateTimeFormatting.h"
#include "ui/core/Exceptions.h"
#include "ui/core/FloatFormatting.h"
#include "ui/core/NumberConversion.h"
#include "ui/core/TextCase.h"
#include "ui/dialogs/MessageDialogs.h"
#include "ui/variant/Variant.h"
#include "ui/variant/VariantErrors.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <random>

namespace {

constexpr double kPi = 3.1415926535897932385;
constexpr double kSysSecondsPerDay = 86400.0;
constexpr double kMillisecondsPerDay = kSysSecondsPerDay * 1000.0;

// One generator serves all scripts. It is seeded from the random device on first use, so Random
// gives varying numbers even when Randomize was not called.
std::mt19937_64& Generator() {
    static std::mt19937_64 generator(std::random_device{}());
    return generator;
}

// Code points of a text, for positions counted in characters.
std::u32string Chars(const Variant& value) { return platform::DecodeUtf8(value.AsString()); }
Variant Text(const std::u32string& chars) { return Variant(platform::EncodeUtf8(chars)); }

// A 1-based position and a count clipped to the text, as the library's Copy does.
std::u32string CopyOf(const std::u32string& chars, std::int64_t from, std::int64_t count) {
    // The start moves up to 1 without shortening the count: from -1 with count 2, "abc" gives
    // "ab".
    if (from < 1) from = 1;
    const auto size = static_cast<std::int64_t>(chars.size());
    if (from > size || count <= 0) return {};
    // Cuts the count to what is left: from 4 with count 10 in a text of 5 characters, 2 remain.
    count = std::min(count, size - from + 1);
    return chars.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(count));
}

std::int32_t ToInt32(double value, const char* routine) {
    // The range is tested first because casting a double that does not fit is undefined. NaN would
    // slip through both comparisons, so the finiteness test is needed as well.
    if (!std::isfinite(value) || value > std::numeric_limits<std::int32_t>::max() || value < std::numeric_limits<std::int32_t>::min())
        throw EScriptError(std::string(routine) + ": число вне диапазона целых");
    return static_cast<std::int32_t>(value);
}

// Local date and time as a day number. The calendar fields stop at whole seconds, so the
// milliseconds are taken from the system clock; noon adds 43200 / 86400 = 0.5.
double NowValue() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(since).count() % 1000;
    return CalendarDateToDays(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
           ((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec + static_cast<double>(millis) / 1000.0) / kSysSecondsPerDay;
}

// Century years need a division by 400: 2000 is a leap year, 1900 is not.
bool IsLeap(std::int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Runs the conversion for its failure alone and drops the result. Only Exception and types derived
// from it count as failure; anything else passes through to the caller.
template <class Convert>
bool Succeeds(Convert convert) {
    try {
        convert();
        return true;
    } catch (const Exception&) {
        return false;
    }
}

}  // namespace

// Parameter 0 is read before the name is looked at, so a routine sent here must have at least one
// parameter.
Variant TscSysFunctions::CallConversion(const std::string& name, TscMethodHelper& method) {
    const Variant argument = method.GetParam(0);
    if (name == "INTTOSTR") return Variant(std::to_string(argument.AsInt64()));
    if (name == "FLOATTOSTR") return Variant(FloatToStr(argument.AsDouble()));
    if (name == "DATETOSTR") return Variant(DateText(argument.AsDouble()));
    if (name == "TIMETOSTR") return Variant(TimeText(argument.AsDouble()));
    if (name == "DATETIMETOSTR") return Variant(DateTimeText(argument.AsDouble()));
    // True is written as "-1", the numeric form of Delphi's BoolToStr.
    if (name == "BOOLTOSTR") return Variant(std::string(argument.AsBoolean() ? "-1" : "0"));
    if (name == "STRTOINT") return Variant(StrToInt(argument.AsString()));
    // The variant converts the text itself, which keeps the result 64 bits wide.
    if (name == "STRTOINT64") return Variant(argument.AsString()).AsType(varInt64);
    if (name == "STRTOFLOAT") return Variant(StrToFloat(argument.AsString()));
    if (name == "STRTODATE") return Variant::FromDate(ParseDate(argument.AsString()));
    if (name == "STRTOTIME") return Variant::FromDate(ParseTime(argument.AsString()));
    if (name == "STRTODATETIME") return Variant::FromDate(ParseDateTime(argument.AsString()));
    if (name == "STRTOBOOL") return Variant(argument.AsBoolean());
    return Variant(0);
}

namespace {

// A number, text or Boolean is formatted as it is; anything else (Null, an
// unassigned value, an array) counts as the integer 0.
Variant FormatArgument(const Variant& element) {
    if (element.IsArray()) return Variant(0);
    switch (element.VarType()) {
    case varSmallint: case varInteger: case varShortInt: case varByte: case varWord: case varLongWord: case varInt64:
    case varUInt64: case varSingle: case varDouble: case varCurrency: case varDate: case varOleStr: case varString:
    case varBoolean:
        return element;
    default: return Variant(0);
    }
}

}  // namespace

Variant TscSysFunctions::CallFormat(const std::string& name, TscMethodHelper& method) {
    if (name == "FORMAT") {
        const Variant args = method.GetParam(1);
        std::vector<Variant> values;
        // The bounds are inclusive and need not start at 0. If the argument is not a
        // one-dimensional array, the list stays empty and the first directive that needs a value
        // raises the format error.
        if (args.IsArray() && args.ArrayDimCount() == 1)
            for (int i = args.ArrayLowBound(1); i <= args.ArrayHighBound(1); ++i) values.push_back(FormatArgument(args.GetElement({i})));
        return Variant(FormatVariants(method.GetParam(0).AsString(), values));
    }
    if (name == "FORMATFLOAT") return Variant(FormatFloat(method.GetParam(0).AsString(), method.GetParam(1).AsDouble()));
    if (name == "FORMATDATETIME") return Variant(DateTimeToString(method.GetParam(0).AsString(), method.GetParam(1).AsDouble()));
    if (name == "FORMATMASKTEXT") {
        // The value goes through the mask as a masked edit takes it; the
        // literals show and an unfilled position is a space.
        const TEditMask mask(method.GetParam(0).AsString());
        TMaskedText text(mask);
        text.SetText(method.GetParam(1).AsString());
        std::u32string shown = platform::DecodeUtf8(text.EditText());
        // Mask positions and shown characters are matched by index, so the loop stops at the
        // shorter of the two. Literals are skipped, since a literal may be the same character as
        // the blank.
        for (int i = 0; i < mask.Length() && i < static_cast<int>(shown.size()); ++i)
            if (!mask.IsLiteral(i) && shown[static_cast<std::size_t>(i)] == mask.Blank()) shown[static_cast<std::size_t>(i)] = U' ';
        return Text(shown);
    }
    return Variant(0);
}

Variant TscSysFunctions::CallDate(const std::string& name, TscMethodHelper& method) {
    if (name == "ENCODEDATE")
        return Variant::FromDate(
            CalendarDateToDays(method.GetParam(0).AsInteger(), method.GetParam(1).AsInteger(), method.GetParam(2).AsInteger()));
    if (name == "DECODEDATE") {
        int year = 0, month = 0, day = 0;
        DaysToCalendarDate(method.GetParam(0).AsDouble(), year, month, day);
        // The parts go back through the var parameters, which follow the date at indexes 1 to 3.
        method.SetParam(1, Variant(year));
        method.SetParam(2, Variant(month));
        method.SetParam(3, Variant(day));
        return Variant(0);
    }
    if (name == "ENCODETIME") {
        const int hour = method.GetParam(0).AsInteger(), minute = method.GetParam(1).AsInteger();
        const int second = method.GetParam(2).AsInteger(), millisecond = method.GetParam(3).AsInteger();
        // Each part must lie in its own range; nothing is carried over, so 24:00 or 60 seconds
        // raises an error.
        if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 || millisecond > 999)
            throw EConvertError("Invalid argument to time encode");
        // The parts are gathered into milliseconds and divided by those of a day: 18:00 is
        // 64800000 / 86400000 = 0.75.
        return Variant::FromDate((((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + millisecond) / kMillisecondsPerDay);
    }
    if (name == "DECODETIME") {
        const double day = method.GetParam(0).AsDouble();
        // Subtracting the floor leaves a fraction from 0 up to 1 even for days before day 0: -1.25
        // gives 0.75, that is 18:00.
        auto millis = static_cast<std::int64_t>(std::llround((day - std::floor(day)) * kMillisecondsPerDay));
        // A time within half a millisecond of midnight rounds up to 86400000; the remainder turns
        // that into 0, where the hour would otherwise come out as 24.
        millis %= static_cast<std::int64_t>(kMillisecondsPerDay);
        method.SetParam(1, Variant(static_cast<std::int32_t>(millis / 3600000)));
        method.SetParam(2, Variant(static_cast<std::int32_t>(millis / 60000 % 60)));
        method.SetParam(3, Variant(static_cast<std::int32_t>(millis / 1000 % 60)));
        method.SetParam(4, Variant(static_cast<std::int32_t>(millis % 1000)));
        return Variant(0);
    }
    if (name == "DATE") return Variant::FromDate(std::floor(NowValue()));
    if (name == "TIME") {
        // The clock is read once, so the value and its floor belong to the same moment even around
        // midnight.
        const double now = NowValue();
        return Variant::FromDate(now - std::floor(now));
    }
    if (name == "NOW") return Variant::FromDate(NowValue());
    if (name == "DAYOFWEEK") {
        // Day 0 (30 December 1899) was a Saturday; Sunday is 1.
        const std::int64_t days = WholeDays(method.GetParam(0).AsDouble());
        // The second "+ 7" and remainder keep days before day 0 in range. Day 0 gives 6 + 1 = 7,
        // Saturday; day 1 gives 0 + 1 = 1, Sunday; day -1 gives 5 + 1 = 6, Friday.
        return Variant(static_cast<std::int32_t>(((days + 6) % 7 + 7) % 7 + 1));
    }
    if (name == "ISLEAPYEAR") return Variant(IsLeap(method.GetParam(0).AsInt64()));
    if (name == "DAYSINMONTH") {
        constexpr int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        const std::int64_t year = method.GetParam(0).AsInt64();
        const std::int64_t month = method.GetParam(1).AsInt64();
        // The month is checked before it serves as an index into the table.
        if (month < 1 || month > 12) throw EScriptRangeError("DaysInMonth: месяца " + std::to_string(month) + " нет");
        // February gains a day in leap years: 29 for 2024, 28 for 1900.
        return Variant(kLengths[month - 1] + (month == 2 && IsLeap(year) ? 1 : 0));
    }
    return Variant(0);
}

// Parameter 0 is read up front for every routine here. Those that change a text work on a decoded
// copy and store it back in the var parameter, which is parameter 0 for Delete and SetLength but
// parameter 1 for Insert.
Variant TscSysFunctions::CallString(const std::string& name, TscMethodHelper& method) {
    const Variant first = method.GetParam(0);
    if (name == "LENGTH") {
        // Both bounds belong to the array, so 0 to 4 has length 5. Only the first dimension is
        // measured.
        if (first.IsArray()) return Variant(first.ArrayHighBound(1) - first.ArrayLowBound(1) + 1);
        return Variant(static_cast<std::int32_t>(Chars(first).size()));
    }
    if (name == "COPY") return Text(CopyOf(Chars(first), method.GetParam(1).AsInt64(), method.GetParam(2).AsInt64()));
    if (name == "POS") {
        // An empty text is found nowhere, as the library's Pos has it.
        const std::u32string sought = Chars(first);
        if (sought.empty()) return Variant(0);
        const std::size_t at = Chars(method.GetParam(1)).find(sought);
        // The find result counts from 0 and a script from 1: "lo" in "hello" is found at 3 and
        // returned as 4, which leaves 0 free to mean not found.
        return Variant(at == std::u32string::npos ? 0 : static_cast<std::int32_t>(at + 1));
    }
    if (name == "DELETE" || name == "DELETESTR") {
        std::u32string chars = Chars(first);
        const std::int64_t from = method.GetParam(1).AsInt64();
        const std::int64_t count = method.GetParam(2).AsInt64();
        // A start outside the text deletes nothing, unlike Copy, which moves a low start up to 1.
        // A count past the end is cut by erase itself.
        if (from >= 1 && from <= static_cast<std::int64_t>(chars.size()) && count > 0)
            chars.erase(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(count));
        method.SetParam(0, Text(chars));
        return Variant(0);
    }
    if (name == "INSERT") {
        std::u32string target = Chars(method.GetParam(1));
        std::int64_t at = method.GetParam(2).AsInt64();
        // A position outside the text is pulled to the nearest end: 100 in a text of 3 characters
        // becomes 4, index 3, and so appends.
        at = std::clamp<std::int64_t>(at, 1, static_cast<std::int64_t>(target.size()) + 1);
        target.insert(static_cast<std::size_t>(at - 1), Chars(first));
        method.SetParam(1, Text(target));
        return Variant(0);
    }
    if (name == "UPPERCASE") return Variant(AnsiUpperCase(first.AsString()));
    if (name == "LOWERCASE") return Variant(AnsiLowerCase(first.AsString()));
    if (name == "TRIM") {
        const std::string text = first.AsString();
        // The length 7 is spelled out because the set begins with a zero byte, which would end an
        // ordinary C string at once.
        const std::size_t begin = text.find_first_not_of(std::string_view("\0\t\n\v\f\r ", 7));
        if (begin == std::string::npos) return Variant(std::string());
        // From here every byte up to the blank is trimmed, other control characters included. The
        // unsigned casts matter: bytes of multi-byte UTF-8 characters are negative as signed char
        // and would be trimmed too.
        std::size_t end = text.size();
        while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ') --end;
        std::size_t start = 0;
        while (start < end && static_cast<unsigned char>(text[start]) <= ' ') ++start;
        return Variant(text.substr(start, end - start));
    }
    if (name == "NAMECASE") {
        // The whole text is lowered first, then the first character and each one after a blank is
        // raised: "JOHN SMITH-JONES" becomes "John Smith-jones", as a hyphen starts no word.
        std::u32string chars = Chars(Variant(AnsiLowerCase(first.AsString())));
        std::string out;
        for (std::size_t i = 0; i < chars.size(); ++i) {
            std::string one;
            platform::AppendUtf8(one, chars[i]);
            out += i == 0 || chars[i - 1] == U' ' ? AnsiUpperCase(one) : one;
        }
        return Variant(out);
    }
    if (name == "COMPARETEXT") return Variant(AnsiCompareText(first.AsString(), method.GetParam(1).AsString()));
    if (name == "CHR") {
        const std::int64_t code = first.AsInt64();
        // 0x10FFFF is the last Unicode code point; larger codes have no UTF-8 form.
        if (code < 0 || code > 0x10FFFF) throw EScriptRangeError("Chr: кода символа " + std::to_string(code) + " нет");
        std::string one;
        platform::AppendUtf8(one, static_cast<char32_t>(code));
        return Variant(one);
    }
    if (name == "ORD") {
        // A number passed for a character is its own code.
        if (first.IsOrdinal()) return Variant(first.AsInteger());
        const std::u32string chars = Chars(first);
        if (chars.empty()) throw EScriptRangeError("Ord: пустая строка не содержит символа");
        return Variant(static_cast<std::int32_t>(chars[0]));
    }
    if (name == "SETLENGTH") {
        const std::int64_t length = method.GetParam(1).AsInt64();
        if (length < 0) throw EScriptRangeError("SetLength: отрицательная длина " + std::to_string(length));
        if (first.IsString()) {
            // Runs before the resize, so the requested length is checked before memory is taken
            // for it.
            CheckScriptTextSize(static_cast<std::size_t>(length));
            std::u32string chars = Chars(first);
            // A longer text is filled up with blanks, a shorter one loses its tail.
            chars.resize(static_cast<std::size_t>(length), U' ');
            method.SetParam(0, Text(chars));
        } else {
            // Anything that is not a text becomes a new array of variants counted from 0, whatever
            // its bounds were before. The upper bound is inclusive, hence the length less 1.
            Variant resized = VarArrayCreate({0, static_cast<int>(length) - 1}, varVariant);
            // Elements keep their index, and those outside the new bounds are dropped: an array
            // from 1 to 3 set to length 3 keeps elements 1 and 2. A value that is no
            // one-dimensional array gives nothing to copy.
            if (first.IsArray() && first.ArrayDimCount() == 1)
                for (int i = first.ArrayLowBound(1); i <= first.ArrayHighBound(1) && i < length; ++i)
                    if (i >= 0) resized.PutElement({i}, first.GetElement({i}));
            method.SetParam(0, resized);
        }
        return Variant(0);
    }
    return Variant(0);
}

Variant TscSysFunctions::CallMath(const std::string& name, TscMethodHelper& method) {
    // Answered before parameter 0 is read, because Pi has none.
    if (name == "PI") return Variant(kPi);
    const double x = method.GetParam(0).AsDouble();
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    if (name == "ROUND") return Variant(ToInt32(std::nearbyint(x), "Round"));
    if (name == "TRUNC") return Variant(ToInt32(std::trunc(x), "Trunc"));
    if (name == "INT") return Variant(std::trunc(x));
    // The sign is kept: -1.25 gives -0.25.
    if (name == "FRAC") return Variant(x - std::trunc(x));
    if (name == "SQRT") {
        // Raised here because std::sqrt would return NaN and let the script carry on with it.
        if (x < 0) throw EMathError("Sqrt: отрицательный аргумент");
        return Variant(std::sqrt(x));
    }
    if (name == "ABS") return Variant(std::fabs(x));
    if (name == "SIN") return Variant(std::sin(x));
    if (name == "COS") return Variant(std::cos(x));
    if (name == "ARCTAN") return Variant(std::atan(x));
    if (name == "TAN") return Variant(std::sin(x) / std::cos(x));
    if (name == "EXP") return Variant(std::exp(x));
    if (name == "LN") {
        if (x <= 0) throw EMathError("Ln: аргумент не больше нуля");
        return Variant(std::log(x));
    }
    return Variant(0);
}

Variant TscSysFunctions::CallOther(const std::string& name, TscMethodHelper& method) {
    if (name == "INC") {
        // The sum is formed by the variants' own operators and stored back in the var parameter;
        // the step is parameter 1.
        method.SetParam(0, method.GetParam(0) + method.GetParam(1));
    } else if (name == "DEC") {
        method.SetParam(0, method.GetParam(0) - method.GetParam(1));
    } else if (name == "RAISEEXCEPTION") {
        throw Exception(method.GetParam(0).AsString());
    } else if (name == "SHOWMESSAGE") {
        ShowMessage(method.GetParam(0).AsString());
    } else if (name == "RANDOMIZE") {
        // Replaces the generator's state with one derived from the clock, which affects every
        // later Random call.
        Generator().seed(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    } else if (name == "RANDOM") {
        // The result can be 0 but stays below 1.
        return Variant(std::uniform_real_distribution<double>(0.0, 1.0)(Generator()));
    } else if (name == "VALIDINT") {
        return Variant(Succeeds([&] { StrToInt(method.GetParam(0).AsString()); }));
    } else if (name == "VALIDFLOAT") {
        return Variant(Succeeds([&] { StrToFloat(method.GetParam(0).AsString()); }));
    } else if (name == "VALIDDATE") {
        const Variant value = method.GetParam(0);
        // A value that already is a date is first written as "dd.mm.yyyy", the form ParseDate
        // reads, so the test does not depend on how a variant turns a date into text.
        const std::string text = value.VarType() == varDate ? DateText(value.AsDouble()) : value.AsString();
        return Variant(Succeeds([&] { ParseDate(text); }));
    } else if (name == "EXTRACTFILEPATH") {
        const std::string file = method.GetParam(0).AsString();
        // Both slashes and the drive colon end a path, and the separator found is kept:
        // "C:\Reports\a.txt" gives "C:\Reports\" and "C:a.txt" gives "C:".
        const std::size_t last = file.find_last_of("\\/:");
        return Variant(last == std::string::npos ? std::string() : file.substr(0, last + 1));
    } else if (name == "CREATEOLEOBJECT") {
        throw EScriptError("CreateOleObject: объекты автоматизации («" + method.GetParam(0).AsString() +
                           "») на этой системе недоступны");
    } else if (name == "VARARRAYCREATE") {
        const Variant boundsArray = method.GetParam(0);
        // The bounds are a flat list of low and high pairs, so [0, 4] asks for five elements. An
        // argument that is no one-dimensional array leaves the list empty.
        std::vector<int> bounds;
        if (boundsArray.IsArray() && boundsArray.ArrayDimCount() == 1)
            for (int i = boundsArray.ArrayLowBound(1); i <= boundsArray.ArrayHighBound(1); ++i)
                bounds.push_back(boundsArray.GetElement({i}).AsInteger());
        return VarArrayCreate(bounds, static_cast<TVarType>(method.GetParam(1).AsInteger()));
    } else if (name == "VARTYPE") {
        // The code returned can be compared with the varXxx constants that the TscSysFunctions
        // constructor registers.
        return Variant(static_cast<std::int32_t>(method.GetParam(0).VarType()));
    } else if (name == "VARTOSTR") {
        return Variant(VarToStr(method.GetParam(0)));
    }
    return Variant(0);
}
