#pragma once
// Reading an INI text that is already in memory. A skin's options
// (Options.dat, the options a program adds) are read as the class library's
// INI files read a line: blanks and tabs round a line, a name, a key and a
// value left out, section and key names compared exactly. The library's
// general routine takes lines as they stand and searches names without case.

#include "ui/core/StringList.h"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>

// A section's "name=value" lines. A skin's options read keys thousands of
// times: the first line of each name is indexed at the first look-up after a
// change. Names that are not well-formed UTF-8 compare by code point, so they
// are searched.
class TSkIniSectionLines : public TStringList {
public:
    TSkIniSectionLines();
    // The first line whose name is the key, -1 when there is none.
    int IndexOfKey(const std::string& key) const;

protected:
    void Changed() override;

private:
    mutable std::unordered_map<std::string, int> firstByKey_;
    mutable bool indexed_ = false;
    mutable bool allKeysWellFormed_ = false;
};

// One entry per section, its name the entry's text and its "name=value"
// lines an owned TStringList attached as the entry's object. The list owns
// the line lists.
class TSkIniSections : public TStringList {
public:
    TSkIniSections();
    // The section's lines, nullptr when there is no such section. The first
    // section of the name wins, as in a search from the top.
    TStringList* SectionLines(const std::string& section) const;

protected:
    void Changed() override;

private:
    // A skin's options ask for sections thousands of times: their first
    // index by name, built at the first look-up after a change. Names that
    // are not well-formed UTF-8 compare by code point, so they are searched.
    mutable std::unordered_map<std::string, int> firstByName_;
    mutable bool indexed_ = false;
    mutable bool allNamesWellFormed_ = false;
};

// The most a parse takes in: sections, lines in one section, lines in all.
struct TSkIniLimits {
    static constexpr std::size_t kUnbounded = std::numeric_limits<std::size_t>::max();
    std::size_t Sections = kUnbounded;
    std::size_t SectionLines = kUnbounded;
    std::size_t Lines = kUnbounded;
};
// How a parse ended: with every line read, or at the first line beyond a limit.
enum class TSkIniParse { Whole, TooManySections, TooManySectionLines, TooManyLines };

// Clears the sections first; empty lines and ';' comments are skipped, a
// "[name]" line starts a section, lines before the first section are dropped.
// Lines are kept as they stand; names are searched without case.
void ParseIniSections(const TStrings& lines, TSkIniSections& sections);
// The same for a skin's options: blanks and tabs round a line, a name, a key
// and a value are left out, names compare exactly.
TSkIniParse ParseSkinOptions(const TStrings& lines, TSkIniSections& sections, const TSkIniLimits& limits = {});
// A skin's options from a text in memory, its lines ended by CR, LF or CR
// LF: only the lines taken are copied, so a text beyond a limit costs no more
// than the limit.
TSkIniParse ParseSkinOptionsText(std::string_view text, TSkIniSections& sections, const TSkIniLimits& limits = {});
// The first line of the key in a section's lines (indexed when they are the
// parser's own), -1 when there is none.
int IniIndexOfKey(const TStringList& lines, const std::string& key);
// The value after "ident=" in the section, each name searched as the parse
// that made the sections compares it; the fallback when either is missing.
std::string IniReadString(const TSkIniSections& sections, const std::string& section, const std::string& ident,
                          const std::string& fallback);
// Decimal, or hexadecimal after "0x"/"0X"; the fallback when missing or not a number.
std::int32_t IniReadInteger(const TSkIniSections& sections, const std::string& section, const std::string& ident,
                            std::int32_t fallback);
