/*
 * Binds one table of file keys to a record type and a caption lookup, and passes that format to
 * the shared settings-file writer and reader, so both directions use the same keys, scales and
 * defaults. The format is built from the table when the program starts, and objects of one file
 * are initialised in order of definition, so the table must stay above it.
 */
#include "settings/files/FirstStageSettingsFile.h"

#include "settings/firststage/FirstStageLayout.h"

namespace {

// The numbers are the scale and the stored value for a missing key, the latter in file units: 1000
// and 30000 give 30, while 10 and 30 give 3. Check boxes have scale 0 and a default of 0 or 1. The
// key strings are what existing files contain, so a corrected spelling would make those files read
// as lacking the key. parShSBaroAlt is in thousandths here, so 5 is stored as 5000.
const std::vector<TSettingsFileKey> kFirstStageKeys = {
    {"parShSAcc", "skDecimalSpinEdit13", 1000, 2000},
    {"parShSAccTime", "skDecimalSpinEdit14", 1000, 300},
    {"parShSImitApog", "skCheckBox6", 0, 0},
    {"parShSTimerApog", "skDecimalSpinEdit18", 1, 10},
    {"parShSTimerSpusk", "skDecimalSpinEdit22", 1, 100},
    {"parShSImitEngOff", "skCheckBox7", 0, 0},
    {"parShSTimerEngOff", "skDecimalSpinEdit19", 10, 30},
    {"parShSBaroOnOff", "skCheckBox5", 0, 0},
    {"parShSBaroAlt", "skDecimalSpinEdit9", 1000, 5000},
    {"parShSBaroFlt", "skDecimalSpinEdit10", 1000, 500},
    // The soft sign in place of "m" is how the controller's files have it.
    {"parShSBaroIьitIngOnOff", "skCheckBox4", 0, 1},
    {"parShSBaroTimeIngCompl", "skDecimalSpinEdit11", 1000, 3000},
    {"parSnStartOnOff", "skCheckBox14", 0, 1},
    {"parSnStartAngel", "skDecimalSpinEdit5", 1000, 30000},
    {"parSnStartTime", "skDecimalSpinEdit3", 1000, 300},
    {"parSnStarttimeout", "skDecimalSpinEdit4", 1000, 300},
    {"parPasAcc", "skDecimalSpinEdit24", 1000, 100},
    {"parPasAccTime", "skDecimalSpinEdit25", 1000, 300},
    {"parPasBaroBlock", "skDecimalSpinEdit28", 1000, 300},
    {"parSecStageTimeVosplam", "skDecimalSpinEdit1", 1000, 1500},
    {"parSecStageTimeoutPar", "skDecimalSpinEdit16", 1000, 2000},
    {"parApogTimerOnOff", "skCheckBox10", 0, 1},
    {"parApogTimerImitApog", "skDecimalSpinEdit21", 1, 5},
    {"parApogTimeAlt", "skDecimalSpinEdit8", 1, 5},
    {"parApogDeltaAlt", "skDecimalSpinEdit7", 1000, 500},
    {"parParashuteOnOff", "skCheckBox3", 0, 1},
    {"parParashuteVosplam", "skDecimalSpinEdit20", 1000, 1500},
    {"parParashuteTimeout", "skDecimalSpinEdit2", 1000, 200},
    // Not in the files users already hold: those leave the switch as it is.
    {"parParashuteEnabled", "CheckBox2", 0, 1, nullptr, true},
    {"parGndBaroDelta", "skDecimalSpinEdit27", 1000, 5000},
    {"parGndBaroFilter", "skDecimalSpinEdit33", 1000, 500},
    {"parGndBaroTime", "skDecimalSpinEdit26", 1, 5},
};

const TSettingsFileFormat kFirstStageFormat{kFirstStageRecordType, kFirstStageKeys, FirstStageCaption};

}  // namespace

const std::vector<TSettingsFileKey>& FirstStageFileKeys() { return kFirstStageKeys; }

const TSettingsFileFormat& FirstStageFileFormat() { return kFirstStageFormat; }

void WriteFirstStageSettingsFile(const std::string& path, const TSettingsValues& values) {
    WriteSettingsFile(path, kFirstStageFormat, values);
}

TSettingsFileRead ReadFirstStageSettingsFile(const std::string& path) { return ReadSettingsFile(path, kFirstStageFormat); }
