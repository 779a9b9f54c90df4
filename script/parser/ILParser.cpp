#include "script/parser/ILParser.h"

#include "common/TextFormatting.h"
#include "script/grammar/LanguageRegistry.h"
#include "script/messages/ScriptMessages.h"
#include "script/xml/XMLReader.h"
#include "ui/core/Exceptions.h"
#include "ui/core/MemoryStream.h"
#include "ui/core/TextCase.h"

// Each element of the intermediate form is written by a walked element, so
// the form is never deeper than the walk and always reads back.
static_assert(kMaxWalkDepth + 16 <= kMaxXMLDepth);

namespace {

constexpr std::string_view kLanguageDirective = "language";

// A line that holds one tag, as every line the walk writes itself does; a
// unit's included form holds many.
bool IsOneTag(const std::string& line) {
    return line.size() >= 3 && line.front() == '<' && line.back() == '>' &&
           line.find_first_of("<>", 1) == line.size() - 1;
}

// A unit's form: its elements, read as written, appended to the parent.
void AddFragment(TscXMLItem& parent, const std::string& text) {
    TStringStream stream(text);
    TscXMLReader reader(stream);
    for (;;) {
        TscXMLItem* child = parent.Add();
        if (!reader.ReadRootItem(*child)) {
            delete child;
            return;
        }
    }
}

}  // namespace

TscILParser::TscILParser(TscCompileTarget& script, int walkDepth) : script_(script), baseDepth_(walkDepth) {}

TscILParser::~TscILParser() = default;

void TscILParser::SelectLanguage(const std::string& name) {
    parser_.Reset();
    // A grammar sets case sensitivity only to switch it on, so a language
    // chosen after a case-sensitive one starts without it.
    parser_.CaseSensitive = false;
    declareVars_ = true;
    languageName_ = name;
    grammar_ = LanguageGrammar(name);
    ApplyParserSettings(grammar_->Language());
    if (script_.ExtendedCharset)
        parser_.AddExtendedIdentChars();
}

void TscILParser::ApplyParserSettings(const TscXMLItem& language) {
    const int found = language.Find("parser");
    if (found < 0) return;
    const TscXMLItem& settings = *language.Items(found);
    const int keywords = settings.Find("keywords");
    if (keywords >= 0)
        for (int i = 0; i < settings.Items(keywords)->Count(); ++i)
            parser_.AddKeyword(settings.Items(keywords)->Items(i)->Name());
    for (int i = 0; i < settings.Count(); ++i) {
        const TscXMLItem& setting = *settings.Items(i);
        const std::string name = AnsiLowerCase(setting.Name());
        const std::string text = setting.Prop("text");
        if (name == "identchars") parser_.SetIdentChars(text);
        else if (name == "commentline1") parser_.CommentLine1 = text;
        else if (name == "commentline2") parser_.CommentLine2 = text;
        else if (name == "commentblock1") parser_.CommentBlock1 = text;
        else if (name == "commentblock2") parser_.CommentBlock2 = text;
        else if (name == "stringquotes") parser_.StringQuotes = text;
        else if (name == "hexsequence") parser_.HexSequence = text;
        else if (name == "specstrchar") parser_.SpecStrChar = text == "1";
        else if (name == "declarevars") declareVars_ = text != "0";
        else if (name == "skipeol") parser_.SkipEOL = text != "0";
        else if (name == "skipchar") parser_.SkipChar = text;
        else if (name == "casesensitive") parser_.CaseSensitive = text == "1";
    }
}

void TscILParser::ReadLanguageDirective(std::string_view text) {
    parser_.SetPosition(1);
    const bool directive = parser_.ReadPunctuation() == "#" && AnsiSameText(parser_.ReadWord(), kLanguageDirective);
    if (!directive) {
        parser_.SetPosition(1);
        return;
    }
    // The name runs to the line's end; the walk starts on the next line, and
    // positions still count the directive as line 1.
    const auto nameStart = static_cast<std::size_t>(parser_.Position() - 1);
    std::size_t lineEnd = text.find_first_of("\r\n", nameStart);
    if (lineEnd == std::string_view::npos) lineEnd = text.size();
    SelectLanguage(TrimText(text.substr(nameStart, lineEnd - nameStart)));
    std::size_t walkStart = lineEnd;
    if (walkStart < text.size() && text[walkStart] == '\r') ++walkStart;
    if (walkStart < text.size() && text[walkStart] == '\n') ++walkStart;
    parser_.SetPosition(static_cast<int>(walkStart) + 1);
}

