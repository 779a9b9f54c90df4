// Host objects reached from whole programs: string lists made and freed by
// scripts, components found by name, published properties, and what a
// reference to a freed object gives.
#include "HostedScript.h"
#include "tests/support/AddressSanitizer.h"
#include "tests/support/ScriptInChildProcess.h"
#include "script/component/Script.h"
#include "script/core/ScriptErrors.h"
#include "script/members/ClassVariable.h"
#include "ui/controls/Frame.h"
#include "ui/core/Component.h"
#include "ui/core/PublishedProperties.h"
#include "ui/forms/DataModule.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

// Runs whole script programs against host classes and compares what they print, their compile
// message or the exception they end in with exact expected text. Host objects, classes, forms and
// properties are registered before Compile, which resolves names and checks types; Execute then
// runs the compiled program and can be called again without compiling. Several tests use that
// second run after the host has freed or supplied an object. Others take the short way through
// RunHostedProgram, and the address space test runs its script in a child process because it
// lowers a limit of the whole process.
TEST(HostClassesTest, StringListsMadeAndFreedByScripts) {
    HostedScript hosted;
    // l[1] and l.Strings[1] reach the same element, so 'fig' written through one is read through
    // the other. Sorting then gives fig, pear, plum, which puts 'pear' at index 1. The except part
    // catches the bad index, so l.Free still runs.
    ASSERT_TRUE(hosted.Compile(
        "var l: TStringList; i: Integer; s: TStrings;\n"
        "begin\n"
        "  l := TStringList.Create;\n"
        "  try\n"
        "    l.Add('pear'); l.Add('apple'); l.Add('plum');\n"
        "    Print(l.Count); Print(l[1]); l[1] := 'fig'; Print(l.Strings[1]);\n"
        "    l.Sorted := True; Print(l.CommaText); Print(l.Sorted);\n"
        "    if l.Find('pear', i) then Print(i);\n"
        "    l.Values['k'] := 'v'; Print(l.Values['k']);\n"
        "    s := TStrings(l); Print(s.Count); Print(l.ClassName);\n"
        "    l.Clear; Print(l.Count);\n"
        "    Print(l.Strings[5]);\n"
        "  except\n"
        "    Print(ExceptionClassName);\n"
        "  end;\n"
        "  l.Free;\n"
        "end."))
        << hosted.script.ErrorMessage() << " at " << hosted.script.ErrorPosition();
    hosted.script.Execute();
    // The 4 is the three fruits plus the entry made by l.Values['k'] := 'v'. It is read through s,
    // which refers to the same object as l, cast to its ancestor.
    EXPECT_EQ(hosted.output, "3\napple\nfig\nfig,pear,plum\nTrue\n1\nv\n4\nTStringList\n0\nEStringListError\n");
}

TEST(HostClassesTest, ComponentsFoundByName) {
    HostedScript hosted;
    // Declared after hosted, so root and the child it owns are destroyed before the script that
    // knows them by name.
    TComponent root(nullptr);
    root.SetName("Root");
    auto* child = new TComponent(&root);
    child->SetName("Child");
    child->SetTag(7);
    hosted.script.AddObject("Root", &root);
    ASSERT_TRUE(hosted.Compile("begin\n"
                               "  Print(Root.Child.Tag); Root.Child.Tag := 9; Print(Root.Child.Name);\n"
                               "  Print(TComponent(Root.Child.Owner).Name);\n"
                               "end."))
        << hosted.script.ErrorMessage() << " at " << hosted.script.ErrorPosition();
    hosted.script.Execute();
    EXPECT_EQ(hosted.output, "7\nChild\nRoot\n");
    // The assignment in the script reached the host's own object: the tag was 7 before the run.
    EXPECT_EQ(child->Tag(), 9);
}

