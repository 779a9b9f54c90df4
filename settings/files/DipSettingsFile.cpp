/*
 * Writes the window's values to an INI settings file and reads them back, both driven by the table
 * kKeys. A written value passes through Written, which scales it to an integer; a read one goes
 * through a strict integer parse, ReadBack and a clamp to the edit's limits. Only a file that
 * cannot be loaded or has another record type is refused. Other trouble is settled key by key,
 * with a default or a limit put in the value's place, and is told through warnings that name the
 * control by the caption CaptionOf finds in the form layout.
 */
#include "settings/files/DipSettingsFile.h"

#include "settings/dip/DipFormLayout.h"
#include "settings/files/SettingsFileChecks.h"
#include "settings/files/SettingsFileFormat.h"
#include "settings/ranges/MinMaxHint.h"
#include "ui/core/Exceptions.h"
#include "ui/core/IniFileStorage.h"
#include "ui/core/IniFiles.h"
#include "ui/core/Rounding.h"

#include <optional>
#include <stdexcept>

namespace {

using F = TDipFileKind;

const char* const kDipTypeSection = "RecordType";
const char* const kDipTypeKey = "RecordType";
const char* const kDipParamsSection = "ParamsDip";
constexpr int kThousand = 1000;
// Accepts key numbers 0 to 2 from a file. It has to agree with kDipOutputKeyCount, by which the
// window accepts a choice, or a key that loads here could be dropped there.
constexpr int kOutputKeyCount = 3;

constexpr bool kBoth = true;

// The order of the rows is the order of the keys written and of the warnings. The last column is
// the default in the control's own terms, not in file scale: 1 is a ticked switch, 2 is the third
// output key. CheckBox1, ComboBox2 and skDecimalSpinEdit16 each stand under two keys, so both rows
// of such a pair share one entry in the values.
const std::vector<TDipFileKey> kKeys = {
    {"parShSAcc", "skDecimalSpinEdit12", F::Thousandths, kBoth, kBoth, 0},
    {"parShSAccTime", "skDecimalSpinEdit13", F::Thousandths, kBoth, kBoth, 0},
    {"parShSImitApog", "skCheckBox1", F::Flag, kBoth, kBoth, 1},
    {"parShSTimerApog", "skDecimalSpinEdit14", F::Whole, kBoth, kBoth, 0},
    {"parShSBaroMaxFlt", "skDecimalSpinEdit30", F::Whole, true, false, 0},
    {"parVnShSOnOff", "CheckBox7", F::Flag, true, false, 0},
    {"parVnShSAngel", "skDecimalSpinEdit5", F::Thousandths, kBoth, kBoth, 0},
    // Written too, though older files lack it: the hidden edit goes to the
    // controller's block 1, so a file must give it back.
    {"parVnShSAcc", "skDecimalSpinEdit1", F::Thousandths, kBoth, kBoth, 0},
    {"parVnShSAngelTime", "skDecimalSpinEdit10", F::Thousandths, kBoth, kBoth, 0},
    {"parVnShSTimeParashut", "skDecimalSpinEdit2", F::Thousandths, kBoth, kBoth, 0},
    {"parPasAcc", "skDecimalSpinEdit11", F::Thousandths, kBoth, kBoth, 0},
    {"parPasAccTime", "skDecimalSpinEdit3", F::Thousandths, kBoth, kBoth, 0},
    {"parPasBlockBaro", "skDecimalSpinEdit9", F::Thousandths, kBoth, kBoth, 0},
    {"parTwoStgSOnOff", "CheckBox1", F::Flag, true, false, 0},
    {"parTwoStgNumKey", "ComboBox2", F::OutputKey, true, false, 0},
    {"parTwoStgSTimeout", "skDecimalSpinEdit16", F::Thousandths, true, false, 0},
    {"parApogTimeAlt", "skDecimalSpinEdit8", F::Whole, kBoth, kBoth, 0},
    {"parApogDeltaAlt", "skDecimalSpinEdit7", F::Thousandths, kBoth, kBoth, 0},
    {"parApogAngelOn", "CheckBox5", F::Flag, kBoth, kBoth, 1},
    {"parApogAngel", "skDecimalSpinEdit4", F::Whole, kBoth, kBoth, 0},
    {"parApogFilt", "skDecimalSpinEdit6", F::Thousandths, kBoth, kBoth, 0},
    {"parSpuskVosplamTime", "skDecimalSpinEdit15", F::Thousandths, kBoth, kBoth, 0},
    {"parStage2On", "CheckBox1", F::Flag, kBoth, kBoth, 1},
    {"parStage2Key", "ComboBox2", F::OutputKey, kBoth, kBoth, 0},
    {"parStage2Timeout", "skDecimalSpinEdit16", F::Thousandths, kBoth, kBoth, 0},
    {"parSpuskRazborOn", "CheckBox2", F::Flag, kBoth, kBoth, 1},
    {"parSpuskRazborKey", "ComboBox1", F::OutputKey, kBoth, kBoth, 1},
    {"parSpuskRazborTimeout", "skDecimalSpinEdit17", F::Thousandths, kBoth, kBoth, 0},
    {"parSpuskTormozOn", "CheckBox4", F::Flag, kBoth, kBoth, 1},
    {"parSpuskTormoKey", "ComboBox3", F::OutputKey, kBoth, kBoth, 2},
    {"parSpuskTormozTimeout", "skDecimalSpinEdit18", F::Thousandths, kBoth, kBoth, 0},
    {"parSpuskVtorOn", "CheckBox3", F::Flag, kBoth, kBoth, 1},
    {"parSpuskVtorKey", "ComboBox4", F::OutputKey, kBoth, kBoth, 2},
    {"parSpuskVtorBlock", "skDecimalSpinEdit19", F::Thousandths, kBoth, kBoth, 0},
    {"parSpuskVtorTimeout", "skDecimalSpinEdit20", F::Thousandths, kBoth, kBoth, 0},
    {"parSpuskVtorAltPar", "skDecimalSpinEdit21", F::Whole, kBoth, kBoth, 0},
    {"parGndOn", "CheckBox6", F::Flag, kBoth, kBoth, 1},
    {"parGndTimeoutSpusk", "skDecimalSpinEdit22", F::Thousandths, kBoth, kBoth, 0},
    {"parGndRebootGps", "skDecimalSpinEdit23", F::Thousandths, kBoth, kBoth, 0},
    {"parGndTimeSaveBat", "skDecimalSpinEdit24", F::Thousandths, kBoth, kBoth, 0},
    {"parGndDetectAng", "skDecimalSpinEdit25", F::Thousandths, kBoth, kBoth, 0},
    {"parGndDetectBaro", "skDecimalSpinEdit26", F::Thousandths, kBoth, kBoth, 0},
    {"parGndBaroDelta", "skDecimalSpinEdit27", F::Thousandths, kBoth, kBoth, 0},
};

// The rows are built once, on the first call, and live on, so the returned reference stays valid.
// A name without a row is a mistake in the table, not in a file, hence the logic_error.
const TDipRow& SpinRowOf(const TDipFileKey& key) {
    static const std::vector<TDipRow> rows = DipSpinRows();
    for (const TDipRow& row : rows)
        if (std::string(row.Name) == key.Control) return row;
    throw std::logic_error(std::string("no DIP edit ") + key.Control);
}

TMinMax RangeOf(const TDipFileKey& key) { return DipEditLimits(key.Control); }

// What messages call the key's control: its label, or the switch's text;
// an edit without a label of its own stands after the switch that names it.
std::string CaptionOf(const TDipFileKey& key) {
    // Rows of a section are searched before those of its groups; a control found in no section
    // falls through to SpinRowOf, which throws if it does not know the name either.
    for (const TDipSection& section : DipSections()) {
        for (const TDipRow& row : section.Rows)
            if (std::string(row.Name) == key.Control) return CaptionForMessages(row.Text);
        for (const TDipGroup& group : section.Groups)
            for (std::size_t i = 0; i < group.Rows.size(); ++i) {
                const TDipRow& row = group.Rows[i];
                if (std::string(row.Name) != key.Control) continue;
                if (row.Kind != TDipRowKind::Spin)
                    return CaptionForMessages(group.Caption) + ": " + CaptionForMessages(row.Text);
                // Only the row directly above is consulted, so an edit with empty text must stand
                // right after the switch that names it.
                const bool unlabelled = *row.Text == '\0' && i > 0;
                return CaptionForMessages(unlabelled ? group.Rows[i - 1].Text : row.Text);
            }
    }
    return CaptionForMessages(SpinRowOf(key).Text);
}

bool IsNumberKey(const TDipFileKey& key) { return key.Kind == F::Thousandths || key.Kind == F::Whole; }

// A number's default as its edit takes it.
double DefaultValue(const TDipFileKey& key) {
    // Clamped because the table's default may lie outside the edit's limits: a default of 0 for an
    // edit that starts at 1 becomes 1. Switches and output keys have no such limits and pass
    // unchanged.
    return IsNumberKey(key) ? ClampToRange(key.Default, RangeOf(key), WithinEditLimits) : key.Default;
}

std::string DefaultText(const TDipFileKey& key) {
    switch (key.Kind) {
        case F::Flag: return key.Default != 0 ? "включено" : "выключено";
        case F::OutputKey: return DipOutputKeyItems().at(std::size_t(key.Default));
        default: return SettingsValueText(DefaultValue(key));
    }
}

std::int64_t Written(const TDipFileKey& key, double value) {
    switch (key.Kind) {
        // Rounded, not cut off: 1.005 * 1000 comes out just under 1005 in binary, and truncation
        // would store 1004.
        case F::Thousandths: return Round(value * kThousand);
        case F::Flag: return value != 0 ? 1 : 0;
        default: return Round(value);
    }
}

double ReadBack(const TDipFileKey& key, long long number) {
    switch (key.Kind) {
        case F::Thousandths: return double(number) / kThousand;
        // Any nonzero number counts as on, so a 5 in the file reads as 1 without a warning.
        case F::Flag: return number != 0 ? 1 : 0;
        default: return number;
    }
}

}  // namespace

