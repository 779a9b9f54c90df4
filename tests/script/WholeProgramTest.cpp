// Whole PascalScript programs compiled from source and run, their output
// gathered through a host routine; compile errors with their places.
#include "HostedScript.h"
#include "script/component/Script.h"
#include "script/core/Declarations.h"
#include "script/core/ScriptErrors.h"
#include "ui/variant/VariantErrors.h"
#include "script/grammar/ScriptGrammars.h"
#include "script/parser/ILParser.h"
#include "script/statements/Statements.h"
#include "ui/core/Exceptions.h"
#include "ui/core/MemoryStream.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One script program for the table below. A case holds raw C string pointers into literals, so the
// table needs no setup. The program must compile and run to its end by itself: an error it raises
// on purpose has to be caught in the script, as the 'boom' case does, because an exception that
// reaches the host is reported as a failure.
struct ProgramCase {
    // Names the rule the program exercises. It is put into the failure trace, so it is what tells
    // one failing program from another when several fail in the same run.
    const char* family;
    // Written with explicit \n so that a compile error's line number can be matched to the text.
    // Routines may be called above their own text: UsesLater calls Fact, and Ping calls Pong, with
    // no forward declaration. Number literals use a point even where the printed result has a
    // comma.
    const char* source;
    // The exact text gathered from the Print calls, a newline after each. Regional forms are part
    // of the expectation: 7 / 2 prints 3,5 and a date prints as 29.02.2024. Text is counted in
    // letters, not bytes, so the Length of 'привет, мир' is 11. Real results that are whole print
    // without a fraction, as Sqrt(16) gives 4.
    const char* output;
};