// The bindings offer the members they list and no others of the class
// library: a script naming another one does not compile.
TEST(HostClassesTest, MembersTheBindingsDoNotListAreUndeclared) {
    struct Case {
        const char* statement;
        const char* name;
    };
    // Root and Lines are known names in the first four cases, so the message is about the member
    // after the dot. Screen is the exception: there the leading name itself is unknown.
    const Case cases[] = {
        {"Print(Root.ComponentCount)", "ComponentCount"},
        {"Print(Root.Components[0].Name)", "Components"},
        {"Print(TComponent(Root.FindComponent('Child')).Tag)", "FindComponent"},
        {"Lines.Exchange(0, 1)", "Exchange"},
        {"Print(Screen.Fonts.Count)", "Screen"},
    };
    // Each case gets a fresh host, so a message left by one failed compile cannot satisfy the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        HostedScript hosted;
        TComponent root(nullptr);
        root.SetName("Root");
        hosted.script.AddObject("Root", &root);
        EXPECT_FALSE(hosted.Compile(std::string("var Lines: TStringList;\nbegin\n  ") + c.statement + "\nend."));
        EXPECT_EQ(hosted.script.ErrorMessage(), std::string("Undeclared identifier: '") + c.name + "'");
    }
    // Members the bindings list compile beside them.
    HostedScript listed;
    TComponent root(nullptr);
    root.SetName("Root");
    listed.script.AddObject("Root", &root);
    // Compiled but not run: Lines is never given an object, so executing Lines.Move would have
    // nothing to work on.
    EXPECT_TRUE(listed.Compile("var Lines: TStringList;\nbegin\n  Lines.Move(0, 1); Print(Root.Owner = nil)\nend."))
        << listed.script.ErrorMessage();
}

TEST(HostClassesTest, ComponentsFreedByTheHostAreNotReached) {
    HostedScript hosted;
    auto owner = std::make_unique<TComponent>(nullptr);
    owner->SetName("Owner");
    auto* child = new TComponent(owner.get());
    child->SetName("Child");
    hosted.script.AddObject("Owner", owner.get());
    // The declared type is what lets Kept.Name compile; the value is a reference to the child,
    // which the script does not own.
    hosted.script.AddVariable("Kept", "TComponent", ObjectToVariant(child));
    ASSERT_TRUE(hosted.Compile("begin Print(Kept.Name) end.")) << hosted.script.ErrorMessage();
    hosted.script.Execute();
    EXPECT_EQ(hosted.output, "Child\n");
    // The child goes before its owner, so its destructor has to take it out of the owner's list.
    // Otherwise owner.reset() below would delete it a second time.
    delete child;
    // The same compiled program ran well a moment ago. Now Kept refers to a deleted object, and
    // the run has to end in a script error instead of reading its memory.
    EXPECT_THROW(hosted.script.Execute(), EScriptError);
    owner.reset();
    EXPECT_THROW(hosted.script.Execute(), EScriptError);
}

TEST(HostClassesTest, ScriptFreedObjectsAreNotReachedAgain) {
    HostedScript hosted;
    ASSERT_TRUE(hosted.Compile("var l: TStringList;\n"
                               "begin l := TStringList.Create; l.Free; Print(l.Count) end."))
        << hosted.script.ErrorMessage();
    // The variable l still holds its reference after l.Free, since the program does not set it to
    // nil. The use of l.Count has to be caught at run time; the compiler accepts it.
    EXPECT_THROW(hosted.script.Execute(), EScriptError);
    // Clearing follows a run that was cut short while l named a freed list, so it has to cope with
    // that state.
    hosted.script.ClearItems(kNoOwner);
}

TEST(HostClassesTest, MembersComeFromAncestorsAndTheirChecks) {
    HostedScript hosted;
    TscClassVariable* list = hosted.script.FindClass("TStringList");
    // A null result would make the dereferences below crash, so the test stops here if the class
    // is missing.
    ASSERT_NE(list, nullptr);
    // Clear is registered on TStrings and found through the ancestor.
    auto* clear = dynamic_cast<TscMethodHelper*>(list->FindMember("clear"));
    ASSERT_NE(clear, nullptr);
    // The lookup ignores case, as 'clear' finds Clear. The helper carries the class it was
    // registered on, TStrings, not the class that was asked. Class infos are compared by address.
    EXPECT_EQ(clear->ClassRef, &TStrings::StaticClass());
    // Both entries hold the same helper, so l[i] on a TStringList goes through the default
    // property of TStrings.
    EXPECT_EQ(list->DefaultProperty, hosted.script.FindClass("TStrings")->DefaultProperty);
    // The number of arguments is checked at compile time, also for a member that comes from an
    // ancestor.
    EXPECT_FALSE(hosted.Compile("var l: TStringList; begin l := TStringList.Create; l.Add('a', 'b') end."));
    EXPECT_EQ(hosted.script.ErrorMessage(), "Too many actual parameters");
}

