/*
 * Turns the text of a routine's declaration into an entry that holds its parameters as items.
 * ParseDeclaration, ReadParameters and ReadDefault share one parser, each going on from where the
 * last read stopped, so the order of the reads matters. Named defaults are looked up in the given
 * script while the text is parsed. ConvertLiteral gives a default's text its value, and
 * AssignCompatible compares two entries that are already built.
 */
#include "script/core/Declarations.h"

#include "script/component/Script.h"
#include "script/core/ScriptErrors.h"
#include "script/tokenizer/Parser.h"
#include "ui/core/NumberConversion.h"
#include "ui/core/TextCase.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

constexpr std::string_view kMacroPrefix = "macro";

// A group's default after "=": a number, a string, "-" and a number, or the
// value of a script entry of that name (Null when there is none).
Variant ReadDefault(TscParser& parser, const TscScript& script) {
    parser.SkipBlanks();
    // The readers are tried in turn, an empty text meaning that the next one has its go. A string
    // comes with its quotes, by which ConvertLiteral tells it from a number.
    std::string text = parser.ReadNumber();
    if (text.empty()) text = parser.ReadStringLiteral();
    if (text.empty() && parser.ReadPunctuation() == "-") {
        parser.SkipBlanks();
        const std::string number = parser.ReadNumber();
        // The sign is joined on without the blanks between, so "- 5" reaches ConvertLiteral as
        // "-5".
        if (!number.empty()) text = "-" + number;
    }
    if (!text.empty()) return ConvertLiteral(text);
    const std::string name = parser.ReadWord();
    TscCustomVariable* entry = name.empty() ? nullptr : script.Find(name);
    // The value is the entry's at the moment of parsing, not at a later call.
    return entry ? entry->GetValue() : Variant::Null();
}

// Each turn of the outer loop reads one group up to its type and default. In "var a, b: Integer;
// c: String" the first turn collects a and b, both by reference, and the second starts afresh with
// c by value.
void ReadParameters(TscParser& parser, const TscScript& script, TscCustomVariable& routine) {
    while (true) {
        std::vector<std::string> names;
        bool byReference = false;
        std::string separator;
        while (true) {
            const std::string word = parser.ReadWord();
            if (AnsiSameText(word, "var")) byReference = true;
            else if (!word.empty() && !AnsiSameText(word, "const")) names.push_back(word);
            parser.SkipBlanks();
            separator = parser.ReadPunctuation();
            // "var" and "const" stand before a name with no punctuation between.
            if (separator == ":" || separator == ")" || (separator.empty() && word.empty())) break;
        }
        // Empty parentheses leave here, with no parameter added.
        if (separator != ":") return;
        const std::string typeName = parser.ReadWord();
        const TscVarType type = script.TypeCodeOf(typeName);
        parser.SkipBlanks();
        Variant defaultValue = Variant::Null();
        separator = parser.ReadPunctuation();
        if (separator == "=") {
            defaultValue = ReadDefault(parser, script);
            parser.SkipBlanks();
            separator = parser.ReadPunctuation();
        }
        // A default belongs to the last name of its group: "a, b: Integer = 5" gives 5 to b alone.
        // One that came out as Null counts as no default.
        for (std::size_t i = 0; i < names.size(); ++i) {
            const bool last = i + 1 == names.size();
            auto param = std::make_unique<TscParamItem>(names[i], type, typeName, last && !defaultValue.IsNull(), byReference);
            if (last) param->DefaultValue = defaultValue;
            routine.Add(std::move(param));
        }
        if (separator != ";") return;
    }
}

}  // namespace

std::unique_ptr<TscCustomVariable> ParseDeclaration(const std::string& declaration, const TscScript& script) {
    TscParser parser;
    // Set before the first ReadWord, since the kind, the name and the parameters are all read
    // under this character set.
    if (script.CompileTarget().ExtendedCharset)
        parser.AddExtendedIdentChars();
    parser.SetText(declaration);
    std::string kind = parser.ReadWord();
    bool macro = false;
    // The prefix is part of the kind's own word: "macrofunction" sets the flag and leaves
    // "function" to be compared below.
    if (AnsiLowerCase(kind).starts_with(kMacroPrefix)) {
        macro = true;
        kind.erase(0, kMacroPrefix.size());
    }
    const bool isFunction = AnsiSameText(kind, "function");
    const std::string name = parser.ReadWord();
    if (kind.empty() || name.empty()) throw EScriptError("Неверное описание подпрограммы: «" + declaration + "»");
    std::string resultType;
    if (isFunction) {
        // The result type stands after the last colon, as parameters have colons of their own. A
        // second parser reads it, so the first one stays just behind the name, ready for the
        // parameters.
        const std::size_t colon = declaration.rfind(':');
        if (colon != std::string::npos) {
            TscParser tail;
            tail.SetText(std::string_view(declaration).substr(colon + 1));
            resultType = tail.ReadWord();
        }
    }
    auto routine = std::make_unique<TscCustomVariable>(name, resultType, isFunction ? script.TypeCodeOf(resultType) : fvtVariant);
    routine->IsMacro = macro;
    parser.SkipBlanks();
    const int afterName = parser.Position();
    if (parser.ReadPunctuation() == "(") ReadParameters(parser, script, *routine);
    else parser.SetPosition(afterName);
    return routine;
}

bool AssignCompatible(const TscCustomVariable& target, const TscCustomVariable& source, const TscScript& program) {
    // Only this direction is refused here; an integer going into a real is left to
    // TypesCompatible.
    if (target.Type == fvtInt && source.Type == fvtFloat) return false;
    return TypesCompatible(target.Type, target.TypeName, source.Type, source.TypeName, program);
}

Variant ConvertLiteral(const std::string& text) {
    if (text.empty()) return Variant::Null();
    if (text.front() == '\'') return Variant(text.size() >= 2 ? text.substr(1, text.size() - 2) : std::string());
    std::int64_t value = 0;
    bool whole = false;
    if (text.front() == '$') {
        const auto [end, error] = std::from_chars(text.data() + 1, text.data() + text.size(), value, 16);
        whole = error == std::errc() && end == text.data() + text.size() && text.size() > 1;
    } else {
        // The number is whole only if the read used up the text: "1.5" stops at the point, and a
        // number too large for 64 bits gives an error, so both go on to StrToFloat.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        whole = error == std::errc() && end == text.data() + text.size();
    }
    if (whole) {
        // 2147483647 still fits 32 bits, while 2147483648 and "$FFFFFFFF" (4294967295) stay Int64
        // rather than wrap to a negative number.
        if (value > std::numeric_limits<std::int32_t>::max() || value < std::numeric_limits<std::int32_t>::min())
            return Variant(value);
        return Variant(static_cast<std::int32_t>(value));
    }
    // StrToFloat takes a point or a comma, whatever the user's separator.
    return Variant(StrToFloat(text));
}