// Several cases pin evaluation order. Next - Next is 1 - 2 = -1, and calls := Next + calls from 0
// gives 1 + 1 = 2, because the left call runs before the right side is read. In s := s + Clear the
// old 'ab' is taken first, giving aby. Locals keep their values between separate calls: the first
// Fill(2) gives 2 + 10 + 200 = 212, while the second starts with k = 200 and a[2] = 1, giving 2 +
// 20 + 200 + 200000 = 200222. Result, by contrast, starts empty at each call.
const ProgramCase kWholeProgramPrograms[] = {
    {"loops and text",
     "var i, s: Integer; t: String;\n"
     "begin\n"
     "  s := 0; t := '';\n"
     "  for i := 1 to 10 do begin s := s + i; t := t + IntToStr(i mod 3) end;\n"
     "  Print(s); Print(t);\n"
     "  i := 0; while i < 100 do begin i := i * 2 + 1; if i > 30 then break end; Print(i);\n"
     "  repeat i := i - 20 until i < 0; Print(i);\n"
     "end.",
     "55\n1201201201\n31\n-9\n"},
    {"recursion and a call before the callee's text",
     "function Fib(n: Integer): Integer;\n"
     "begin if n < 2 then Result := n else Result := Fib(n - 1) + Fib(n - 2) end;\n"
     "function UsesLater: Integer;\n"
     "begin Result := Fact(10) end;\n"
     "function Fact(n: Integer): Integer;\n"
     "begin if n <= 1 then Result := 1 else Result := n * Fact(n - 1) end;\n"
     "begin Print(Fib(20)); Print(UsesLater) end.",
     "6765\n3628800\n"},
    {"comparisons tested by conditions and read as values",
     "var i: Integer; x: Extended; s: String; v: Variant;\n"
     "function Two: Integer; begin Result := 2 end;\n"
     "begin\n"
     "  i := 2; x := 2.5; s := 'b'; v := Null;\n"
     "  if i < x then Print('integer below real');\n"
     "  if x > Two then Print('real above call');\n"
     "  if Two <> i then Print('wrong') else Print('call equals integer');\n"
     "  if s >= 'a' then Print('text at least');\n"
     "  if s = 'B' then Print('wrong') else Print('letter case counts');\n"
     "  if i <= 1 then Print('wrong') else Print('integer above one');\n"
     "  if v = Null then Print('null equals null');\n"
     "  if (i > 1) and (s < 'c') then Print('both');\n"
     "  Print(i < x); Print(s = 'b'); Print(Two >= 3);\n"
     "  while i > 0 do i := i - 1; Print(i);\n"
     "  repeat i := i + 1 until i >= Two; Print(i);\n"
     "end.",
     "integer below real\nreal above call\ncall equals integer\ntext at least\nletter case counts\n"
     "integer above one\nnull equals null\nboth\nTrue\nTrue\nFalse\n0\n2\n"},
    {"case and sets",
     "var i: Integer;\n"
     "begin\n"
     "  for i := 0 to 6 do\n"
     "    case i of\n"
     "      0: Print('zero');\n"
     "      1, 2: Print('small');\n"
     "      3..5: Print('mid');\n"
     "    else Print('big');\n"
     "    end;\n"
     "  if 4 in [1, 3..5] then Print('in');\n"
     "end.",
     "zero\nsmall\nsmall\nmid\nmid\nmid\nbig\nin\n"},
    {"exceptions through host calls",
     "var s: String;\n"
     "begin\n"
     "  try RaiseException('boom'); Print('not here') except Print('caught ' + ExceptionMessage) end;\n"
     "  try s := IntToStr(StrToInt('12x')) except Print(ExceptionClassName) end;\n"
     "  try Print(Ord('')) except Print('empty Ord') end;\n"
     "  try Print(Copy('abc', 2, 1)) finally Print('finally') end;\n"
     "  try Print(CreateOleObject('Word.Application')) except Print('no automation') end;\n"
     "end.",
     "caught boom\nEConvertError\nempty Ord\nb\nfinally\nno automation\n"},
    {"string routines",
     "var s: String;\n"
     "begin\n"
     "  s := '  привет, мир  '; s := Trim(s); Print(s); Print(Length(s));\n"
     "  Print(Uppercase(s)); Print(NameCase('иван петров')); Print(Pos('мир', s));\n"
     "  Delete(s, 1, 8); Print(s); Insert('весь ', s, 1); Print(s);\n"
     "  Print(Copy('abcdef', 3, 100)); Print(Chr(65) + Chr(1046)); Print(Ord('Ж'));\n"
     "  Print(CompareText('abc', 'ABC')); s := 'abc'; s[2] := 'X'; Print(s); Print(s[3]);\n"
     "  s := 'ab'; SetLength(s, 1); Print(s);\n"
     "  Print(Pos('', 'abc')); Print(Pos('c', 'abc')); Print(Pos('d', 'abc'));\n"
     "end.",
     "привет, мир\n11\nПРИВЕТ, МИР\nИван Петров\n9\nмир\nвесь мир\ncdef\nAЖ\n1046\n0\naXc\nc\na\n0\n3\n0\n"},
    {"maths and formatting",
     "begin\n"
     "  Print(Round(2.5)); Print(Round(3.5)); Print(Trunc(-1.7)); Print(Int(2.7)); Print(Sqrt(16));\n"
     "  Print(Abs(-3)); Print(Round(Pi * 1000)); Print(7 div 2); Print(7 mod 2); Print(7 / 2);\n"
     "  Print(Format('%d|%5s|%-4s|%.2f|%x', [42, 'ab', 'c', 2.345, 255]));\n"
     "  Print(FormatFloat('0.000', 1.5)); Print(FloatToStr(2.5));\n"
     "end.",
     "2\n4\n-1\n2\n4\n3\n3142\n3\n1\n3,5\n42|   ab|c   |2,35|FF\n1,500\n2,5\n"},
    {"formatting Null and unassigned values",
     "var v: Variant;\n"
     "begin\n"
     "  Print(Format('[%d]', [v])); Print(Format('[%d]', [Null])); Print(Format('[%.2f|%x|%3d]', [Null, v, Null]));\n"
     "end.",
     "[0]\n[0]\n[0,00|0|  0]\n"},
    {"masked text",
     "begin\n"
     "  Print(FormatMaskText('000-000;0;_', '123456')); Print('[' + FormatMaskText('000-000;0;_', '12') + ']');\n"
     "  Print(FormatMaskText('>LL-00;0;_', 'ab12')); Print(FormatMaskText('00/00;1;_', '12.34'));\n"
     "end.",
     "123-456\n[12 -   ]\nAB-12\n12.34\n"},
    {"dates",
     "var d: TDateTime; y, m, dd: Word;\n"
     "begin\n"
     "  d := EncodeDate(2024, 2, 29); DecodeDate(d + 1, y, m, dd);\n"
     "  Print(IntToStr(y) + '-' + IntToStr(m) + '-' + IntToStr(dd));\n"
     "  Print(DateToStr(d)); Print(FormatDateTime('yyyy/mm/dd', d)); Print(DayOfWeek(d));\n"
     "  Print(DaysInMonth(2000, 2)); Print(DaysInMonth(1900, 2)); Print(IsLeapYear(2024));\n"
     "  Print(DateToStr(StrToDate('01.03.2024'))); Print(TimeToStr(EncodeTime(13, 5, 9, 0)));\n"
     "  Print(ValidDate('31.02.2024'));\n"
     "end.",
     "2024-3-1\n29.02.2024\n2024/02/29\n5\n29\n28\nTrue\n01.03.2024\n13:05:09\nFalse\n"},
    {"conversions",
     "begin\n"
     "  Print(BoolToStr(True)); Print(StrToBool('True')); Print(StrToInt('$1F') + 1); Print(StrToFloat('1,25') * 2);\n"
     "  Print(ValidInt('12')); Print(ValidInt('x')); Print(ValidFloat('1.5')); Print(VarToStr(Null) + '.');\n"
     "  Print(VarType(1)); Print(VarType('s')); Print(ExtractFilePath('/tmp/a/b.txt')); Print(3000000000);\n"
     "end.",
     "-1\nTrue\n32\n2,5\nTrue\nFalse\nTrue\n.\n3\n256\n/tmp/a/\n3000000000\n"},
    {"parameters, defaults and var",
     "var i: Integer;\n"
     "procedure Twice(var x: Integer; by: Integer = 2);\n"
     "begin x := x * by end;\n"
     "function Join(a: String; b: String = '!'): String;\n"
     "begin Result := a + b end;\n"
     "begin\n"
     "  i := 3; Twice(i); Print(i); Twice(i, 5); Print(i);\n"
     "  Inc(i); Print(i); Inc(i, 5); Print(i); Dec(i); Print(i);\n"
     "  Print(Join('a')); Print(Join('a', '?'));\n"
     "end.",
     "6\n30\n31\n36\n35\na!\na?\n"},
    {"arrays",
     "var a: array[1..3] of Integer; m: array[2, 2] of Integer; v: Variant; i, s: Integer;\n"
     "begin\n"
     "  for i := 1 to 3 do a[i] := i * i; Print(a[1] + a[2] + a[3]);\n"
     "  m[1, 1] := 7; Print(m[1, 1]);\n"
     "  v := VarArrayCreate([2, 5], varVariant); Print(Length(v)); v[3] := 'x'; Print(v[3]);\n"
     "  s := 0; for i := 0 to 2 do s := s + a[i + 1]; Print(s);\n"
     "end.",
     "14\n7\n4\nx\n14\n"},
    {"constants, exit and nested routines",
     "const Limit = 4; Greeting = 'hi';\n"
     "function FirstOver(n: Integer): Integer;\n"
     "var i: Integer;\n"
     "begin\n"
     "  Result := -1;\n"
     "  for i := 1 to 100 do if i * i > n then begin Result := i; exit end;\n"
     "end;\n"
     "begin Print(FirstOver(Limit * 10)); Print(Greeting + '!'); Print(Limit shl 2) end.",
     "7\nhi!\n16\n"},
    {"initialized variables",
     "var x: Integer = 5; t: String = 'a' + 'b';\n"
     "begin x := x + 1; Print(x); Print(t) end.",
     "6\nab\n"},
    {"operands with side effects, left before right",
     "var calls: Integer;\n"
     "function Next: Integer; begin calls := calls + 1; Result := calls end;\n"
     "function Touch(x: String): String; begin calls := calls + 10; Result := x end;\n"
     "begin\n"
     "  calls := 0; Print(Next - Next);\n"
     "  calls := 0; Print(Next < Next);\n"
     "  calls := 0; Print(Touch('a') + IntToStr(calls));\n"
     "  calls := 0; Print(Next * 10 + Next);\n"
     "  calls := 0; Print(IntToStr(Next) + IntToStr(Next) + IntToStr(Next));\n"
     "end.",
     "-1\nTrue\na10\n12\n123\n"},
    {"a sum into its own right operand, the call on the left first",
     "var calls: Integer; f: Double;\n"
     "function Next: Integer; begin calls := calls + 1; Result := calls end;\n"
     "function Half: Double; begin f := f + 1; Result := 0.5 end;\n"
     "begin\n"
     "  calls := 0; calls := Next + calls; Print(calls);\n"
     "  calls := 1; calls := Next * calls; Print(calls);\n"
     "  calls := 0; calls := (Next + 1) + calls; Print(calls);\n"
     "  f := 1; f := Half * f; Print(f);\n"
     "  calls := 3; calls := 2 * calls; Print(calls);\n"
     "end.",
     "2\n4\n3\n1\n6\n"},
    {"arrays of text and characters",
     "var names: array[0..2] of String; c: array[1..3] of Char; i: Integer; s: String;\n"
     "begin\n"
     "  names[0] := 'x'; names[1] := 'yy'; names[2] := names[0] + names[1];\n"
     "  Print(names[2]); Print(Length(names[2])); Print(Length(names));\n"
     "  for i := 1 to 3 do c[i] := Chr(Ord('a') + i - 1);\n"
     "  s := ''; for i := 3 downto 1 do s := s + c[i]; Print(s);\n"
     "end.",
     "xyy\n3\n3\ncba\n"},
    {"a var parameter passed on through recursion",
     "var total: Integer;\n"
     "procedure CountNodes(depth: Integer; var n: Integer);\n"
     "begin n := n + 1; if depth < 2 then begin CountNodes(depth + 1, n); CountNodes(depth + 1, n) end end;\n"
     "begin total := 0; CountNodes(0, total); Print(total) end.",
     "7\n"},
    {"var parameters through mutual recursion and accumulators",
     "var s: String; x, y: Integer;\n"
     "procedure Walk(d: Integer; var acc: String);\n"
     "begin acc := acc + IntToStr(d); if d < 3 then begin Walk(d + 1, acc); Walk(d + 1, acc) end end;\n"
     "procedure Swap2(var a, b: Integer; d: Integer);\n"
     "var t: Integer;\n"
     "begin t := a; a := b; b := t; if d > 0 then Swap2(b, a, d - 1) end;\n"
     "procedure Ping(d: Integer; var n: Integer);\n"
     "begin n := n + 1; if d < 3 then Pong(d + 1, n) end;\n"
     "procedure Pong(d: Integer; var n: Integer);\n"
     "begin n := n + 10; if d < 3 then Ping(d + 1, n) end;\n"
     "begin\n"
     "  s := ''; Walk(0, s); Print(s);\n"
     "  x := 1; y := 2; Swap2(x, y, 1); Print(IntToStr(x) + IntToStr(y));\n"
     "  x := 1; y := 2; Swap2(x, y, 2); Print(IntToStr(x) + IntToStr(y));\n"
     "  x := 0; Ping(0, x); Print(x);\n"
     "end.",
     "012332331233233\n12\n21\n22\n"},
    {"appends whose right side changes the text",
     "var s: String;\n"
     "function Clear: String; begin s := ''; Result := 'y' end;\n"
     "function Longer: String; begin s := 'zzzzzz'; Result := 'y' end;\n"
     "function Cut: String; begin SetLength(s, 1); Result := 'y' end;\n"
     "function Poke: String; begin s[1] := 'Z'; Result := 'y' end;\n"
     "function Ins: String; begin Insert('Q', s, 1); Result := 'y' end;\n"
     "begin\n"
     "  s := 'ab'; s := s + Clear; Print(s); s := 'ab'; s := s + Longer; Print(s);\n"
     "  s := 'ab'; s := s + Cut; Print(s); s := 'ab'; s := s + Poke; Print(s);\n"
     "  s := 'ab'; s := s + Ins; Print(s); s := 'ab'; s := s + Clear + Longer; Print(s);\n"
     "end.",
     "aby\naby\naby\naby\naby\nabyy\n"},
    {"a caller's locals come back when its recursive call fails",
     "function Down(n: Integer): Integer;\n"
     "var keep: Integer; name: String;\n"
     "begin\n"
     "  keep := n * 10; name := 'level ' + IntToStr(n);\n"
     "  if n = 0 then RaiseException('bottom');\n"
     "  try Result := Down(n - 1) except Print(name); Result := keep + n end\n"
     "end;\n"
     "begin Print(Down(3)) end.",
     "level 1\n11\n"},
    {"finally parts run whole",
     "var i, j: Integer;\n"
     "begin\n"
     "  for i := 1 to 2 do\n"
     "    try\n"
     "      if i = 1 then continue;\n"
     "      break\n"
     "    finally\n"
     "      Print('f1 ' + IntToStr(i)); Print('f2 ' + IntToStr(i))\n"
     "    end;\n"
     "  Print('after ' + IntToStr(i));\n"
     "  for i := 1 to 3 do\n"
     "    try break finally j := 0; while j < 2 do j := j + 1; Print('inner ' + IntToStr(j)) end;\n"
     "  Print('broke at ' + IntToStr(i));\n"
     "  try\n"
     "    try RaiseException('first') finally RaiseException('second') end\n"
     "  except Print(ExceptionMessage) end;\n"
     "  try\n"
     "    try Print('body') finally RaiseException('from finally') end\n"
     "  except Print(ExceptionMessage) end;\n"
     "end.",
     "f1 1\nf2 1\nf1 2\nf2 2\nafter 2\ninner 2\nbroke at 1\nsecond\nbody\nfrom finally\n"},
    {"a variant holding text, by index",
     "var v: Variant;\n"
     "begin v := 'hello'; Print(v[2]); v[1] := 'J'; Print(v) end.",
     "e\nJello\n"},
    {"ranges from a named constant",
     "const lo = 2; hi = 8;\n"
     "var n: Integer;\n"
     "begin\n"
     "  if 3 in [lo..5] then Print('in'); if 9 in [lo..5] then Print('wrong');\n"
     "  if 7 in [2..hi] then Print('in too');\n"
     "  for n := 1 to 11 do case n of lo..10: Print(n) end;\n"
     "end.",
     "in\nin too\n2\n3\n4\n5\n6\n7\n8\n9\n10\n"},
    {"appends and indexes over long text",
     "var s, t: String; i, n: Integer;\n"
     "function Grow: String; begin s := s + 'X'; Result := 'y' end;\n"
     "begin\n"
     "  s := ''; for i := 1 to 2000 do s := s + IntToStr(i mod 10); Print(Length(s));\n"
     "  n := 0; for i := 1 to Length(s) do if s[i] = '0' then n := n + 1; Print(n);\n"
     "  n := 0; for i := Length(s) downto 1 do if s[i] = '9' then n := n + 1; Print(n);\n"
     "  s := 'ab'; s := s + Grow; Print(s);\n"
     "  t := 'жaб'; Print(t[3]); t[2] := 'ё'; Print(t); Print(t[3]); t[1] := 'z'; Print(t + IntToStr(Length(t)));\n"
     "  t := t + 'ы'; Print(t[4]); t := 'ab'; Print(t[2]);\n"
     "end.",
     "2000\n200\n200\naby\nб\nжёб\nб\nzёб3\nы\nb\n"},
    {"whole numbers past 64 bits overflow",
     "begin\n"
     "  try Print(9223372036854775807 + 1) except Print(ExceptionClassName) end;\n"
     "  try Print(3000000000 * 4000000000) except Print(ExceptionClassName) end;\n"
     "  try Print(-9223372036854775807 - 2) except Print(ExceptionClassName) end;\n"
     "  Print(4000000000 * 2);\n"
     "end.",
     "EVariantOverflowError\nEVariantOverflowError\nEVariantOverflowError\n8000000000\n"},
    {"a parameter read before and after a call that changes it",
     "function Twice(var n: Integer): Integer; begin n := n * 2; Result := 0 end;\n"
     "function LeftFirst(n: Integer): Integer; begin Result := n + Twice(n) end;\n"
     "function RightAfter(n: Integer): Integer; begin Result := Twice(n) + n end;\n"
     "function Both(n: Integer): Integer; begin Result := n - Twice(n) * 0 + n end;\n"
     "begin Print(LeftFirst(5)); Print(RightAfter(5)); Print(Both(5)) end.",
     "5\n10\n15\n"},
    {"numbers and arrays in recursing locals, each caller's back after its call",
     "function Fill(n: Integer): Integer;\n"
     "var a: array[0..2] of Integer; k, seen: Integer;\n"
     "begin\n"
     "  seen := k; a[0] := n; a[2] := a[2] + 1; k := n * 100;\n"
     "  if n = 0 then RaiseException('bottom');\n"
     "  try Fill(n - 1) except end;\n"
     "  Result := a[0] + a[2] * 10 + k + seen * 1000\n"
     "end;\n"
     "begin Print(Fill(2)); Print(Fill(2)) end.",
     "212\n200222\n"},
    {"text locals and parameters through recursion",
     "function Path(n: Integer; s: String): String;\n"
     "var t: String;\n"
     "begin t := s + IntToStr(n); if n > 0 then Result := Path(n - 1, t) + '|' + t else Result := t end;\n"
     "begin Print(Path(2, '>')); Print(Path(0, 'x')) end.",
     ">210|>21|>2\nx0\n"},
    {"deep recursion: each activation's parameters, locals and texts past many values pushed above them",
     "function Walk(n, a, b: Integer; s: String): Integer;\n"
     "var t: String; k: Integer;\n"
     "begin\n"
     "  t := s + IntToStr(n mod 10); k := a * 2;\n"
     "  if n = 0 then Result := Length(t) else Result := Walk(n - 1, b, a + 1, t);\n"
     "  if (t <> s + IntToStr(n mod 10)) or (k <> a * 2) then Result := -1000000;\n"
     "  Result := Result + a - b + n\n"
     "end;\n"
     "begin Print(Walk(300, 1, 2, '')); Print(Walk(300, 1, 2, '')) end.",
     "45300\n45300\n"},
    {"calls as arguments of calls, texts among them",
     "function S(x: String): String; begin Result := x + 'abcdefghijklmnopqrstuvwxyz0123456789' end;\n"
     "function Fib(n: Integer): Integer; begin if n < 2 then Result := n else Result := Fib(n - 1) + Fib(n - 2) end;\n"
     "function Pair(a, b: String): String; begin Result := a + '/' + b end;\n"
     "begin\n"
     "  Print(Length(S(S('a')))); Print(Fib(Fib(6))); Print(Pair(S(''), Pair('x', S('y'))));\n"
     "end.",
     "73\n21\nabcdefghijklmnopqrstuvwxyz0123456789/x/yabcdefghijklmnopqrstuvwxyz0123456789\n"},
    {"Result starts empty in its type at every call and survives a nested call",
     "function Nothing: Integer; begin end;\n"
     "function NoText: String; begin end;\n"
     "function Half(n: Integer): Integer; begin if n > 0 then Result := n div 2 end;\n"
     "function Keep(n: Integer): Integer; begin if n > 1 then begin Result := 9; RaiseException('stop') end end;\n"
     "function Count(n: Integer): Integer; begin Result := n; if n > 0 then Count(n - 1); Result := Result + 1 end;\n"
     "begin\n"
     "  Print(Nothing); Print(Nothing + 1); Print('[' + NoText + ']');\n"
     "  Print(Half(8)); Print(Half(0));\n"
     "  try Keep(2) except Print(ExceptionMessage) end; Print(Keep(1));\n"
     "  Print(Count(3)); Print(Count(3));\n"
     "end.",
     "0\n1\n[]\n4\n0\nstop\n0\n4\n4\n"},
};

}  // namespace

