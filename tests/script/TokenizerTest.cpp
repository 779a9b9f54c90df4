// The grammar-configured tokenizer over default (Pascal-like) and C-like settings.
#include "script/tokenizer/Parser.h"

#include <gtest/gtest.h>

namespace {

// Feeds short texts to a TscParser and checks both what its readers return and where they leave
// the position. Positions are 1-based byte offsets, so the end of a text is Size() + 1, and a text
// reader that finds nothing of its kind returns an empty string. The grammar lives in public
// fields that are consulted during reading, so a test may set them after SetText or change them
// between two reads. This helper turns the Pascal-like defaults into C-like ones, and the table
// tests apply it to the cases flagged for it.
void UseCLikeSettings(TscParser& parser) {
    parser.CommentBlock1 = "/*,*/";
    parser.CommentBlock2.clear();
    parser.StringQuotes = "\"";
    parser.HexSequence = "0x";
    parser.SpecStrChar = true;
}

}  // namespace

TEST(ScriptTokenizer, CommentsOfEveryKindAreBlanks) {
    TscParser parser;
    parser.SetText("{ brace } (* paren *) // line\r\n  name");
    EXPECT_EQ(parser.ReadIdentifier(), "name");
    // The brace comment and its blank take positions 1 to 10, the paren comment 11 to 21, the line
    // comment 23 to 29 and its line end 30 and 31. Two more blanks put the name at 34.
    EXPECT_EQ(parser.TokenStart(), 34);
    // An unclosed block comment runs to the end.
    TscParser open;
    open.SetText("a { never closed");
    EXPECT_EQ(open.ReadWord(), "a");
    EXPECT_EQ(open.ReadWord(), "");
    EXPECT_EQ(open.Position(), open.Size() + 1);
}

TEST(ScriptTokenizer, WithoutSkipEOLOnlyCodeLinesKeepTheirLineEnd) {
    TscParser parser;
    parser.SetText("' only a comment\r\nx = 1 ' after code\r\ny");
    parser.CommentLine1 = "'";
    parser.SkipEOL = false;
    EXPECT_EQ(parser.ReadWord(), "x");  // the comment line went with its line end
    EXPECT_EQ(parser.ReadPunctuation(), "");  // no blank skipping
    // Finding no line end still moves past the blanks: the position now stands on "=", which is
    // why the same ReadPunctuation call succeeds next.
    EXPECT_FALSE(parser.ReadLineEnd());
    EXPECT_EQ(parser.ReadPunctuation(), "=");
    EXPECT_EQ(parser.ReadNumber(), "1");
    // The trailing comment is skipped as a blank but its line end is kept, because code came
    // before it on the line.
    EXPECT_TRUE(parser.ReadLineEnd());
    EXPECT_EQ(parser.ReadWord(), "y");
}

TEST(ScriptTokenizer, LineContinuationsJoinLines) {
    std::string text = "a";
    for (int i = 0; i < 100000; ++i) text += " _\r\n";  // each owes a line end, none recurses
    text += "b";
    TscParser parser;
    parser.SetText(text);
    parser.SkipEOL = false;
    parser.SkipChar = "_";
    EXPECT_EQ(parser.ReadWord(), "a");
    // The line ends behind the continuation characters are swallowed with them, so none is left to
    // report before "b".
    EXPECT_FALSE(parser.ReadLineEnd());
    EXPECT_EQ(parser.ReadWord(), "b");
}

TEST(ScriptTokenizer, KeywordsFollowCaseSensitivity) {
    TscParser parser;
    parser.SetText("BEGIN begin");
    parser.AddKeyword("begin");
    EXPECT_EQ(parser.ReadIdentifier(), "");
    EXPECT_EQ(parser.Position(), 1);  // put back
    EXPECT_EQ(parser.ReadWord(), "BEGIN");
    // The keyword was added while case was ignored, yet exact matching works after the switch, so
    // its spelling must be kept as given and not folded on adding.
    parser.CaseSensitive = true;
    parser.SetPosition(1);
    EXPECT_EQ(parser.ReadIdentifier(), "BEGIN");
    EXPECT_EQ(parser.ReadIdentifier(), "");
    EXPECT_TRUE(parser.IsKeyword("begin"));
    EXPECT_FALSE(parser.IsKeyword("Begin"));
}

