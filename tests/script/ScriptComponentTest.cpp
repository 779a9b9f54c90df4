/*
 * Uses a TscScript directly as a table of named entries, with no source compiled. Entries go in
 * through Add or the typed registration calls and are found again by name, by index or through a
 * parent script. Because the table takes over each entry, the tests keep plain pointers to compare
 * identity afterwards. Most expected listings follow from one order: sorted by name without regard
 * to case, the newest of equal names first. The remaining tests cover calling a routine by name,
 * run-line notices along the parent chain and the order of the binding modules.
 */
#include "ProgramParts.h"

#include "script/bindings/RTTIModule.h"
#include "script/core/ScriptErrors.h"

using namespace program_parts;

TEST(ScriptComponentTest, NewestEntryOfANameHidesTheOlderUntilRemoved) {
    TscScript script(nullptr);
    auto older = std::make_unique<TscVariable>("Speed", "", fvtInt);
    auto newer = std::make_unique<TscVariable>("SPEED", "", fvtInt);
    // Plain pointers are taken before the moves below empty the unique_ptrs; they are what the
    // lookups are compared with.
    TscVariable* olderEntry = older.get();
    TscVariable* newerEntry = newer.get();
    script.Add("Speed", std::move(older));
    script.Add("Alpha", std::make_unique<TscVariable>("Alpha", "", fvtInt));
    script.Add("SPEED", std::move(newer));
    script.Add("Zeta", std::make_unique<TscVariable>("Zeta", "", fvtInt));
    EXPECT_EQ(script.Find("speed"), newerEntry);
    EXPECT_EQ(script.FindLocal("sPeEd"), newerEntry);
    // Remove hands ownership back, so the entry outlives its place in the table and its address
    // can still be compared.
    std::unique_ptr<TObject> taken = script.Remove(newerEntry);
    EXPECT_EQ(taken.get(), newerEntry);
    EXPECT_EQ(script.Find("Speed"), olderEntry);
    // Four entries went in and one came out: Alpha, the older Speed and Zeta remain.
    EXPECT_EQ(script.Count(), 3);
    for (int i = 1; i < script.Count(); ++i) EXPECT_LE(script.ItemName(i - 1), script.ItemName(i)) << "kept sorted";
    EXPECT_EQ(script.Find("Missing"), nullptr);
}

TEST(ScriptComponentTest, AnEntryTakenFromBetweenItsNamesakesLeavesTheOthersInOrder) {
    TscScript script(nullptr);
    // entries[0] is the oldest Speed and entries[2] the newest. The loop variable is a reference
    // to a pointer, so assigning it fills the array.
    TscVariable* entries[3];
    for (TscVariable*& entry : entries) {
        auto variable = std::make_unique<TscVariable>("Speed", "", fvtInt);
        entry = variable.get();
        script.Add("Speed", std::move(variable));
    }
    script.Add("Alpha", std::make_unique<TscVariable>("Alpha", "", fvtInt));
    // Alpha sorts to index 0, so the three Speed entries take 1 to 3: entries[2], entries[1],
    // entries[0].
    EXPECT_EQ(script.Items(1), entries[2]) << "the newest of a name listed first";
    EXPECT_EQ(script.Items(3), entries[0]);
    // The entry is hidden from Find on both sides of its removal; what must survive is the order
    // of its two neighbours, checked by taking the newest away next.
    std::unique_ptr<TObject> middle = script.Remove(entries[1]);
    EXPECT_EQ(script.Find("SPEED"), entries[2]);
    std::unique_ptr<TObject> newest = script.Remove(entries[2]);
    EXPECT_EQ(script.Find("speed"), entries[0]) << "the oldest found again, past the one taken before";
    EXPECT_EQ(script.ItemName(0), "Alpha");
    EXPECT_EQ(script.Items(1), entries[0]);
}