TEST(HostClassesTest, WithStatementsReachMembers) {
    HostedScript hosted;
    // Both lists have Add and Count, so the printed numbers tell which one was meant: 2 for m
    // inside the double with, then 0 for l, which received neither string.
    ASSERT_TRUE(hosted.Compile("var l, m: TStringList;\n"
                               "begin\n"
                               "  l := TStringList.Create; m := TStringList.Create;\n"
                               "  with l, m do begin Add('a'); Add('b'); Print(Count) end;\n"
                               "  with l do Print(Count);\n"
                               "  l.Free; m.Free;\n"
                               "end."))
        << hosted.script.ErrorMessage() << " at " << hosted.script.ErrorPosition();
    // Two objects of one with statement: hidden variables 0 and 1.
    EXPECT_NE(hosted.script.FindLocal("_WithList_0"), nullptr);
    EXPECT_NE(hosted.script.FindLocal("_WithList_1"), nullptr);
    hosted.script.Execute();
    // The innermost object (m) takes the calls.
    EXPECT_EQ(hosted.output, "2\n0\n");
}

TEST(HostClassesTest, AWithOverAVariantReachesTheMembersOfWhatItHolds) {
    HostedScript hosted;
    // The compiler cannot know what class v will hold, so Add, Count and Free are looked up on the
    // object at run time. The with works on the object itself, not on a copy: v.Count after the
    // block still gives 2.
    ASSERT_TRUE(hosted.Compile("var v: Variant;\n"
                               "begin\n"
                               "  v := TStringList.Create;\n"
                               "  with v do begin Add('a'); Add('b'); Print(Count) end;\n"
                               "  Print(v.Count);\n"
                               "  v.Free;\n"
                               "end."))
        << hosted.script.ErrorMessage() << " at " << hosted.script.ErrorPosition();
    hosted.script.Execute();
    // Print is the script's own: only names the script lacks go to the object.
    EXPECT_EQ(hosted.output, "2\n2\n");
}

TEST(HostClassesTest, AWithOverAnObjectOfAnUnknownClassNamesTheClass) {
    HostedScript hosted;
    // A host object whose class the bindings do not register.
    hosted.script.AddVariable("Stranger", "TUnregistered", Variant(0));
    EXPECT_FALSE(hosted.Compile("begin with Stranger do Print(1) end."));
    EXPECT_EQ(hosted.script.ErrorMessage(), "Unknown type: 'TUnregistered'");
}

TEST(HostClassesTest, ObjectsGoWhereTheirClassOrAnAncestorIsWanted) {
    struct Case {
        const char* body;
        const char* error;  // empty: compiles
    };
    // A descendant goes where its ancestor is wanted, but not the other way round, and two
    // unrelated classes fit in neither direction. The message names the wanted type first and the
    // given one second: for l := s that is TStringList, then TStrings.
    const Case cases[] = {
        {"s := l", ""},
        {"o := l", ""},
        {"Take(l)", ""},
        {"if o = l then Print(1)", ""},
        {"l := s", "Incompatible types: 'TStringList', 'TStrings'"},
        {"c := l", "Incompatible types: 'TComponent', 'TStringList'"},
        {"l := c", "Incompatible types: 'TStringList', 'TComponent'"},
        {"Take(c)", "Incompatible types: 'TStrings', 'TComponent'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        HostedScript hosted;
        const bool compiled = hosted.Compile(std::string("var l: TStringList; s: TStrings; o: TObject; c: TComponent;\n"
                                                         "procedure Take(x: TStrings); begin end;\n"
                                                         "begin ") + c.body + " end.");
        // An empty expected text means the program has to compile, and the next check then also
        // requires that no message was left behind.
        EXPECT_EQ(compiled, *c.error == 0);
        EXPECT_EQ(hosted.script.ErrorMessage(), c.error);
    }
}

namespace {

// A module class with class information of its own, so that the script can list it under its own
// name instead of its ancestor's.
class TOrdersModule : public TDataModule {
    DECLARE_CLASS_INFO
public:
    using TDataModule::TDataModule;
};

const TClassInfo& TOrdersModule::StaticClass() {
    // A function-local static gives one object at one address for the whole run, which comparing
    // classes by address depends on. The second argument links the class to its ancestor.
    static const TClassInfo info("TOrdersModule", &TDataModule::StaticClass());
    return info;
}

}  // namespace

TEST(HostClassesTest, DataModulesAreAddedLikeFormsAndPlainComponentsAreNot) {
    HostedScript hosted;
    TOrdersModule module(nullptr);
    module.SetName("Orders");
    // Owned by the module and deleted with it. The script finds it as Orders.Table1 through this
    // ownership and its name, with no registration of its own.
    auto* list = new TComponent(&module);
    list->SetName("Table1");
    list->SetTag(12);
    TComponent plain(nullptr);
    plain.SetName("Plain");
    hosted.script.AddForm(module);
    // A component that is neither a form nor a data module is passed over without an exception;
    // the sign is that Find returns null for its name below.
    hosted.script.AddForm(plain);
    // AddForm did two things: it listed the class under its ancestor, checked here, and made the
    // object reachable by its name, which the program below uses.
    TscClassVariable* entry = hosted.script.FindClass("TOrdersModule");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->AncestorName(), "TDataModule");
    EXPECT_EQ(hosted.script.Find("Plain"), nullptr);
    ASSERT_TRUE(hosted.Compile("begin Print(Orders.Table1.Tag) end.")) << hosted.script.ErrorMessage();
    hosted.script.Execute();
    EXPECT_EQ(hosted.output, "12\n");
}