bool TscILParser::ParseSource(std::string_view text) {
    if (!grammar_) throw Exception(ScriptMessageWith(SLangNotFound, languageName_));
    walk_ = Walk{};
    walk_.depth = baseDepth_;
    const std::string bound = std::to_string(kLargestScriptSource / (1024 * 1024)) + " МБ";
    if (text.size() > kLargestScriptSource) {
        script_.ErrorMessage = "Текст сценария больше " + bound;
        script_.ErrorPosition = "1:1";
        return false;
    }
    sourceBytes_ += text.size();
    if (sourceBytes_ > kLargestScriptSource) {
        script_.ErrorMessage = "Текст сценария вместе с модулями больше " + bound;
        script_.ErrorPosition = "1:1";
        return false;
    }
    parser_.SetText(text);
    ReadLanguageDirective(text);
    const int walkStart = parser_.Position();
    const bool matched = MatchRule(grammar_->Rules().Program());
    if (matched && walk_.errorMessage.empty() && !walk_.tooDeep) RejectUnparsedRest();
    bool success = matched && walk_.errorMessage.empty() && !walk_.tooDeep;
    if (!success && walk_.errorMessage.empty() && !walk_.tooDeep) {
        // Nothing but blanks and comments is an empty program; any other
        // text that no element of the grammar explained is an error.
        success = OnlyBlanksFrom(walkStart);
        if (success) walk_.lines.clear();
        else RejectUnreadText();
    }
    if (success) MakeILDocument();
    script_.ErrorMessage = walk_.errorMessage;
    script_.ErrorPosition = walk_.errorPosition;
    return success;
}

void TscILParser::RejectUnparsedRest() {
    // A dialect whose program has no closing word ends its walk at the first
    // statement it cannot read; the rest must not be dropped unseen.
    // A program closed by a final token (Pascal's point) ends the text there.
    const std::vector<RuleElement>& parts = grammar_->Rules().Program().children;
    if (!parts.empty() && (parts.back().kind == RuleKind::Keyword || parts.back().kind == RuleKind::Char)) return;
    while (parser_.ReadLineEnd()) {
    }
    parser_.SkipBlanks();
    if (parser_.Position() > parser_.Size()) return;
    walk_.errorMessage = kStatementExpected;
    walk_.errorPosition = parser_.SourcePositionText();
}

bool TscILParser::OnlyBlanksFrom(int walkStart) {
    parser_.SetPosition(walkStart);
    while (parser_.ReadLineEnd()) {
    }
    parser_.SkipBlanks();
    return parser_.Position() > parser_.Size();
}

void TscILParser::RejectUnreadText() {
    // Where the text stops being blank: the program does not begin as one.
    walk_.errorMessage = kStatementExpected;
    walk_.errorPosition = parser_.SourcePositionText();
}

void TscILParser::MakeILDocument() {
    TscXMLItem& root = *il_.Root();
    root.Clear();
    root.SetName("program");
    root.SetText({});
    // The lines are tags the walk wrote, built into the tree as they come:
    // no document text to join and read back.
    TscXMLItem* current = &root;
    int depth = 1;
    for (const std::string& line : walk_.lines) {
        if (!IsOneTag(line)) {
            AddFragment(*current, line);
            continue;
        }
        std::string name, attributes;
        SplitXMLTag(line.substr(1, line.size() - 2), name, attributes);
        if (name[0] == '/') {
            current = current->Parent();
            --depth;
            continue;
        }
        TscXMLItem* child = current->Add();
        const bool empty = EndsWithXMLSlash(name) || EndsWithXMLSlash(attributes);
        if (EndsWithXMLSlash(name)) name.pop_back();
        else if (EndsWithXMLSlash(attributes)) attributes.pop_back();
        child->SetName(std::move(name));
        child->SetText(std::move(attributes));
        if (empty) continue;
        CheckXMLDepth(++depth);
        current = child;
    }
    walk_.lines.clear();
    TscXMLItem* types = root.Add();
    const int found = grammar_->Language().Find("types");
    if (found >= 0) types->CopyFrom(grammar_->Language().Items(found));
    else types->SetName("types");
}
