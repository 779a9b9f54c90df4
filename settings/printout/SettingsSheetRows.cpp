/*
 * Fixed tables tie the names of printout objects to the names of edits and check boxes in the
 * settings window, so the fill needs no code of its own for each field. The fill walks the value
 * rows first, then applies the options in table order. Both tables are also flattened into one
 * list of object names, so a template can be checked against the same data the fill uses.
 */
#include "settings/printout/SettingsSheetRows.h"

const std::vector<TSheetValueRow>& SheetValueRows() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The first row copies the text of skDecimalSpinEdit12 into parOsAcc and moves Memo8
    // behind it.
    static const std::vector<TSheetValueRow> rows{
        {"Memo1", "parOsAcc", "skDecimalSpinEdit12", "Memo8"},
        {"Memo9", "parOsTimeFix", "skDecimalSpinEdit13", "Memo11"},
        {"Memo12", "parOsImitMotor", "skDecimalSpinEdit5", "Memo14"},
        {"Memo15", "parOsImitApog", "skDecimalSpinEdit14", "Memo17"},
        {"Memo18", "parOsLand", "skDecimalSpinEdit22", "Memo20"},
        {"Memo22", "parOsBarAlt", "skDecimalSpinEdit1", "Memo24"},
        {"Memo25", "parOsBarFlt", "skDecimalSpinEdit2", "Memo27"},
        {"Memo28", "parOsBarImitEng", "skDecimalSpinEdit4", "Memo30"},
        {"Memo34", "parVsAngel", "skDecimalSpinEdit6", "Memo36"},
        {"Memo37", "parVsTimeFix", "skDecimalSpinEdit10", "Memo39"},
        {"Memo40", "parVsTormPar", "skDecimalSpinEdit16", "Memo42"},
        {"Memo43", "parVsMainPar", "skDecimalSpinEdit17", "Memo45"},
        {"Memo46", "parEoAcc", "skDecimalSpinEdit11", "Memo48"},
        {"Memo49", "parEoTimeFix", "skDecimalSpinEdit3", "Memo51"},
        {"Memo52", "parEoBlockBaro", "skDecimalSpinEdit9", "Memo54"},
        {"Memo59", "parOaDeltaAlt", "skDecimalSpinEdit8", "Memo61"},
        {"Memo62", "parOaFlt", "skDecimalSpinEdit7", "Memo64"},
        {"Memo68", "parVvTime", "skDecimalSpinEdit15", "Memo70"},
        {"Memo71", "parTpTimeout", "skDecimalSpinEdit18", "Memo73"},
        {"Memo75", "ParMpBlockBaro", "skDecimalSpinEdit19", "Memo77"},
        {"Memo78", "ParMpFltBaro", "skDecimalSpinEdit31", "Memo80"},
        {"Memo81", "ParMpParAlt", "skDecimalSpinEdit21", "Memo83"},
        {"Memo84", "ParMpParTime", "skDecimalSpinEdit20", "Memo86"},
        {"Memo88", "parLndDeltaAlt", "skDecimalSpinEdit27", "Memo90"},
        {"Memo91", "parLndFlt", "skDecimalSpinEdit33", "Memo93"},
        {"Memo94", "parLndTimeFix", "skDecimalSpinEdit26", "Memo96"},
    };
    return rows;
}

const std::vector<TSheetOption>& SheetOptions() {
    // Order matters where lists overlap. With skCheckBox14 on and skCheckBox3 off, the first
    // blackens Memo40, parVsTormPar and Memo42 and the second greys them again; the other way
    // round they would end black. skCheckBox2 must likewise come after skCheckBox14 for Memo43,
    // parVsMainPar and Memo45.
    static const std::vector<TSheetOption> options{
        {"skCheckBox6", "Shape20", {"Memo12", "parOsImitMotor", "Memo14"}, nullptr, {}, {}},
        {"skCheckBox1", "Shape22", {"Memo15", "parOsImitApog", "Memo17"}, nullptr, {}, {}},
        {"skCheckBox5",
         "Shape24",
         {"Memo22", "parOsBarAlt", "Memo24", "Memo25", "parOsBarFlt", "Memo27", "Memo28", "parOsBarImitEng", "Memo30",
          "Memo32"},
         nullptr,
         {},
         {}},
        {"skCheckBox14",
         "Shape26",
         {"Memo34", "parVsAngel", "Memo36", "Memo37", "parVsTimeFix", "Memo39", "Memo40", "parVsTormPar", "Memo42",
          "Memo43", "parVsMainPar", "Memo45"},
         nullptr,
         {},
         {}},
        {"skCheckBox3",
         "Shape28",
         {"Memo71", "parTpTimeout", "Memo73", "Memo74"},
         nullptr,
         {},
         {"Memo40", "parVsTormPar", "Memo42"}},
        {"skCheckBox2",
         "Shape30",
         {"Memo78", "ParMpFltBaro", "Memo80", "Memo81", "ParMpParAlt", "Memo83", "Memo84", "ParMpParTime", "Memo86",
          "Memo87"},
         "skCheckBox3",
         {"Memo75", "ParMpBlockBaro", "Memo77"},
         {"Memo43", "parVsMainPar", "Memo45"}},
    };
    return options;
}

std::vector<const char*> SheetObjectNames() {
    std::vector<const char*> names;
    // Names may repeat in the result: Memo12 comes from its row here and again from the option of
    // skCheckBox6.
    for (const TSheetValueRow& row : SheetValueRows()) names.insert(names.end(), {row.Label, row.Value, row.Unit});
    for (const TSheetOption& option : SheetOptions()) {
        names.push_back(option.Mark);
        // The options add objects that no value row has, such as Memo32. Box and Also stay out
        // because they name check boxes of the window, not objects of the sheet.
        for (const auto* list : {&option.Follow, &option.FollowBoth, &option.GreyWhenOff})
            names.insert(names.end(), list->begin(), list->end());
    }
    return names;
}