namespace {

// An entry that writes its label down when it is freed.
class LabelledEntry : public TscVariable {
public:
    // The list is held by reference and written to by the destructor, so it has to be declared
    // before the script whose table frees the entries.
    LabelledEntry(const std::string& name, std::string label, std::vector<std::string>& freed)
        : TscVariable(name, "", fvtInt), label_(std::move(label)), freed_(freed) {}
    ~LabelledEntry() override { freed_.push_back(label_); }
    const std::string& Label() const { return label_; }

private:
    std::string label_;
    std::vector<std::string>& freed_;
};

// Entries first, first + 1...: entry i is named "A", "B" or "C" in turn and
// labelled with its name and i.
std::vector<TObject*> AddLabelled(TscScript& script, int first, int count, std::vector<std::string>& freed) {
    // These pointers do not own anything: each is good for access only until its entry is freed.
    std::vector<TObject*> entries;
    for (int i = first; i < first + count; ++i) {
        // The index modulo 3 picks the letter: i = 4 gives "ABC"[1], so the entry is named "B" and
        // labelled "B4".
        const std::string name(1, "ABC"[i % 3]);
        auto entry = std::make_unique<LabelledEntry>(name, name + std::to_string(i), freed);
        entries.push_back(entry.get());
        script.Add(name, std::move(entry));
    }
    return entries;
}

// The labels in the order of access by index.
std::vector<std::string> Listing(const TscScript& script) {
    std::vector<std::string> labels;
    // The cast to a reference throws std::bad_cast on an entry of another class, so this works
    // only on scripts filled by AddLabelled alone.
    for (int i = 0; i < script.Count(); ++i) labels.push_back(dynamic_cast<LabelledEntry&>(*script.Items(i)).Label());
    return labels;
}

}  // namespace

TEST(ScriptComponentTest, EntriesLeftAfterMostAreTakenOutAreFoundAndListedAsBefore) {
    std::vector<std::string> freed;
    TscScript script(nullptr);
    // Gives A0 A3 A6 A9, B1 B4 B7 B10 and C2 C5 C8 C11, four of each name.
    const std::vector<TObject*> entries = AddLabelled(script, 0, 12, freed);
    // From between namesakes and from the end, more than stay.
    for (int i : {11, 1, 4, 7, 0, 5, 8}) EXPECT_NE(script.Remove(entries[i]), nullptr);
    EXPECT_EQ(script.Count(), 5);
    // Entries 2, 3, 6, 9 and 10 are left. Sorted by name with the newest first, they read A9, A6,
    // A3, B10, C2.
    EXPECT_EQ(Listing(script), (std::vector<std::string>{"A9", "A6", "A3", "B10", "C2"}));
    EXPECT_EQ(script.Remove(entries[4]), nullptr) << "taken out already";
    EXPECT_EQ(script.Find("b"), entries[10]);
    std::unique_ptr<TObject> taken = script.Remove(entries[9]);
    EXPECT_EQ(script.Find("a"), entries[6]) << "the newest left of the name";
    // Assigning to taken frees A9, which it held until now; A3 is then the last A in the table.
    taken = script.Remove(entries[6]);
    EXPECT_EQ(script.Find("a"), entries[3]);
    // Index 12 is again an "A", labelled A12. It goes in after many removals and must still rank
    // as newer than A3.
    const std::vector<TObject*> added = AddLabelled(script, 12, 1, freed);
    EXPECT_EQ(script.Find("a"), added[0]);
    taken = script.Remove(entries[3]);
    EXPECT_EQ(script.Find("a"), added[0]) << "the one hidden taken from under the newest";
    taken = script.Remove(added[0]);
    EXPECT_EQ(script.Find("a"), nullptr);
    // With every A gone, the listing shows that adding and removing them left the other names
    // alone.
    EXPECT_EQ(Listing(script), (std::vector<std::string>{"B10", "C2"}));
}

TEST(ScriptComponentTest, ClearingByOwnerFreesFromTheLastNameAndTheTableNewestFirst) {
    std::vector<std::string> freed;
    // Only the address of this int matters: it gives a marker that no other owner shares.
    int reportObject = 0;
    const auto report = reinterpret_cast<TscOwnerMarker>(&reportObject);
    {
        // The inner scope ends the script while freed is still alive, so the destructor's own
        // order can be checked after it.
        TscScript script(nullptr);
        for (int i = 0; i < 9; ++i) {
            // Every third entry is the report's; the table still holds all of them.
            script.OwnerMarker = i % 3 == 1 ? kNoOwner : report;
            AddLabelled(script, i, 1, freed);
        }
        // The table reads A6 A3 A0 B7 B4 B1 C8 C5 C2. Walking it from the end and passing over the
        // B entries frees C2 C5 C8, then A0 A3 A6.
        script.ClearItems(report);
        // From the last entry of the table sorted by name (of a name the newest first) to the first.
        EXPECT_EQ(freed, (std::vector<std::string>{"C2", "C5", "C8", "A0", "A3", "A6"}));
        EXPECT_EQ(Listing(script), (std::vector<std::string>{"B7", "B4", "B1"}));
        EXPECT_EQ(script.Find("b"), script.Items(0));
        // Drops the labels written by ClearItems, so that the last check sees just what the
        // script's destructor frees.
        freed.clear();
    }
    // Within one name this is the reverse of ClearItems, which freed A0 before A3 and A6.
    EXPECT_EQ(freed, (std::vector<std::string>{"B7", "B4", "B1"})) << "the table frees its entries newest first";
}