// Compiles and runs each table entry in turn, reporting failures without stopping, so a single run
// shows which rules of the language broke. To cover a new rule it is enough to add an entry to the
// table.
TEST(WholeProgramTest, ProgramsGiveTheirOutput) {
    for (const ProgramCase& test : kWholeProgramPrograms) {
        SCOPED_TRACE(test.family);
        // Built anew for each program, so globals, routines and gathered output of one case cannot
        // reach the next. Many programs reuse names such as i, s and Fib, which would otherwise
        // meet in one script.
        HostedScript hosted;
        if (!hosted.Compile(test.source)) {
            // Reported without a fatal assertion, since ASSERT would leave the whole test at the
            // first bad program. The continue then skips Execute, as there is no compiled program
            // to run.
            ADD_FAILURE() << hosted.script.ErrorMessage() << " at " << hosted.script.ErrorPosition();
            continue;
        }
        try {
            // An Exception that the script lets through is turned into a failure for this entry,
            // and the loop goes on. Something thrown that does not derive from Exception is not
            // caught here and ends the test.
            hosted.script.Execute();
        } catch (const Exception& error) {
            ADD_FAILURE() << "the program stopped: " << error.Message();
        }
        // Compared even after the program stopped with an exception, so the failure also shows how
        // far the printing got. Print order matters as much as the values: the finally cases rely
        // on it to show that both statements of a finally part ran before the loop moved on or was
        // left.
        EXPECT_EQ(hosted.output, test.output);
    }
}