namespace {

// Same arrangement as TOrdersModule, but descending from TFrame, so that AddForm has to pick
// another ancestor.
class TToolbarFrame : public TFrame {
    DECLARE_CLASS_INFO
public:
    using TFrame::TFrame;
};

const TClassInfo& TToolbarFrame::StaticClass() {
    static const TClassInfo info("TToolbarFrame", &TFrame::StaticClass());
    return info;
}

}  // namespace

TEST(HostClassesTest, FramesAreAddedUnderTheFrameAncestor) {
    HostedScript hosted;
    TToolbarFrame frame(nullptr);
    frame.SetName("Tools");
    // Tools.Part1 in the program is resolved through this owner and the name, as in a data module.
    auto* part = new TComponent(&frame);
    part->SetName("Part1");
    part->SetTag(7);
    hosted.script.AddForm(frame);
    TscClassVariable* entry = hosted.script.FindClass("TToolbarFrame");
    ASSERT_NE(entry, nullptr);
    // The entry names TFrame as its ancestor although the frame was handed over through the same
    // AddForm call as a data module.
    EXPECT_EQ(entry->AncestorName(), "TFrame");
    ASSERT_TRUE(hosted.Compile("begin Print(Tools.Part1.Tag) end.")) << hosted.script.ErrorMessage();
    hosted.script.Execute();
    EXPECT_EQ(hosted.output, "7\n");
}

TEST(HostClassesTest, StreamsAndXMLObjectsKnowTheirClass) {
    HostedScript hosted;
    // The is operator looks at the object, not at the declared type of the variable: s is declared
    // as TStream, yet s is TMemoryStream gives True after s := m. An XML item is not a document,
    // hence the second False. The size is 0 because nothing was written.
    ASSERT_TRUE(hosted.Compile("var m: TMemoryStream; s: TStream; x: TscXMLItem; d: TscXMLDocument;\n"
                               "begin\n"
                               "  m := TMemoryStream.Create; x := TscXMLItem.Create; d := TscXMLDocument.Create;\n"
                               "  Print(m.ClassName); Print(x.ClassName); Print(d.ClassName);\n"
                               "  Print(m is TStream); Print(m is TFileStream); Print(x is TscXMLDocument);\n"
                               "  s := m; Print(s.Size); Print(s is TMemoryStream);\n"
                               "  m.Free; x.Free; d.Free;\n"
                               "end."))
        << hosted.script.ErrorMessage() << " at " << hosted.script.ErrorPosition();
    hosted.script.Execute();
    EXPECT_EQ(hosted.output, "TMemoryStream\nTscXMLItem\nTscXMLDocument\nTrue\nFalse\nFalse\n0\nTrue\n");
}

TEST(HostClassesTest, VariantMembersAreResolvedWhenFirstReached) {
    HostedScript hosted;
    // v := l copies the reference, so both names mean one list and freeing it once through l is
    // enough. The loop passes the same v.Add and v.Count twice, giving 3 and 4. After sorting, the
    // first string '1' is joined with '1,2,a,b', which prints 11,2,a,b.
    ASSERT_TRUE(hosted.Compile("var v: Variant; l: TStringList; i: Integer;\n"
                               "begin\n"
                               "  l := TStringList.Create; l.Add('a'); l.Add('b');\n"
                               "  v := l;\n"
                               "  for i := 1 to 2 do begin v.Add(IntToStr(i)); Print(v.Count) end;\n"
                               "  v.Sorted := True; Print(v.Strings[0] + v.CommaText);\n"
                               "  l.Free;\n"
                               "end."))
        << hosted.script.ErrorMessage() << " at " << hosted.script.ErrorPosition();
    hosted.script.Execute();
    EXPECT_EQ(hosted.output, "3\n4\n11,2,a,b\n");
}