TEST(ScriptComponentTest, NamesMatchWithoutRegardToCaseInCyrillicToo) {
    TscScript script(nullptr);
    script.AddVariable("Высота", "Integer", Variant(5));
    // An assertion rather than an expectation, because the next line dereferences what a lookup
    // finds. Matching by ASCII case alone would fail here.
    ASSERT_NE(script.Find("ВЫСОТА"), nullptr);
    EXPECT_EQ(script.Find("высота")->GetValue().AsInteger(), 5);
}

TEST(ScriptComponentTest, RegistrationRefusesNamesThatAParentHolds) {
    TscScript parent(nullptr);
    // The type has to be known before the variable is added: its code is what turns the text "3"
    // into the integer 3.
    parent.AddType("Integer", fvtInt);
    parent.AddVariable("Count", "Integer", Variant("3"));
    TscScript child(nullptr);
    // Parent is set to a plain address, so the parent is declared first and destroyed last.
    child.Parent = &parent;
    // Neither call throws or adds anything, since the name is found up the chain. A stored 9 would
    // hide the parent's 3 in the lookups below.
    child.AddVariable("Count", "Integer", Variant(9));
    child.AddConst("Count", "Integer", Variant(9));
    EXPECT_EQ(child.Count(), 0);
    EXPECT_EQ(child.Find("Count")->GetValue().VarType(), varInteger) << "converted by the declared type";
    EXPECT_EQ(child.Find("Count")->GetValue().AsInteger(), 3);

    // The child registers no types itself: Integer is resolved through the parent, and the text
    // "12" is converted by it.
    child.AddConst("Limit", "Integer", Variant("12"));
    TscCustomVariable* limit = child.FindLocal("Limit");
    ASSERT_NE(limit, nullptr);
    EXPECT_TRUE(limit->IsReadOnly);
    EXPECT_EQ(limit->GetValue().AsInteger(), 12);
    EXPECT_EQ(child.TypeCodeOf("Integer"), fvtInt);
    // An unknown type name is no error: it is taken for a class.
    EXPECT_EQ(child.TypeCodeOf("TUnknown"), fvtClass);
}

TEST(ScriptComponentTest, EnumerationsAndSets) {
    TscScript script(nullptr);
    // A set member's value is one bit by position, so fsStrikeout, at position 3, is 1 << 3 = 8. A
    // plain enumeration counts from 0, so dupError is 2. The uneven spaces must not get into the
    // names.
    script.AddEnumSet("TFontStyles", "fsBold, fsItalic,fsUnderline ,  fsStrikeout");
    script.AddEnum("TDuplicates", "dupIgnore, dupAccept, dupError");
    struct Case {
        const char* name;
        int value;
        const char* typeName;
    };
    const Case cases[] = {{"fsBold", 1, "TFontStyles"},      {"fsItalic", 2, "TFontStyles"}, {"fsUnderline", 4, "TFontStyles"},
                          {"fsStrikeout", 8, "TFontStyles"}, {"dupIgnore", 0, "TDuplicates"}, {"dupError", 2, "TDuplicates"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TscCustomVariable* entry = script.Find(c.name);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->Type, fvtEnum);
        EXPECT_EQ(entry->TypeName, c.typeName);
        EXPECT_TRUE(entry->IsReadOnly);
        EXPECT_EQ(entry->GetValue().AsInteger(), c.value);
    }
    ASSERT_NE(script.Find("TFontStyles"), nullptr);
    EXPECT_EQ(script.Find("TFontStyles")->Type, fvtEnum);

    std::string many;
    // The lists built here end with a comma, which must not cause an error.
    for (int i = 0; i < 40; ++i) many += "m" + std::to_string(i) + ",";
    script.AddEnumSet("TMany", many);
    // Bit 35 does not fit 32 bits, hence the 64-bit read and the 64-bit operand of the shift.
    EXPECT_EQ(script.Find("m35")->GetValue().AsInt64(), std::int64_t{1} << 35) << "no name is dropped";
    std::string tooMany;
    // The last name, t63, would need 2^63, one more than the largest signed 64-bit value.
    for (int i = 0; i < 64; ++i) tooMany += "t" + std::to_string(i) + ",";
    EXPECT_THROW(script.AddEnumSet("TTooMany", tooMany), EScriptError);
    // A refused list leaves nothing behind, neither its first name nor the type itself.
    EXPECT_EQ(script.Find("t0"), nullptr);
    EXPECT_EQ(script.Find("TTooMany"), nullptr);
}