TEST(ScriptTokenizer, IdentifiersStartWithANonDigitIdentChar) {
    TscParser parser;
    parser.SetText("1abc _x9 имя");
    // A leading digit stops the word reader without moving it, so ReadNumber can still take the
    // "1" and leave "abc" as a word of its own.
    EXPECT_EQ(parser.ReadWord(), "");
    EXPECT_EQ(parser.ReadNumber(), "1");
    EXPECT_EQ(parser.ReadWord(), "abc");
    EXPECT_EQ(parser.ReadWord(), "_x9");
    EXPECT_EQ(parser.ReadWord(), "");  // national letters only with the extended set
    // The set is indexed by byte, and a Cyrillic letter in UTF-8 is two bytes of 128 or more.
    // Adding the upper half admits such letters whole.
    for (int c = 128; c < 256; ++c) parser.IdentChars.set(static_cast<std::size_t>(c));
    EXPECT_EQ(parser.ReadWord(), "имя");
    parser.SetIdentChars("xy");
    parser.SetText("xyz");
    EXPECT_EQ(parser.ReadWord(), "xy");
}

TEST(ScriptTokenizer, NumbersInBothSettings) {
    struct Case {
        const char* text;
        bool cLike;
        const char* number;
        int after;  // the position after it
    };
    // A number takes only what completes it. "1..5" stops after "1" so that the range dots
    // survive, and "7e" leaves the "e" behind. Hex comes back with "$" in both settings, so "0x1F"
    // gives "$1F" while the position moves over all four source characters. A bare "0x" yields
    // nothing and is not read as a zero.
    const Case cases[] = {
        {"$1F;", false, "$1F", 4},     {"$;", false, "", 1},         {"12.5e-3;", false, "12.5e-3", 8},
        {"1..5", false, "1", 2},       {"7e;", false, "7", 2},       {"2E+;", false, "2", 2},
        {"0x1F;", true, "$1F", 5},     {"1.5e10;", true, "1.5e10", 7}, {"3.;", true, "3", 2},
        {"0x;", true, "", 1},          {"$1F", true, "", 1},
    };
    for (const Case& c : cases) {
        TscParser parser;
        parser.SetText(c.text);
        if (c.cLike) UseCLikeSettings(parser);
        EXPECT_EQ(parser.ReadNumber(), c.number) << c.text;
        EXPECT_EQ(parser.Position(), c.after) << c.text;
    }
}

TEST(ScriptTokenizer, StringLiterals) {
    struct Case {
        const char* text;
        bool cLike;
        const char* literal;
    };
    // The result is the decoded text between single quotes, whatever quote the source used, and an
    // inner apostrophe is not doubled again. A doubled quote means one quote in Pascal, but in the
    // C-like setting it ends one piece and starts the next, so nothing of it remains. Character
    // codes above 127 become UTF-8, as #1025 shows.
    const Case cases[] = {
        {"'It''s'#13#10'ok'", false, "'It's\r\nok'"},
        {"#$41#66", false, "'AB'"},
        {"'a\\n'", false, "'a\\n'"},
        {"#1025", false, "'Ё'"},
        {"\"a\\\"b\"", true, "'a\"b'"},
        {"\"x\\x41\\n\\r\\\\\"\"y\"", true, "'xA\n\r\\y'"},
        {"\"\\x\"", true, "''"},
        {"'tab\there'", false, "'tab\there'"},
    };
    for (const Case& c : cases) {
        TscParser parser;
    parser.SetText(c.text);
        if (c.cLike) UseCLikeSettings(parser);
        EXPECT_EQ(parser.ReadStringLiteral(), c.literal) << c.text;
    }
}

TEST(ScriptTokenizer, UnterminatedLiteralIsNoStringAndStaysPut) {
    // Position 3 is the opening quote: the two blanks stay skipped, but the literal is given back
    // whole, even after an escape was decoded. A line end inside the quotes also counts as
    // unterminated.
    for (const char* text : {"  'open", "  'line\nend'", "  \"esc\\x41"}) {
        TscParser parser;
    parser.SetText(text);
        if (text[2] == '"') UseCLikeSettings(parser);
        EXPECT_EQ(parser.ReadStringLiteral(), "") << text;
        EXPECT_EQ(parser.Position(), 3) << text;
    }
    TscParser hash;
    hash.SetText("#x");
    EXPECT_EQ(hash.ReadStringLiteral(), "");
    EXPECT_EQ(hash.Position(), 1);
}