const std::vector<TDipFileKey>& DipFileKeys() { return kKeys; }

void WriteDipSettingsFile(const std::string& path, const TDipSettings& values) {
    TMemIniFile file(path);
    file.WriteInteger(kDipTypeSection, kDipTypeKey, kDipRecordType);
    // Changes stay in memory until UpdateFile. If values lacks the control of a written key, at()
    // throws before that, and the file on disk stays as it was.
    for (const TDipFileKey& key : kKeys)
        if (key.Written) file.WriteString(kDipParamsSection, key.Key, std::to_string(Written(key, values.at(key.Control))));
    file.UpdateFile();
}

TDipFileRead ReadDipSettingsFile(const std::string& path) {
    TDipFileRead result;
    const TSettingsFileText file = LoadSettingsFileText(path);
    if (!file.Error.empty()) {
        result.Error = file.Error;
        return result;
    }
    const std::optional<std::string> type = file.Text.Read(kDipTypeSection, kDipTypeKey);
    const std::optional<long long> typeNumber = type ? StrictSettingsInteger(*type) : std::nullopt;
    // A missing type, one that is not an integer and one of another kind all end in the same
    // refusal, before any parameter is looked at.
    if (!typeNumber || *typeNumber != kDipRecordType) {
        result.Error = kWrongSettingsFileText;
        return result;
    }
    TMissingValues missing;
    // Each key marked Read gets an entry in Values on every path through the loop, so a result
    // without an error is complete.
    for (const TDipFileKey& key : kKeys) {
        if (!key.Read) continue;
        const std::optional<std::string> raw = file.Text.Read(kDipParamsSection, key.Key);
        const std::optional<long long> read = raw ? StrictSettingsInteger(*raw) : std::nullopt;
        // A number cut short can still parse: 12500 broken off after three digits reads as a valid
        // 125. The default is therefore taken for this key even when the parse succeeds.
        const bool cutOff = raw && file.CutOffKey == key.Key;
        const std::string caption = CaptionOf(key);
        missing.Note(raw.has_value(), caption, DefaultText(key));
        if (file.Text.KeyRepeats(kDipParamsSection, key.Key)) result.Warnings.push_back(RepeatedKeyWarning(caption, key.Key));
        // Tested first, so a cut-off text that is also no number gives one warning instead of two.
        if (cutOff)
            result.Warnings.push_back(CutOffWarning(caption, DefaultText(key)));
        else if (raw && !read)
            result.Warnings.push_back(NotANumberWarning(caption, *raw, DefaultText(key)));
        if (!read || cutOff) {
            result.Values[key.Control] = DefaultValue(key);
            continue;
        }
        const long long number = read.value_or(0);
        // An unknown key number takes the default and is not clamped, since the nearest number
        // would be a different output.
        if (key.Kind == F::OutputKey && (number < 0 || number >= kOutputKeyCount)) {
            result.Warnings.push_back("«" + caption + "»: в файле нет такого защитного ключа (" + *raw + "), взят " +
                                      DefaultText(key) + ".");
            result.Values[key.Control] = key.Default;
            continue;
        }
        const double value = ReadBack(key, number);
        result.Values[key.Control] = value;
        if (!IsNumberKey(key)) continue;
        const TMinMax range = RangeOf(key);
        // With limits 1 to 9.9 on a whole-number key, a stored 10 is clamped to 9.9, which Written
        // rounds to 10 again, so no warning is given. A stored 12 is also clamped to 9.9, but 10
        // differs from 12 and the change is told.
        const double clamped = ClampToRange(value, range, WithinEditLimits);
        if (clamped == value) continue;
        result.Values[key.Control] = clamped;
        // A limit the stored scale cannot hold exactly ("от 1 до 9,9" kept
        // in whole metres) is no change.
        if (Written(key, clamped) == number) continue;
        result.Warnings.push_back(OutOfRangeWarning(caption, SettingsValueText(value), range,
                                                    SettingsValueText(clamped)));
    }
    // Comes after the loop because it needs the notes on all the keys; a missing key gets no
    // warning of its own above.
    if (missing.EndsEarly(file.EndsInsideALine)) result.Warnings.push_back(missing.Warning());
    return result;
}