TEST(HostClassesTest, VariantMemberOfNothingIsARunTimeError) {
    HostedScript hosted;
    // Compiling succeeds because a Variant may hold an object later; the missing object is noticed
    // only at run time.
    ASSERT_TRUE(hosted.Compile("var v: Variant; begin Print(v.Count) end.")) << hosted.script.ErrorMessage();
    try {
        hosted.script.Execute();
        FAIL() << "a member of a Null variant was reached";
    } catch (const Exception& error) {
        // The message names the variable from the source, so the author of a script can see which
        // designator held nothing.
        EXPECT_EQ(std::string(error.what()), "Class type required: 'v'");
    }
    // The program stays usable: the variant given an object, the same designator runs.
    TStringList list;
    list.Add("x");
    // Sets the variable of the program already compiled; Execute keeps this value instead of
    // starting again from Null. The list lives on the host's stack, so the program must not free
    // it.
    hosted.script.FindLocal("v")->SetValue(ObjectToVariant(&list));
    hosted.script.Execute();
    EXPECT_EQ(hosted.output, "1\n");
}

TEST(HostClassesTest, StreamsAndXMLItemsFromScripts) {
    HostedScript hosted;
    // After ten bytes the position is 10; seeking to -3 from the end leaves three, so a read of
    // 100 returns 3 and '789'. Position 2 with a count of 4 copies '2345'. Positions are set back
    // to 0 before loading because reading starts at the current one. The value 'v<' shows that
    // markup characters survive saving and loading. The last Write asks for 5 bytes of a
    // 2-character string and raises the range error.
    ASSERT_TRUE(hosted.Compile(
        "var m, c: TMemoryStream; s: String; n: Integer; l: TStringList; x, y: TscXMLItem; d: TscXMLDocument;\n"
        "begin\n"
        "  m := TMemoryStream.Create; c := TMemoryStream.Create; l := TStringList.Create;\n"
        "  try\n"
        "    m.Write('0123456789', 10); Print(m.Position); Print(m.Size);\n"
        "    m.Seek(-3, soFromEnd); n := m.Read(s, 100); Print(IntToStr(n) + ' ' + s);\n"
        "    m.Position := 2; Print(c.CopyFrom(m, 4)); c.Position := 0; l.LoadFromStream(c); Print(l.Text);\n"
        "    l.AddObject('obj', m); Print(l.IndexOfObject(m)); Print(l.Objects[l.Count - 1] = m);\n"
        "    d := TscXMLDocument.Create;\n"
        "    x := d.Root; x.Name := 'top'; y := x.Add; y.Name := 'child'; y.Prop['k'] := 'v<';\n"
        "    Print(x.Count); Print(x.Find('child')); Print(x[0].Prop['k']); Print(y.Parent.Name);\n"
        "    m.Clear; d.SaveToStream(m); m.Position := 0;\n"
        "    d.Root.Clear; Print(d.Root.Count); d.LoadFromStream(m); Print(d.Root.FindItem('child').Prop['k']);\n"
        "    m.Write('ab', 5);\n"
        "  except\n"
        "    Print(ExceptionClassName);\n"
        "  end;\n"
        "  d.Free; l.Free; c.Free; m.Free;\n"
        "end."))
        << hosted.script.ErrorMessage() << " at " << hosted.script.ErrorPosition();
    hosted.script.Execute();
    EXPECT_EQ(hosted.output, "10\n10\n3 789\n4\n2345\r\n\n1\nTrue\n1\n0\nv<\ntop\n0\nv<\nEScriptRangeError\n");
}