TEST(ScriptTokenizer, BracketedTextStopsAtItsOwnClosingBracket) {
    struct Case {
        const char* text;
        const char* inside;
    };
    // The text begins just after an opening "<". Nested pairs are matched, so in "a<b>c[d]e>" only
    // the last ">" closes. An open "[" hides a ">" behind it, and quotes of either kind hide
    // brackets and the other quote. Without a closing bracket the rest of the text is returned.
    const Case cases[] = {
        {"Data.Field> + 1", "Data.Field"},
        {"a<b>c[d]e> x", "a<b>c[d]e"},
        {"a[b>c", "a[b>c"},
        {"'>'\">\"q> y", "'>'\">\"q"},
        {"\"it's>\"z> w", "\"it's>\"z"},
        {"never closed", "never closed"},
        {"  Value> + 1", "Value"},  // blanks first, as every reader skips them
        {"\r\n\tValue>", "Value"},
    };
    for (const Case& c : cases) {
        TscParser parser;
        parser.SetText(c.text);
        EXPECT_EQ(parser.ReadBracketedText(), c.inside) << c.text;
    }
}

TEST(ScriptTokenizer, PunctuationIsOneCharacterWithoutBlankSkipping) {
    TscParser parser;
    parser.SetText(":= a");
    EXPECT_EQ(parser.ReadPunctuation(), ":");
    EXPECT_EQ(parser.ReadPunctuation(), "=");
    EXPECT_EQ(parser.ReadPunctuation(), "");
    EXPECT_EQ(parser.Position(), 3);
}

TEST(ScriptTokenizer, PositionsAsLineAndColumn) {
    TscParser parser;
    parser.SetText("ab\r\ncd\r\nef\nlast");
    parser.SetPosition(9);
    EXPECT_EQ(parser.SourcePositionText(), "3:1");
    parser.SetPosition(1);
    EXPECT_EQ(parser.SourcePositionText(), "1:1");
    parser.SetPosition(4);  // the line feed belongs to its line
    EXPECT_EQ(parser.SourcePositionText(), "1:4");
    EXPECT_EQ(parser.PositionText(15), "4:4");
    EXPECT_EQ(parser.LineColumnToPosition(1, 3), 9);
    EXPECT_EQ(parser.LineColumnToPosition(2, 4), 13);
    EXPECT_EQ(parser.LineColumnToPosition(1, 5), -1);
    EXPECT_EQ(parser.LineColumnToPosition(1, 0), -1);
}

TEST(ScriptTokenizer, ColumnsCountCharactersNotBytes) {
    // Cyrillic letters take two bytes each; a column is one letter.
    TscParser parser;
    parser.SetText("'ёж' x\nжж y\nz ё");
    struct Case {
        int position;
        const char* text;
    };
    // The opening quote is byte 1, the two letters start at bytes 2 and 4, and the closing quote
    // at 6, so "x" at byte 8 is column 6. Position 21 is one past the end and still has a column.
    const Case cases[] = {{1, "1:1"}, {2, "1:2"}, {4, "1:3"}, {6, "1:4"}, {8, "1:6"}, {9, "1:7"},
                          {10, "2:1"}, {12, "2:2"}, {15, "2:4"}, {17, "3:1"}, {19, "3:3"}, {21, "3:4"}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.position);
        EXPECT_EQ(parser.PositionText(test.position), test.text);
        const std::string text = test.text;
        const std::size_t colon = text.find(':');
        EXPECT_EQ(parser.LineColumnToPosition(std::stoi(text.substr(colon + 1)), std::stoi(text.substr(0, colon))),
                  test.position);
    }
}

TEST(ScriptTokenizer, ReadersStopAtTheEndWhateverTheSettings) {
    // A zero among the identifier characters and openers that could not move
    // on must not take any reader past the text.
    TscParser parser;
    // The explicit length keeps the zero in the text; a plain literal would end before it.
    parser.SetText(std::string_view("ab\0", 3));
    parser.SetIdentChars(std::string("ab\0", 3));
    EXPECT_EQ(parser.ReadWord(), std::string("ab\0", 3));
    EXPECT_EQ(parser.Position(), 4);
    TscParser blanks;
    blanks.SetText("x\r");
    blanks.SkipEOL = false;
    // This opener is itself a line end that must be kept, and the lone comma below gives a block
    // comment with empty opener and closer. Neither consumes a character, so a skipping loop that
    // counted them as progress would never finish.
    blanks.CommentLine1 = "\r";
    blanks.CommentBlock1 = ",";
    EXPECT_EQ(blanks.ReadWord(), "x");
    blanks.SkipBlanks();
    EXPECT_EQ(blanks.Position(), 2);
    blanks.HexSequence.clear();
    EXPECT_EQ(blanks.ReadNumber(), "");
}
