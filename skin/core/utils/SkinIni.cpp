/*
 * Turns INI lines into a list of sections, each owning a list of its lines, and answers look-ups
 * on them. TSkIniBuilder takes one line at a time for all three parse functions and stops at the
 * first limit exceeded, keeping what was read so far. The read functions find the section, then
 * the key, through hash indexes that are built on demand and marked stale by Changed.
 */
#include "skin/core/utils/SkinIni.h"

#include "ui/core/NumberConversion.h"
#include "ui/core/TextLines.h"

#include "platform/text/Utf8Text.h"

TSkIniSections::TSkIniSections() {
    SetCaseSensitive(true);
    SetOwnsObjects(true);
}

TStringList* TSkIniSections::SectionLines(const std::string& section) const {
    if (!indexed_) {
        firstByName_.clear();
        allNamesWellFormed_ = true;
        for (int i = 0; i < Count(); ++i) {
            const std::string name = Strings(i);
            allNamesWellFormed_ = allNamesWellFormed_ && platform::IsValidUtf8(name);
            // emplace leaves an existing name alone, so a repeated section keeps its first index.
            firstByName_.emplace(name, i);
        }
        indexed_ = true;
    }
    int index = -1;
    // The map compares exact bytes, which matches the list's own search only when that search has
    // case and both sides are well-formed; otherwise IndexOf decides.
    if (CaseSensitive() && allNamesWellFormed_ && platform::IsValidUtf8(section)) {
        const auto found = firstByName_.find(section);
        if (found != firstByName_.end()) index = found->second;
    } else {
        index = IndexOf(section);
    }
    return index < 0 ? nullptr : static_cast<TStringList*>(Objects(index));
}

TSkIniSectionLines::TSkIniSectionLines() { SetCaseSensitive(true); }

int TSkIniSectionLines::IndexOfKey(const std::string& key) const {
    if (!indexed_) {
        firstByKey_.clear();
        allKeysWellFormed_ = true;
        for (int i = 0; i < Count(); ++i) {
            const std::string line = Strings(i);
            const std::size_t eq = line.find('=');
            // A line without '=' has no name and stays out of the index.
            if (eq == std::string::npos) continue;
            std::string name = line.substr(0, eq);
            allKeysWellFormed_ = allKeysWellFormed_ && platform::IsValidUtf8(name);
            firstByKey_.emplace(std::move(name), i);
        }
        indexed_ = true;
    }
    // Falls back to the list's search under the same conditions as SectionLines, so both routes
    // give the same answer.
    if (!CaseSensitive() || !allKeysWellFormed_ || !platform::IsValidUtf8(key)) return IndexOfName(key);
    const auto found = firstByKey_.find(key);
    return found == firstByKey_.end() ? -1 : found->second;
}

void TSkIniSectionLines::Changed() {
    // Marked stale before the base class runs, so a look-up made from there rebuilds the index
    // instead of using old line numbers.
    indexed_ = false;
    TStringList::Changed();
}

void TSkIniSections::Changed() {
    indexed_ = false;
    TStringList::Changed();
}