// One call takes room for what the stream holds, not for the count it is
// given: run with little address space to spare, a read of two thousand
// million bytes from three gives the three, and a write that would stretch
// a memory stream to that size is refused.
TEST(HostClassesTest, AStreamCallTakesNoRoomBeyondTheStreamsBytes) {
    if (kAddressSanitized) GTEST_SKIP() << "the sanitizer reserves more address space than the limit leaves";
    // The threadsafe style starts the test binary anew for the child instead of only forking the
    // running process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // 256 MB is far below the 2000000000 bytes asked for, so room taken for the full count could
    // not be had.
    constexpr std::int64_t kSpareAddressSpace = 256 * 1024 * 1024;
    // Runs in a child process, so the lowered limit ends with it and does not affect later tests.
    EXPECT_EXIT(RunScriptAndExit([] {
                    std::ifstream statm("/proc/self/statm");
                    long long pages = 0;
                    // The first number in statm is the total size of the process in pages;
                    // multiplied by the page size, it gives the address space already in use.
                    statm >> pages;
                    rlimit limit{};
                    ::getrlimit(RLIMIT_AS, &limit);
                    // Only the soft limit changes; the hard one stays as getrlimit filled it in.
                    // The limit is counted from present use, so the spare room is the same however
                    // large the test binary is.
                    limit.rlim_cur = rlim_t(pages * ::sysconf(_SC_PAGESIZE) + kSpareAddressSpace);
                    // The returned text does not match the expected pattern, so a limit that could
                    // not be set fails the test instead of passing unnoticed.
                    if (::setrlimit(RLIMIT_AS, &limit) != 0) return std::string("no limit");
                    HostedScript hosted;
                    // The refused write leaves the size at 3. Each round of the loop then doubles
                    // m, so after 24 rounds it holds 3 * 2^24 = 50331648 bytes. Round 25 would
                    // need 100663296, more than 64 MB (67108864), and is refused with the size
                    // unchanged. The upper bound of 40 is therefore never reached.
                    if (!hosted.Compile("var m, t: TMemoryStream; s: String; i: Integer;\n"
                                        "begin\n"
                                        "  m := TMemoryStream.Create; m.Write('abc', 3); m.Position := 0;\n"
                                        "  Print(IntToStr(m.Read(s, 2000000000)) + ' ' + s);\n"
                                        "  m.Position := 2000000000;\n"
                                        "  try m.Write('a', 1) except Print(ExceptionMessage) end;\n"
                                        "  Print(m.Size);\n"
                                        // A stream appended with its own copy doubles at each round.
                                        "  t := TMemoryStream.Create;\n"
                                        "  try for i := 1 to 40 do begin\n"
                                        "    t.Position := 0; t.CopyFrom(m, 0); m.Position := m.Size; m.CopyFrom(t, 0);\n"
                                        "  end except Print(ExceptionMessage) end;\n"
                                        "  Print(m.Size);\n"
                                        "  try m.CopyFrom(t, -2) except Print(ExceptionMessage) end;\n"
                                        "  m.Free; t.Free;\n"
                                        "end."))
                        return hosted.script.ErrorMessage();
                    hosted.script.Execute();
                    return hosted.output;
                }),
                ::testing::ExitedWithCode(0),
                "ran: 3 abc\nWrite: поток в памяти вырос бы до 2000000001 байт, больше 64 МБ\n3\n"
                "CopyFrom: поток в памяти вырос бы до 100663296 байт, больше 64 МБ\n50331648\n"
                "CopyFrom: число байт -2 меньше нуля\n$");
}

TEST(HostClassesTest, ListsHoldObjectReferences) {
    HostedScript hosted;
    // Insert(0, b) moves a from index 0 to 1. After l[0] := a the list holds a twice; Remove takes
    // out the first, returns its index 0 and leaves one. The list does not own its elements, so a
    // and b are freed separately after it. An element needs a cast before its own members can be
    // used.
    ASSERT_TRUE(hosted.Compile(
        "var l: TList; a, b: TStringList;\n"
        "begin\n"
        "  l := TList.Create; a := TStringList.Create; b := TStringList.Create; a.Add('in a');\n"
        "  Print(l.Add(a)); l.Insert(0, b); Print(l.Count); Print(l.IndexOf(a)); Print(TStringList(l[1]).Text);\n"
        "  l[0] := a; Print(l.Remove(a)); Print(l.Count); Print(l.ClassName);\n"
        "  try l.Delete(5) except Print(ExceptionClassName) end;\n"
        "  l.Free; a.Free; b.Free;\n"
        "end."))
        << hosted.script.ErrorMessage() << " at " << hosted.script.ErrorPosition();
    hosted.script.Execute();
    EXPECT_EQ(hosted.output, "0\n2\n1\nin a\r\n\n0\n1\nTList\nEListError\n");
}

TEST(HostClassesTest, PersistentObjectsAssignEachOther) {
    HostedScript hosted;
    // Assign replaces the contents, so 'old' is gone. Assigning a list to itself must keep its
    // strings, which clearing the target before copying would lose. Assigning nil raises an error
    // the script can catch.
    ASSERT_TRUE(hosted.Compile("var a, b: TStringList; m: TMemoryStream;\n"
                               "begin\n"
                               "  a := TStringList.Create; b := TStringList.Create; m := TMemoryStream.Create;\n"
                               "  a.Add('one'); a.Add('two'); b.Add('old');\n"
                               "  b.Assign(a); Print(b.CommaText);\n"
                               "  b.Assign(b); Print(b.CommaText);\n"
                               "  try b.Assign(nil) except Print(ExceptionClassName) end;\n"
                               "  m.Free; b.Free; a.Free;\n"
                               "end."))
        << hosted.script.ErrorMessage() << " at " << hosted.script.ErrorPosition();
    hosted.script.Execute();
    EXPECT_EQ(hosted.output, "one,two\none,two\nEConvertError\n");
}

