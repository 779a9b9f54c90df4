/*
 * Checks how report variables are stored, found and converted, each test on lists of its own.
 * Lookup ignores case and takes the first match; writing by name reuses an item that matches,
 * while Add appends without looking. TrpArray applies the same access to keys of any kind by
 * comparing their text.
 */
#include "report/variables/Variables.h"
#include "ui/variant/Variant.h"

#include <gtest/gtest.h>

namespace {

TEST(VariablesTest, MissingNameReadsNullAndAddsNothing) {
    TrpVariables vars;
    EXPECT_TRUE(IsNull(vars.Variables("Total")));
    EXPECT_EQ(vars.Count(), 0);
    EXPECT_EQ(vars.IndexOf("Total"), -1);
}

TEST(VariablesTest, NamesMatchWithoutRegardToCaseAndKeepFirstOrder) {
    TrpVariables vars;
    vars.SetVariables("Total", std::int64_t{5});
    // A Cyrillic name shows that case is folded beyond ASCII.
    vars.SetVariables("Высота", 2.5);
    EXPECT_EQ(vars.Variables("TOTAL"), TrpValue(std::int64_t{5}));
    EXPECT_EQ(vars.Variables("ВЫСОТА"), TrpValue(2.5));
    // Overwriting changes the value and even its kind, but the item keeps its place and the
    // spelling it was first given.
    vars.SetVariables("total", std::string("x"));
    EXPECT_EQ(vars.Count(), 2);
    EXPECT_EQ(vars.Items(0)->Name(), "Total");
    EXPECT_EQ(vars.Variables("Total"), TrpValue(std::string("x")));
}

TEST(VariablesTest, AValueReadsBackOfTheKindItWasWrittenIn) {
    const Variant cases[] = {
        Variant::FromDate(46374.5), Variant::FromCurrency(2.5), Variant(std::int64_t{7}),
        Variant(2.5),               Variant("текст"),           Variant(true),
    };
    for (const Variant& written : cases) {
        TrpVariables vars;
        vars.SetVariables("V", VariantToValue(written));
        const Variant read = ValueToVariant(vars.Variables("V"));
        // The kind is compared besides the text, since a currency and a floating-point 2.5 can
        // read alike.
        EXPECT_EQ(read.VarType(), written.VarType()) << VarToStr(written);
        EXPECT_EQ(VarToStr(read), VarToStr(written));
    }
    TrpVariables vars;
    vars.SetVariables("A", VariantToValue(VarArrayOf({Variant(1), Variant("два")})));
    const Variant array = ValueToVariant(vars.Variables("A"));
    ASSERT_TRUE(array.IsArray());
    EXPECT_EQ(array.GetElement({1}), Variant("два"));
}

// SetVariables would have reused the first item, so the duplicate has to be made through Add.
TEST(VariablesTest, FirstOfTwoEqualNamesWins) {
    TrpVariables vars;
    vars.Add()->SetName("A");
    vars.Items(0)->SetValue(std::int64_t{1});
    vars.Add()->SetName("a");
    vars.Items(1)->SetValue(std::int64_t{2});
    EXPECT_EQ(vars.Variables("A"), TrpValue(std::int64_t{1}));
    EXPECT_EQ(vars.IndexOf("a"), 0);
}

TEST(VariablesTest, ArrayKeysOfEqualTextAddressOneItem) {
    TrpArray array;
    array.SetVariables(std::int64_t{5}, std::string("five"));
    EXPECT_EQ(array.Variables(std::string("5")), TrpValue(std::string("five")));
    array.SetVariables(std::string("5"), std::string("again"));
    EXPECT_EQ(array.Count(), 1);
    EXPECT_EQ(array.IndexOf(std::int64_t{5}), 0);
    // A key whose text is not "5" finds nothing.
    EXPECT_TRUE(IsNull(array.Variables(true)));
}

TEST(VariablesTest, AssignCopiesNameAndValue) {
    TrpVariables vars;
    vars.SetVariables("Copy", 1.5);
    TrpVariables other;
    other.Assign(&vars);
    EXPECT_EQ(other.Variables("copy"), TrpValue(1.5));
}

}  // namespace