// The library's dates are values of the date type, so they show as dates
// and pass the date check; the plain number beside them stays a number.
TEST(WholeProgramTest, TheLibrarysDatesAreDates) {
    // Holds statements rather than a whole program; the loop below adds the declaration of v and
    // the begin and end around them. The printed text is stored without its last newline, which
    // the loop adds too.
    struct Case {
        const char* statements;
        const char* printed;
    };
    // The first row is the contrast: a plain real reports type 5, while the date and time calls
    // report 7. Arithmetic must keep the date type, so EncodeDate(2020, 2, 1) + 1 prints
    // 02.02.2020 and not a number. ValidDate is tried on text, on a number and on dates held in a
    // Variant, and of these the number alone is refused. Rows using Now, Date and Time compare
    // types or relations, since their values change from run to run.
    const Case cases[] = {
        {"Print(VarType(1.5))", "5"},
        {"Print(VarType(Now))", "7"},
        {"Print(VarType(Date))", "7"},
        {"Print(VarType(Time))", "7"},
        {"Print(VarType(EncodeDate(2020, 2, 1)))", "7"},
        {"Print(VarType(EncodeTime(13, 5, 9, 0)))", "7"},
        {"Print(VarType(StrToDate('01.02.2020')))", "7"},
        {"Print(VarType(StrToTime('13:05')))", "7"},
        {"Print(VarType(StrToDateTime('01.02.2020 13:05')))", "7"},
        {"Print(VarToStr(EncodeDate(2020, 2, 1)))", "01.02.2020"},
        {"Print(VarToStr(EncodeDate(2020, 2, 1) + EncodeTime(13, 5, 9, 0)))", "01.02.2020 13:05:09"},
        {"Print(VarToStr(StrToDate('01.02.2020')))", "01.02.2020"},
        {"Print(EncodeDate(2020, 2, 1) + 1)", "02.02.2020"},
        {"v := '01.02.2020'; Print(ValidDate(v))", "True"},
        {"v := 43862; Print(ValidDate(v))", "False"},
        {"v := EncodeDate(2020, 2, 1); Print(ValidDate(v))", "True"},
        {"v := Now; Print(ValidDate(v))", "True"},
        {"v := EncodeDate(2020, 2, 1) + EncodeTime(13, 5, 9, 0); Print(ValidDate(v))", "True"},
        {"Print(Trunc(Now) = Date)", "True"},
        {"Print(Date + Time - Now < 1 / 24)", "True"},
    };
    // The variable v is declared in each generated program, used or not, so a row can assign to it
    // without a declaration of its own. The row 'Print(VarType(Now))' becomes 'var v: Variant;
    // begin Print(VarType(Now)) end.' and must give '7' with a newline.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.statements);
        EXPECT_EQ(RunHostedProgram(std::string("var v: Variant; begin ") + test.statements + " end."), std::string(test.printed) + "\n");
    }
}