// A whole class is made by its plain construction whatever ancestor gave it
// its constructor; an abstract one is refused in Russian, nothing made.
TEST(HostClassesTest, ScriptsMakeObjectsOfWholeClassesOnly) {
    struct Case {
        const char* className;
        const char* printed;
    };
    const Case cases[] = {
        {"TStringList", "TStringList"},
        {"TMemoryStream", "TMemoryStream"},
        {"TObject", "TObject"},
        {"TPersistent", "TPersistent"},
        {"TPicture", "TPicture"},
        {"TStrings", "Объект класса «TStrings» нельзя создать"},
        {"TStream", "Объект класса «TStream» нельзя создать"},
    };
    // The abstract classes pass the compiler as well; their refusal is an exception at run time,
    // caught by the script. Either way a program prints one line, so one expected text per case is
    // enough.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.className);
        const std::string type = test.className;
        EXPECT_EQ(RunHostedProgram("var o: " + type + ";\n"
                                   "begin\n"
                                   "  try o := " + type + ".Create; Print(o.ClassName); o.Free\n"
                                   "  except Print(ExceptionMessage) end\n"
                                   "end."),
                  std::string(test.printed) + "\n");
    }
}

// A published set property is of its set's type, so the set's constants
// (and sums of them) go into it as they go into a variable of the set.
TEST(HostClassesTest, PublishedSetsTakeTheConstantsOfTheirSet) {
    struct Case {
        const char* program;
        const char* printed;
    };
    // A set prints as a number with one bit per element: fsBold (1) and fsItalic (2) give 3,
    // akRight (4) and akBottom (8) give 12, ofReadOnly (1) and ofHideReadOnly (4) give 5. The
    // second case mixes a constant with a variable of the set type. The first is a plain number
    // property for comparison.
    const Case cases[] = {
        {"var f: TFont; begin f := TFont.Create; f.Size := 12; Print(f.Size); f.Free end.", "12\n"},
        {"var f: TFont; s: TFontStyles; begin f := TFont.Create; s := fsItalic; f.Style := fsBold + s; Print(f.Style); f.Free end.",
         "3\n"},
        {"var b: TButton; begin b := TButton.Create(nil); b.Anchors := akRight + akBottom; Print(b.Anchors); b.Free end.",
         "12\n"},
        {"var d: TOpenDialog; begin d := TOpenDialog.Create(nil); d.Options := ofReadOnly + ofHideReadOnly; Print(d.Options); d.Free end.",
         "5\n"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.program);
        EXPECT_EQ(RunHostedProgram(test.program), test.printed);
    }
}

namespace {

// A class publishing a character property, as a control's accelerator would be.
class TProbeLetter : public TPersistent {
    DECLARE_CLASS_INFO
public:
    // None of the cases below writes 'A', so an assignment that did not arrive would show.
    char32_t Letter = U'A';
};

const TClassInfo& TProbeLetter::StaticClass() {
    // The same member pointer is given for reading and for writing, so scripts work on the field
    // directly, without accessor functions.
    static const TClassInfo info = TPublished<TProbeLetter>("TProbeLetter", TPersistent::StaticClass())
                                       .Char("Letter", &TProbeLetter::Letter, &TProbeLetter::Letter)
                                       .Build();
    return info;
}

}  // namespace

// A published character is a whole character of the text, also past ASCII.
TEST(HostClassesTest, PublishedCharacterPropertiesAreWholeCharacters) {
    struct Case {
        const char* written;
        char32_t stored;
        const char* printed;
    };
    // The printed 1 is the length in characters, although the letters past ASCII take two and
    // three bytes in UTF-8. Of a longer string such as '€uro' only the first character is stored.
    const Case cases[] = {{"Z", U'Z', "Z\n1\n"}, {"Ж", U'Ж', "Ж\n1\n"}, {"€uro", U'€', "€\n1\n"}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.written);
        HostedScript hosted;
        TProbeLetter probe;
        // The class has to be known before the object, so that Probe.Letter can be resolved at
        // compile time.
        hosted.script.AddClass(TProbeLetter::StaticClass(), "TPersistent");
        hosted.script.AddObject("Probe", &probe);
        ASSERT_TRUE(hosted.Compile(std::string("begin Probe.Letter := '") + test.written +
                                   "'; Print(Probe.Letter); Print(Length(Probe.Letter)) end."))
            << hosted.script.ErrorMessage();
        hosted.script.Execute();
        // Checks the host's field itself; the printed text alone would only prove that reading
        // returns what was written.
        EXPECT_EQ(probe.Letter, test.stored);
        EXPECT_EQ(hosted.output, test.printed);
    }
}