namespace {

// Without the blanks and tabs at either end.
std::string_view IniPart(std::string_view text) {
    constexpr std::string_view kBlanks = " \t";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    // For " a b " first is 1 and the last non-blank is 3, so three characters, "a b", remain.
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Sections and their lines, one line at a time, within the limits: a
// skin's options trimmed and with case, as the class library's INI files read
// a line, or lines as they stand, searched without case.
class TSkIniBuilder {
public:
    enum class TReading { SkinOptions, AsTheyStand };

    TSkIniBuilder(TSkIniSections& sections, const TSkIniLimits& limits, TReading reading)
        : sections_(sections), limits_(limits), trimmed_(reading == TReading::SkinOptions) {
        // Clearing also ends the old line lists, which the sections own; pointers from earlier
        // SectionLines calls must not be kept across a parse.
        sections_.Clear();
        sections_.SetCaseSensitive(trimmed_);
    }

    TSkIniParse Take(std::string_view line) {
        if (trimmed_) line = IniPart(line);
        if (line.empty() || line.front() == ';') return TSkIniParse::Whole;
        // Needs two characters, so a lone "[" is an ordinary line; "[]" starts a section with an
        // empty name.
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            if (std::size_t(sections_.Count()) >= limits_.Sections) return TSkIniParse::TooManySections;
            // The sections own this list once AddObject has taken it; current_ only points at the
            // one being filled.
            current_ = new TSkIniSectionLines;
            current_->SetCaseSensitive(trimmed_);
            const std::string_view name = line.substr(1, line.size() - 2);
            sections_.AddObject(std::string(trimmed_ ? IniPart(name) : name), current_);
            return TSkIniParse::Whole;
        }
        if (!current_) return TSkIniParse::Whole;
        // Checked before adding: with a limit of 2 the third line ends the parse and is not
        // stored.
        if (std::size_t(current_->Count()) >= limits_.SectionLines) return TSkIniParse::TooManySectionLines;
        if (lines_ >= limits_.Lines) return TSkIniParse::TooManyLines;
        ++lines_;
        const std::size_t eq = line.find('=');
        // Lines without '=' are kept too and count towards both line limits.
        if (!trimmed_ || eq == std::string_view::npos) {
            current_->Add(std::string(line));
        } else {
            const std::string_view key = IniPart(line.substr(0, eq)), value = IniPart(line.substr(eq + 1));
            std::string kept;
            kept.reserve(key.size() + 1 + value.size());
            // Rebuilt without inner blanks, so "Width = 10" is stored as "Width=10" and an exact
            // search for "Width" finds it.
            kept.append(key).append(1, '=').append(value);
            current_->Add(kept);
        }
        return TSkIniParse::Whole;
    }

private:
    TSkIniSections& sections_;
    // Held by reference, so the limits must outlive the builder.
    const TSkIniLimits& limits_;
    const bool trimmed_;
    TStringList* current_ = nullptr;
    std::size_t lines_ = 0;
};

TSkIniParse ParseLines(const TStrings& lines, TSkIniSections& sections, const TSkIniLimits& limits,
                       TSkIniBuilder::TReading reading) {
    TSkIniBuilder builder(sections, limits, reading);
    for (int i = 0; i < lines.Count(); ++i)
        if (const TSkIniParse end = builder.Take(lines.Strings(i)); end != TSkIniParse::Whole) return end;
    return TSkIniParse::Whole;
}

}  // namespace

void ParseIniSections(const TStrings& lines, TSkIniSections& sections) {
    ParseLines(lines, sections, {}, TSkIniBuilder::TReading::AsTheyStand);
}

TSkIniParse ParseSkinOptions(const TStrings& lines, TSkIniSections& sections, const TSkIniLimits& limits) {
    return ParseLines(lines, sections, limits, TSkIniBuilder::TReading::SkinOptions);
}

TSkIniParse ParseSkinOptionsText(std::string_view text, TSkIniSections& sections, const TSkIniLimits& limits) {
    TSkIniBuilder builder(sections, limits, TSkIniBuilder::TReading::SkinOptions);
    TSkIniParse end = TSkIniParse::Whole;
    // Returning false stops the walk; end then holds the limit that was hit.
    ForEachTextLine(text, [&](std::string_view line) { return (end = builder.Take(line)) == TSkIniParse::Whole; });
    return end;
}

int IniIndexOfKey(const TStringList& lines, const std::string& key) {
    // Lists that are not the parser's own have no index and are searched line by line.
    if (const auto* indexed = dynamic_cast<const TSkIniSectionLines*>(&lines)) return indexed->IndexOfKey(key);
    return lines.IndexOfName(key);
}

std::string IniReadString(const TSkIniSections& sections, const std::string& section, const std::string& ident,
                          const std::string& fallback) {
    const TStringList* lines = sections.SectionLines(section);
    if (!lines) return fallback;
    int index = IniIndexOfKey(*lines, ident);
    if (index < 0) return fallback;
    // Skips the key and its '=': for "Width=10" and ident "Width" the value starts at 6. A key
    // with nothing after '=' gives an empty string, not the fallback.
    return lines->Strings(index).substr(ident.size() + 1);
}

std::int32_t IniReadInteger(const TSkIniSections& sections, const std::string& section, const std::string& ident,
                            std::int32_t fallback) {
    std::string text = IniReadString(sections, section, ident, "");
    // "0x1F" becomes "$1F", the hexadecimal form StrToIntDef reads, giving 31. A bare "0x" is left
    // as it is.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text = "$" + text.substr(2);
    return StrToIntDef(text, fallback);
}