namespace {

// A program that must be refused by the compiler, with the complete message and place expected for
// it. Both texts are compared in full, so rewording a message in the compiler means changing it
// here as well.
struct WholeProgramErrorCase {
    const char* source;
    const char* message;
    // Line and column joined by a colon, both counted from 1. Which column is meant depends on the
    // error: for an undeclared name it is the one just past the name, so x in column 3 gives 2:4,
    // while a refused assignment gives the column where the statement starts, as 2:7 for i :=
    // 'text'.
    const char* position;
};

// For a missing bracket the place is that of the last sign read before it: in '  Print(1 +)' the
// plus stands in column 11. The two Cyrillic rows tell letters from bytes: x ends in column 16,
// which gives 2:17, whereas counting the UTF-8 bytes of 'ёж' would move it two further. Integer
// variables refuse a real constant, though the reverse, a whole number given to a real variable,
// is accepted by programs in the table above.
const WholeProgramErrorCase kCompileErrors[] = {
    {"begin\n  x := 1\nend.", "Undeclared identifier: 'x'", "2:4"},
    {"begin\n  Print(total1 + 2)\nend.", "Undeclared identifier: 'total1'", "2:15"},
    {"var i: Integer;\nbegin\n  Inc(i, 1, 2)\nend.", "Too many actual parameters", "3:6"},
    {"begin Copy('a') end.", "Not enough actual parameters", "1:11"},
    {"var i: Integer;\nbegin i := 'text' end.", "Incompatible types: 'Integer', 'String'", "2:7"},
    {"var i: Integer; i: String;\nbegin end.", "Identifier redeclared: 'i'", "1:18"},
    {"const C = 1;\nbegin C := 2 end.", "Left side cannot be assigned to", "2:7"},
    {"var s: String;\nbegin for s := 1 to 2 do end.", "For loop variable must be numeric variable", "2:12"},
    {"var t: TNoSuchType;\nbegin end.", "Unknown type: 'TNoSuchType'", "1:19"},
    {"var s: String;\nbegin s.Length end.", "Strings doesn't have properties or methods", "2:15"},
    {"var i: Integer;\nbegin i := 1.5 end.", "Incompatible types: 'Integer', 'Extended'", "2:7"},
    {"begin\n  Print(1 +)\nend.", "')' expected", "2:11"},
    // Columns count letters, Cyrillic ones too.
    {"begin\n  Print('ёж'); x := 1\nend.", "Undeclared identifier: 'x'", "2:17"},
    {"begin\n  Print('ёж' +)\nend.", "')' expected", "2:14"},
};

}  // namespace

