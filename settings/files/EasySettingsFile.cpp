/*
 * Keeps two tables of file keys, the current one and an older one derived from it, and hands each
 * to the shared WriteSettingsFile and ReadSettingsFile inside a TSettingsFileFormat, together with
 * the function that finds a control's caption. These namespace objects are built in order of
 * definition, so kEasyKeys must stay above kFormat and kOlderKeys, and kOlderKeys above
 * kOlderFormat. A file is to be read with the format that wrote it, since parShSBaroAlt has
 * another scale in each.
 */
#include "settings/files/EasySettingsFile.h"

#include "settings/singlestage/EasyBlocks.h"

#include <stdexcept>

namespace {

// After the key and the control come the scale and the stored number a missing key reads as: 1000
// and 2000 stand for 2, 10 and 30 for 3. A scale of 0 marks a check box. Changing a scale means
// changing its default too.
const std::vector<TEasyFileKey> kEasyKeys = {
    {"parShSAcc", "skDecimalSpinEdit12", 1000, 2000},
    {"parShSAccTime", "skDecimalSpinEdit13", 1000, 300},
    {"parShSImitApog", "skCheckBox1", 0, 0},
    {"parShSTimerApog", "skDecimalSpinEdit14", 1, 10},
    {"parShSTimerSpusk", "skDecimalSpinEdit22", 1, 100},
    {"parShSImitEngOff", "skCheckBox6", 0, 0},
    {"parShSTimerEngOff", "skDecimalSpinEdit5", 10, 30},
    {"parShSBaroOnOff", "skCheckBox5", 0, 0},
    {"parShSBaroAlt", "skDecimalSpinEdit1", 1, 5, "parShSBaroAltDm"},
    {"parShSBaroFlt", "skDecimalSpinEdit2", 1000, 500},
    {"parShSBaroImitIngOnOff", "skCheckBox4", 0, 0},
    {"parShSBaroTimeIngCompl", "skDecimalSpinEdit4", 1000, 200},
    {"parVnStOnOff", "skCheckBox14", 0, 1},
    {"parVnStAngel", "skDecimalSpinEdit6", 1, 30},
    {"parVnStTimeFix", "skDecimalSpinEdit10", 1000, 300},
    {"parVnStTimeoutPar", "skDecimalSpinEdit16", 1000, 100},
    {"parVnStTimeoutMainPar", "skDecimalSpinEdit17", 1000, 3000},
    {"parPasAcc", "skDecimalSpinEdit11", 1000, 100},
    {"parPasAccTime", "skDecimalSpinEdit3", 1000, 300},
    {"parPasBaroBlock", "skDecimalSpinEdit9", 1000, 200},
    {"parApogTimeAlt", "skDecimalSpinEdit8", 1, 5},
    {"parApogDeltaAlt", "skDecimalSpinEdit7", 1000, 500},
    {"parSpuskVosplamTime", "skDecimalSpinEdit15", 1000, 1500},
    {"parSpuskTormOnOff", "skCheckBox3", 0, 1},
    {"parSpuskTormTimeout", "skDecimalSpinEdit18", 1000, 100},
    {"parSpuskVtorOnOff", "skCheckBox2", 0, 0},
    {"parSpuskVtorBlock", "skDecimalSpinEdit19", 1000, 2500},
    {"parSpuskVtorBaroFlt", "skDecimalSpinEdit31", 1000, 500},
    {"parSpuskVtorAltPar", "skDecimalSpinEdit21", 1, 200},
    {"parSpuskVtorTimeout", "skDecimalSpinEdit20", 1, 20},
    {"parGndBaroDelta", "skDecimalSpinEdit27", 1000, 500},
    {"parGndBaroFilter", "skDecimalSpinEdit33", 1000, 500},
    {"parGndBaroTime", "skDecimalSpinEdit26", 1, 5},
};

// The list is static so that the returned reference outlives the call; a control without a field
// is a programming error and throws.
const TEasyField& FieldOf(const char* control) {
    static const std::vector<TEasyField> fields = AllEasyFields();
    for (const TEasyField& field : fields)
        if (std::string(field.Control) == control) return field;
    throw std::logic_error(std::string("no settings field for ") + control);
}

std::string EasyCaptionOf(const char* control) { return FieldOf(control).Caption; }

const TSettingsFileFormat kFormat{kEasyRecordType, kEasyKeys, EasyCaptionOf};

constexpr int kOlderAltScale = 1000;
constexpr long long kOlderAltMissing = 2000;

std::vector<TEasyFileKey> OlderKeys() {
    std::vector<TEasyFileKey> keys;
    // Each key is copied, so kEasyKeys stays unchanged, and `name` holds the original key for the
    // tests below.
    for (TEasyFileKey key : kEasyKeys) {
        const std::string name = key.Key;
        if (name == "parShSImitEngOff" || name == "parShSTimerEngOff" || name.rfind("parVnSt", 0) == 0) continue;
        // Four members only, which also drops parShSBaroAltDm. A 5 is stored as 5000 here but as 5
        // in the current format, and a missing key gives 2000 / 1000 = 2.
        if (name == "parShSBaroAlt") key = {key.Key, key.Control, kOlderAltScale, kOlderAltMissing};
        if (name == "parShSBaroImitIngOnOff") key = {"parShSBaroIьitIngOnOff", key.Control, 0, 0};
        keys.push_back(key);
    }
    return keys;
}

const std::vector<TEasyFileKey> kOlderKeys = OlderKeys();
const TSettingsFileFormat kOlderFormat{kEasyRecordType, kOlderKeys, EasyCaptionOf};

}  // namespace

const std::vector<TEasyFileKey>& EasyFileKeys() { return kEasyKeys; }

const TSettingsFileFormat& EasyFileFormat() { return kFormat; }

void WriteEasySettingsFile(const std::string& path, const TEasySettings& values) { WriteSettingsFile(path, kFormat, values); }

TEasyFileRead ReadEasySettingsFile(const std::string& path) { return ReadSettingsFile(path, kFormat); }

const TSettingsFileFormat& OlderEasyFileFormat() { return kOlderFormat; }

void WriteOlderEasySettingsFile(const std::string& path, const TEasySettings& values) {
    WriteSettingsFile(path, kOlderFormat, values);
}

TEasyFileRead ReadOlderEasySettingsFile(const std::string& path) { return ReadSettingsFile(path, kOlderFormat); }