// A property may be served by handlers that are also handed the member, so
// one handler can serve properties it tells apart by the member alone.
TEST(HostClassesTest, PropertyHandlersThatReceiveTheMember) {
    HostedScript hosted;
    // Declared after hosted and so destroyed first. The handlers hold a reference to it and must
    // not run once the test body is left.
    std::string log;
    // The properties are added to TStrings, and the program reaches them through a TStringList.
    TscClassVariable* strings = hosted.script.FindClass("TStrings");
    ASSERT_NE(strings, nullptr);
    // Both kinds side by side: the first pair wins where both are given.
    TscPropertyHelper& plain = strings->AddProperty(
        "Plain", "String", [](TObject*, const TClassInfo*, const std::string& name) { return Variant(name); },
        [&log](TObject*, const TClassInfo*, const std::string& name, const Variant& value) {
            log += name + "=" + value.AsString() + ";";
        });
    // If this handler were preferred to the plain one, the program would print 'never'.
    plain.OnGetWithMember = [](TObject*, const TClassInfo*, const std::string&, TscPropertyHelper&) { return Variant("never"); };
    TscPropertyHelper& tagged = strings->AddProperty("Tagged", "String", nullptr);
    // Tagged was added without handlers, so it is marked writable by hand, because the program
    // assigns to it.
    tagged.IsReadOnly = false;
    tagged.OnGetWithMember = [](TObject* instance, const TClassInfo* classRef, const std::string& name,
                                TscPropertyHelper& member) {
        // The cast holds because the property is registered on TStrings, so the instance is one of
        // its kind. classRef is that registering class too, which is why TStrings is printed for a
        // TStringList.
        return Variant(name + " " + classRef->Name() + " " + member.TypeName + " " +
                       std::to_string(static_cast<TStrings*>(instance)->Count()));
    };
    tagged.OnSetWithMember = [&log](TObject*, const TClassInfo*, const std::string& name, const Variant& value,
                                    TscPropertyHelper& member) { log += name + ":" + member.Name() + "=" + value.AsString() + ";"; };
    ASSERT_TRUE(hosted.Compile("var l: TStringList;\n"
                               "begin\n"
                               "  l := TStringList.Create; l.Add('a');\n"
                               "  Print(l.Plain); Print(l.Tagged); l.Plain := 'p'; l.Tagged := 't';\n"
                               "  l.Free\n"
                               "end."))
        << hosted.script.ErrorMessage();
    hosted.script.Execute();
    EXPECT_EQ(hosted.output, "PLAIN\nTAGGED TStrings String 1\n");
    // The name argument arrives in upper case, while the member keeps the spelling it was declared
    // with. A handler comparing names has to allow for this.
    EXPECT_EQ(log, "PLAIN=p;TAGGED:Tagged=t;");
}

// Arrays of more than three dimensions keep their elements: a declared one
// is read and written whole, and a Variant holding one indexed with fewer
// indexes than it has is a script error, never a Null read or a lost write.
TEST(HostClassesTest, ArraysPastThreeDimensionsKeepTheirElements) {
    struct Case {
        const char* program;
        const char* printed;
    };
    // In the second case the two elements differ only in their first index. Were that index
    // dropped, the second write would replace the first and 66 would be printed instead of 56. The
    // third case tries one index on four dimensions, once reading and once writing, so the same
    // message is expected twice.
    const Case cases[] = {
        {"var a: array[0..1, 0..2] of Integer; begin a[1, 2] := 5; Print(a[1, 2]) end.", "5\n"},
        {"var a: array[0..1, 0..1, 0..1, 0..2] of Integer; begin a[1, 1, 1, 2] := 5; a[0, 1, 1, 2] := 6;\n"
         "  Print(a[1, 1, 1, 2] * 10 + a[0, 1, 1, 2]) end.",
         "56\n"},
        {"var v: Variant; begin v := VarArrayCreate([0, 1, 0, 1, 0, 1, 0, 1], 12);\n"
         "  try Print(VarType(v[1])) except Print(ExceptionMessage) end;\n"
         "  try v[1] := 2 except Print(ExceptionMessage) end end.",
         "Массиву из 4 измерений нужно столько же индексов\nМассиву из 4 измерений нужно столько же индексов\n"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.program);
        EXPECT_EQ(RunHostedProgram(test.program), test.printed);
    }
}