// Checks two things for each bad program: that the refusal carries the right message and place,
// and that the same script object can afterwards compile and run a good program.
TEST(WholeProgramTest, CompileErrorsNameTheirPlace) {
    for (const WholeProgramErrorCase& test : kCompileErrors) {
        SCOPED_TRACE(test.source);
        HostedScript hosted;
        // Not fatal, so the message and place are still compared when the program is wrongly
        // accepted. In that case the message is expected to be empty, and the check below leaves
        // out the recovery part, which makes sense only after a failed compile.
        EXPECT_FALSE(hosted.Compile(test.source));
        EXPECT_EQ(hosted.script.ErrorMessage(), test.message);
        EXPECT_EQ(hosted.script.ErrorPosition(), test.position);
        // Nothing of a failed program runs.
        if (hosted.script.ErrorMessage().empty()) continue;
        // Drops what the refused program had declared before the script is given new source. The
        // owner argument selects the items of the program itself; Print still has to be known
        // afterwards, as the next program calls it.
        hosted.script.ClearItems(kNoOwner);
        EXPECT_TRUE(hosted.Compile("begin Print('again') end."));
        hosted.script.Execute();
        // The comparison covers the whole output gathered since the object was built, so a
        // statement of the refused program that had run and printed would show up before 'again'.
        EXPECT_EQ(hosted.output, "again\n");
    }
}

// Three different run-time failures follow one another on a single script object, and a correct
// program runs last. Reusing the object is the point: state left behind by one failure, such as a
// running flag or a call depth, would disturb a later step. The compiles are fatal assertions
// because a later Execute would otherwise run without its program.
TEST(WholeProgramTest, RunTimeErrorsLeaveTheScriptUsable) {
    HostedScript hosted;
    ASSERT_TRUE(hosted.Compile("var i: Integer;\nbegin i := 0; Print(10 div i) end."));
    // The script has no try part, so the error leaves Execute and reaches the host as the C++
    // exception type. The same errors can be caught inside a script, as the exception programs in
    // the table show.
    EXPECT_THROW(hosted.script.Execute(), EDivByZero);
    // The flag has to be cleared on the exception path too, not just when Execute returns
    // normally; a host that looks at Running would otherwise take the stopped script for a busy
    // one.
    EXPECT_FALSE(hosted.script.Running);
    hosted.script.ClearItems(kNoOwner);
    ASSERT_TRUE(hosted.Compile("begin Print(Ord('')) end."));
    EXPECT_THROW(hosted.script.Execute(), EScriptRangeError);
    hosted.script.ClearItems(kNoOwner);
    ASSERT_TRUE(hosted.Compile("function F(n: Integer): Integer; begin Result := F(n + 1) end;\nbegin F(0) end."));
    // F has no end condition, so n grows from 0 until the interpreter's own depth check raises a
    // script error. That check must come before the native stack runs out, since a native overflow
    // could not be caught here. The limit must also leave room for legitimate depth: the Walk
    // program in the table recurses 300 levels and has to succeed.
    EXPECT_THROW(hosted.script.Execute(), EScriptRecursionError);
    hosted.script.ClearItems(kNoOwner);
    ASSERT_TRUE(hosted.Compile("begin Print('fine') end."));
    hosted.script.Execute();
    // Just this one line is expected although four programs used the object. The first two failing
    // programs raise while the argument of Print is still being worked out, so Print is not
    // reached, and the third has no Print.
    EXPECT_EQ(hosted.output, "fine\n");
}