TEST(ScriptComponentTest, ClearingByOwnerMarker) {
    TscScript script(nullptr);
    int reportObject = 0;
    const auto report = reinterpret_cast<TscOwnerMarker>(&reportObject);
    script.OwnerMarker = kRTTIOwner;
    script.RTTIAttached = true;
    script.AddVariable("HostConst", "Variant", Variant(1));
    script.OwnerMarker = report;
    script.AddVariable("ReportVar", "Variant", Variant(2));
    script.OwnerMarker = kNoOwner;
    script.AddVariable("Plain", "Variant", Variant(3));
    // The error text is planted by hand to tell the two ways of clearing apart: ClearItems leaves
    // it, Clear empties it.
    script.CompileTarget().ErrorMessage = "old error";

    script.ClearItems(report);
    EXPECT_EQ(script.Find("ReportVar"), nullptr);
    EXPECT_NE(script.Find("Plain"), nullptr);
    EXPECT_EQ(script.ErrorMessage(), "old error");

    script.Clear();
    EXPECT_EQ(script.Find("Plain"), nullptr);
    EXPECT_NE(script.Find("HostConst"), nullptr) << "the binding modules' entries stay";
    EXPECT_EQ(script.ErrorMessage(), "");

    // Entries under kRTTIOwner go only here in this test; ClearItems for the report and Clear both
    // passed them by.
    script.DetachRTTI();
    EXPECT_EQ(script.Find("HostConst"), nullptr);
    EXPECT_EQ(script.Count(), 0);
}

TEST(ScriptComponentTest, CallFunctionPassesAndReturnsParameters) {
    TscScript script(nullptr);
    // function Sum(a, b: Integer): Integer; begin Result := a + b; b := 0 end
    TscProcVariable& sum = DeclareProc(script, "Sum", true, fvtInt, {{"a", fvtInt}, {"b", fvtInt}}, "Integer");
    // Statements of the routine's body are built against its local program, not the outer script.
    TscScript& local = sum.LocalProgram();
    local.RootStatement().AddStatement(
        Assign(local, *sum.RefItem, Expr(local, {V(*sum.GetParam(0)), Op("+"), V(*sum.GetParam(1))})));
    // Comes after the sum, so Result still sees the b passed in, while b itself ends as 0.
    local.RootStatement().AddStatement(Assign(local, *sum.GetParam(1), Expr(local, C(0))));

    EXPECT_EQ(script.CallFunction("sum", VarArrayOf({Variant(2), Variant(3)})).AsInteger(), 5);
    // The first call left a = 2 and b = 0. With b set to 4 and no array to load, the next call
    // gives 2 + 4 = 6, and the 7 is not used.
    sum.GetParam(1)->SetValue(Variant(4));
    EXPECT_EQ(script.CallFunction("Sum", Variant(7)).AsInteger(), 6) << "a non-array runs with the parameters as they were";

    Variant params = VarArrayOf({Variant(1), Variant(8)});
    EXPECT_EQ(script.CallFunctionVar("Sum", params).AsInteger(), 9);
    // CallFunctionVar writes the parameters back into the array: a is unchanged at 1, and b comes
    // back as the body's final 0.
    EXPECT_EQ(params.GetElement({0}).AsInteger(), 1);
    EXPECT_EQ(params.GetElement({1}).AsInteger(), 0) << "every parameter's final value comes back";

    TscScript child(nullptr);
    child.Parent = &script;
    // Calling does not climb to the parent as Find does, and a routine not found gives Null rather
    // than an error.
    EXPECT_TRUE(child.CallFunction("Sum", VarArrayOf({Variant(1), Variant(1)})).IsNull()) << "only the script's own routines";
}