// A macro function gets the source text of its arguments in place of their values. The arguments
// must still be split correctly at the outer comma and be taken from the right place in the text,
// also after Cyrillic letters.
TEST(WholeProgramTest, MacroFunctionsReceiveTheirArgumentsText) {
    HostedScript hosted;
    // Registered before Compile, because the compiler has to know from the declaration that Texts
    // is a macro when it meets the call. The parameters are Variants holding text, and the handler
    // joins the two with a bar so that the border between them can be seen in the output.
    hosted.script.AddMethod("macrofunction Texts(a, b: Variant): String",
                            [](TObject*, const TClassInfo*, const std::string&, TscMethodHelper& method) {
                                return Variant(VarToStr(method.GetParam(0)) + "|" + VarToStr(method.GetParam(1)));
                            });
    ASSERT_TRUE(hosted.Compile("begin\n"
                               "  Print(Texts(1 + 2, 'a'));\n"
                               "  Print('жж' + Texts('да' + 'x', Length('нет')));\n"
                               "end."))
        << hosted.script.ErrorMessage();
    hosted.script.Execute();
    // In the first line the sum stays '1 + 2' instead of becoming 3, and 'a' keeps its quotes. In
    // the second, Length('нет') is passed on as written and not as 3, while the 'жж' outside the
    // call is evaluated as usual and loses its quotes. The two-byte letters ahead of the call
    // would shift the cut-out text if bytes and letters were mixed up.
    EXPECT_EQ(hosted.output, "1 + 2|'a'\nжж'да' + 'x'|Length('нет')\n");
}

// The host calls compiled routines directly, without running the program first; its main part is
// empty. Arguments travel as one Variant array in parameter order.
TEST(WholeProgramTest, FunctionsAreCalledByName) {
    HostedScript hosted;
    ASSERT_TRUE(hosted.Compile("function Add(a, b: Integer): Integer; begin Result := a + b end;\n"
                               "procedure Swap(var a, b: Variant); var t: Variant; begin t := a; a := b; b := t end;\n"
                               "begin end."));
    // The routine is declared as Add and called as add, so the lookup must ignore letter case, as
    // Pascal does for names. The result is 2 + 40 = 42.
    EXPECT_EQ(hosted.script.CallFunction("add", VarArrayOf({Variant(2), Variant(40)})).AsInteger(), 42);
    // A named variable, because the call writes the changed var parameters back into this array
    // and the checks below read them from it. Swap takes Variants, so the texts pass through
    // without conversion.
    Variant pair = VarArrayOf({Variant("x"), Variant("y")});
    hosted.script.CallFunctionVar("Swap", pair);
    // The array made by VarArrayOf is indexed from 0, so element 0 belongs to parameter a. It
    // started as x and must now hold y, with the reverse in element 1.
    EXPECT_EQ(pair.GetElement({0}).AsString(), "y");
    EXPECT_EQ(pair.GetElement({1}).AsString(), "x");
}

// The host calls a routine by name from inside a running call of that same
// routine: the running call keeps its parameter, its local and its Result.
TEST(WholeProgramTest, HostCallsIntoARunningRoutineLeaveItsLocals) {
    // The two ways for a host to call by name are both tried, since either one has to set aside
    // the running call's values before it fills in its own. The flag picks the way and the name
    // goes into the failure trace.
    const struct {
        const char* how;
        bool var;
    } kCallers[] = {{"CallFunction", false}, {"CallFunctionVar", true}};
    for (const auto& caller : kCallers) {
        SCOPED_TRACE(caller.how);
        HostedScript hosted;
        // The handler captures the script and the current case by reference. Both outlive its use,
        // because Execute is called and finished within the same pass of the loop.
        hosted.script.AddMethod("procedure Reenter",
                                [&](TObject*, const TClassInfo*, const std::string&, TscMethodHelper&) {
                                    // The inner call gets 5, not 1: Depth calls Reenter just when
                                    // n = 1, so the nested call comes back without entering the
                                    // handler again and the recursion stops at two levels.
                                    Variant arguments = VarArrayOf({Variant(5)});
                                    const Variant inner = caller.var
                                                              ? hosted.script.CallFunctionVar("Depth", arguments)
                                                              : hosted.script.CallFunction("Depth", arguments);
                                    hosted.output += "inner " + VarToStr(inner) + "\n";
                                    // The handler's signature requires a Variant even for a
                                    // procedure; the script calls Reenter as a statement and does
                                    // not use the value.
                                    return Variant(0);
                                });
        ASSERT_TRUE(hosted.Compile("function Depth(n: Integer): Integer;\n"
                                   "var local: Integer;\n"
                                   "begin\n"
                                   "  local := n * 10; Result := n;\n"
                                   "  if n = 1 then Reenter;\n"
                                   "  Result := Result + local + n\n"
                                   "end;\n"
                                   "begin Print(Depth(1)) end."))
            << hosted.script.ErrorMessage();
        hosted.script.Execute();
        // Inner call: local is 50 and Result 5, so 5 + 50 + 5 = 60. The outer call then goes on
        // with its own values, 1 + 10 + 1 = 12. Had the inner call's values stayed behind, the
        // second line would be larger, for example with local still 50.
        EXPECT_EQ(hosted.output, "inner 60\n12\n");
    }
}

// Parses routine headings of the kind handed to AddMethod and inspects the resulting description:
// parameter count, var and optional flags, default values, result type and the macro mark.
TEST(WholeProgramTest, DeclarationStrings) {
    TscScript script(nullptr);
    script.AddRTTI();
    auto routine = ParseDeclaration("procedure Inc(var i: Integer; incr: Integer = 1)", script);
    // Fatal, unlike the checks after it, because those fetch parameters by index and would reach
    // past the end if the count were too small.
    ASSERT_EQ(routine->ParamCount(), 2);
    EXPECT_TRUE(routine->GetParam(0)->IsVarParam);
    EXPECT_FALSE(routine->GetParam(0)->IsOptional);
    EXPECT_TRUE(routine->GetParam(1)->IsOptional);
    EXPECT_EQ(routine->GetParam(1)->DefaultValue.AsInteger(), 1);
    auto group = ParseDeclaration("function F(x, y: Integer = 0; const s: String = 'a'; b: Boolean = True): Double;", script);
    // Names that share one type count separately: x, y, s and b make 4.
    ASSERT_EQ(group->ParamCount(), 4);
    // A default written after a group of names belongs to the last name alone, so x stays required
    // while y may be left out.
    EXPECT_FALSE(group->GetParam(0)->IsOptional);
    EXPECT_TRUE(group->GetParam(1)->IsOptional);
    EXPECT_EQ(group->GetParam(2)->DefaultValue.AsString(), "a");
    EXPECT_TRUE(group->GetParam(3)->DefaultValue.AsBoolean());
    // The type is held in two ways: Double falls into the general floating kind, and TypeName
    // keeps the name as it was written.
    EXPECT_EQ(group->Type, fvtFloat);
    EXPECT_EQ(group->TypeName, "Double");
    auto macro = ParseDeclaration("macrofunction M(n: Integer = -5): String", script);
    EXPECT_TRUE(macro->IsMacro);
    EXPECT_EQ(macro->Type, fvtString);
    // The minus sign is part of the default value, so a default may be a signed constant and not
    // just a bare literal.
    EXPECT_EQ(macro->GetParam(0)->DefaultValue.AsInteger(), -5);
    EXPECT_THROW(ParseDeclaration("", script), EScriptError);
}

// Checks how the text of a literal becomes a typed value, including the type chosen for whole
// numbers by their size.
TEST(WholeProgramTest, Literals) {
    EXPECT_TRUE(ConvertLiteral("").IsNull());
    // The outer quotes are removed but the doubled quote inside stays doubled at this stage, so a
    // caller must not take the result for the final text of such a literal.
    EXPECT_EQ(ConvertLiteral("'it''s'").AsString(), "it''s");
    // This is the largest signed 32-bit value, so it still fits the plain integer type. One more,
    // in the next check, has to become a 64-bit value instead of wrapping to a negative number.
    EXPECT_EQ(ConvertLiteral("2147483647").VarType(), varInteger);
    EXPECT_EQ(ConvertLiteral("2147483648").VarType(), varInt64);
    // The dollar sign marks hexadecimal digits: 15 * 16 + 15 = 255.
    EXPECT_EQ(ConvertLiteral("$FF").AsInteger(), 255);
    EXPECT_DOUBLE_EQ(ConvertLiteral("1.5").AsDouble(), 1.5);
    EXPECT_DOUBLE_EQ(ConvertLiteral("2.5e3").AsDouble(), 2500.0);
}

// An assignment that combines a variable with itself can be compiled into a single in-place
// operation. The test fixes where this is allowed, since folding in the wrong place would change
// results.
TEST(WholeProgramTest, SelfAssignmentsFoldIntoOperations) {
    struct Case {
        const char* statement;
        bool folds;
    };
    // Adding numbers gives the same sum in either order, so 1 + x folds. Joining text does not:
    // 'a' + s puts the letter in front, while an append would put it behind. A Variant may hold
    // text at run time, so 1 + v is left alone too. Subtraction folds just when the variable is on
    // the left: with x = 5, 1 - x is -4 but x - 1 is 4.
    const Case cases[] = {{"x := x + 1", true}, {"x := 1 + x", true}, {"s := s + 'a'", true}, {"s := 'a' + s", false},
                          {"v := 1 + v", false}, {"x := x - 1", true}, {"x := 1 - x", false}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.statement);
        HostedScript hosted;
        ASSERT_TRUE(hosted.Compile(std::string("var x: Integer; s: String; v: Variant; begin ") + test.statement + " end."))
            << hosted.script.ErrorMessage();
        // The body consists of one statement, so it is the first child of the root. The pointer is
        // merely looked at while the script is alive, and the program is not executed.
        TscStatement* statement = hosted.script.RootStatement().Child(0);
        // The class of the statement node shows whether folding took place. An unfolded assignment
        // is of neither class, so both casts give null.
        const bool folded = dynamic_cast<TscAssignPlusStmt*>(statement) || dynamic_cast<TscAssignMinusStmt*>(statement);
        EXPECT_EQ(folded, test.folds);
    }
}

// A used unit can be supplied as source or as an already parsed intermediate form, and the form
// must win when both are offered. The two versions of Greet print different words, so the output
// tells which one was compiled.
TEST(WholeProgramTest, UnitsMayComeAsTheirIntermediateForm) {
    // The unit's intermediate form, made from a text other than its source.
    RegisterScriptGrammars();
    TscCompileTarget target;
    TscILParser parser(target);
    parser.SelectLanguage("PascalScript");
    ASSERT_TRUE(parser.ParseSource("procedure Greet; begin Print('from the form') end; begin end.")) << target.ErrorMessage;
    // Holds the saved form as text. It is declared outside the loop because the handler in the
    // second pass reads it by reference.
    TStringStream formText;
    parser.ILDocument().SaveToStream(formText);

    // The first pass offers the source alone and proves that the ordinary way works; the second
    // adds the form. Without the first pass, a source handler that was not consulted at all would
    // go unnoticed.
    for (const bool withForm : {false, true}) {
        SCOPED_TRACE(withForm);
        HostedScript hosted;
        // Installed in both passes and before Compile, which needs the unit's text to resolve
        // Greet. It answers for whatever name it is asked, so in the second pass the source is
        // still on offer next to the form.
        hosted.script.CompileTarget().OnGetUnit = [](const std::string&, std::string& text) {
            text = "procedure Greet; begin Print('from the source') end; begin end.";
        };
        if (withForm)
            hosted.script.CompileTarget().OnGetILUnit = [&](const std::string& name, std::string& il) {
                if (name == "greet.pas") il = formText.DataString();
            };
        // The quoted name in the uses clause is the string the form handler compares with, so the
        // two spellings must match exactly for the form to be supplied.
        ASSERT_TRUE(hosted.Compile("uses 'greet.pas'; begin Greet end.")) << hosted.script.ErrorMessage();
        hosted.script.Execute();
        EXPECT_EQ(hosted.output, withForm ? "from the form\n" : "from the source\n");
    }
}