// Statements skip the walk up the parent chain while no script has a
// handler: the process counts the handlers set, through every way a
// handler comes and goes.
TEST(ScriptComponentTest, RunLineNoticesReachAHandlerWhileOthersComeAndGo) {
    const auto quiet = [](TscScript&, const std::string&, const std::string&) {};
    TscScript watched(nullptr);
    int heard = 0;
    const auto count = [&](TscScript&, const std::string&, const std::string&) { ++heard; };
    watched.OnRunLine = count;
    {
        TscScript other(nullptr);
        // The count for this script goes 1, 1, 0, 0, 1 over the five assignments, and its
        // destructor has to take the last one off. Counting assignments instead of changes would
        // drift.
        other.OnRunLine = quiet;
        other.OnRunLine = quiet;
        other.OnRunLine = nullptr;
        other.OnRunLine = nullptr;
        other.OnRunLine = quiet;
        watched.NotifyLine("", "1:1");
    }
    // Had the count dropped to zero too early, this notice would be skipped although watched still
    // has its handler.
    watched.NotifyLine("", "2:1");
    EXPECT_EQ(heard, 2) << "replacing, clearing twice and freeing another script's handler leave this one";
    watched.OnRunLine = nullptr;
    watched.NotifyLine("", "3:1");
    watched.OnRunLine = count;
    watched.NotifyLine("", "4:1");
    EXPECT_EQ(heard, 3);
    // Four notices were sent, but the one at 3:1 came while no handler was set and is not counted.
    EXPECT_EQ(watched.LineNotices, 3u);
}

TEST(ScriptComponentTest, RunLineNoticesGoToTheNearestHandlerAndLinesAreMarked) {
    TscScript parent(nullptr);
    TscScript child(nullptr);
    child.Parent = &parent;
    std::vector<std::string> heard;
    parent.OnRunLine = [&](TscScript& sender, const std::string& unit, const std::string& position) {
        // The sender is the script whose line is run, not the one holding the handler, so the
        // child is named although the parent hears it.
        heard.push_back((&sender == &child ? "child " : "parent ") + unit + "@" + position);
    };
    child.NotifyLine("Unit1", "12:3");
    parent.NotifyLine("", "1:1");
    EXPECT_EQ(heard, (std::vector<std::string>{"child Unit1@12:3", "parent @1:1"}));

    // Just the part before the colon is kept, in a set for each unit: 12:3 and 12:9 give a single
    // "12". A position without a colon, as "7" below, is kept as an empty text.
    child.MarkLine("", "12:3");
    child.MarkLine("", "12:9");
    child.MarkLine("", "4:1");
    child.MarkLine("Unit1", "7");
    EXPECT_EQ(child.UnitLines().at(""), (std::set<std::string>{"12", "4"}));
    EXPECT_EQ(child.UnitLines().at("Unit1"), (std::set<std::string>{""}));
}

TEST(ScriptComponentTest, ADeclarationOfANameHeldAlreadyLeavesItAndNeverReadsItsValue) {
    TscScript script(nullptr);
    script.AddType("Integer", fvtInt);
    script.AddVariable("Count", "Integer", Variant(3));
    // The second value would not convert to the declared type: read, it would throw.
    EXPECT_NO_THROW(script.AddVariable("COUNT", "Integer", Variant("три")));
    // The same value under a free name is read and does throw, which proves that the line above
    // passed because the value was left unread. The failed declaration adds no entry.
    EXPECT_THROW(script.AddVariable("Other", "Integer", Variant("три")), Exception);
    EXPECT_EQ(script.FindLocal("Count")->GetValue().AsInteger(), 3);
    EXPECT_EQ(script.FindLocal("Other"), nullptr);
}

// Each script gets the modules in the order their units come up, which
// decides whose default property a later module's class takes over.
TEST(ScriptComponentTest, BindingModulesComeInTheirUnitsOrder) {
    std::vector<std::string> names;
    for (const TscRTTIModuleClass& module : RTTIModules()) names.push_back(module.name);
    // Compared as a whole, so a module added, dropped or moved fails here as well.
    const std::vector<std::string> expected{"TscSysFunctions",
                                            "IniFilesBinding::TFunctions",
                                            "ClassesBinding::TFunctions",
                                            "DialogsBinding::TFunctions",
                                            "GraphicsBinding::TFunctions",
                                            "FormsBinding::TFunctions"};
    EXPECT_EQ(names, expected);
}
