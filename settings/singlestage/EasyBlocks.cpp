/*
 * Converts one settings block between the window's values and the controller's bytes. Two constant
 * tables, one row per value, drive both directions: encoding and decoding walk the same table, so
 * a list of values is matched to its fields by position alone. Encoding scales a number to an
 * integer, checks that it fits 16 bits and yields either a whole block or an error text, not a
 * part of a block. Decoding reverses the scaling without further checks. Nothing here changes
 * after start-up, so calls do not depend on one another.
 */
#include "settings/singlestage/EasyBlocks.h"

#include "common/SignRule.h"
#include "common/TextFormatting.h"
#include "settings/files/SettingsFileChecks.h"
#include "ui/core/Rounding.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

using EasyKind = TEasyFieldKind;

// A value is taken to six decimals before scaling: more than any edit shows
// or a user types, few enough to stay exact in 64 bits.
constexpr std::int64_t kValueUnit = 1000000;
constexpr std::int64_t kEasyMostUnsigned = 0xFFFF;
// Signed values that read back as themselves through SignExtend16.
constexpr std::int64_t kEasyLeastSigned = -32767;
constexpr std::int64_t kEasyMostSigned = 32767;
// Has two uses: added to a negative value it gives the two's complement form, and as a result one
// above the unsigned limit it fails both range checks.
constexpr std::int64_t kEasyTwoToThe16 = 0x10000;
constexpr std::uint8_t kEasyFlagOn = 1;

// Row order is the order of the values handed to EncodeEasyBlock and returned by DecodeEasyBlock.
// Offsets run without gaps, two bytes for a number and one for a flag, so the last row at 37 ends
// the block at 39 bytes. An inserted row shifts the offsets after it and needs a new block size.
// The first row is the one with a bias: 2,0 is stored as (2 + 1) x 512 = 1536.
const std::vector<TEasyField> kEasyBlock1 = {
    {"parShSAcc", "skDecimalSpinEdit12", 0, EasyKind::Number, 512, 1, "0,5/9,9", 1, "Ускорение"},
    {"parShSAccTime", "skDecimalSpinEdit13", 2, EasyKind::Number, 100, 0, "0,1/2,0", 1, "Время ускорения"},
    {"parShSImitApog", "skCheckBox1", 4, EasyKind::Flag, 1, 0, "", 0, "Таймер имитации апогея"},
    {"parShSTimerApog", "skDecimalSpinEdit14", 5, EasyKind::Number, 10, 0, "5/99", 0, "Таймер имитации апогея"},
    {"parShSTimerSpusk", "skDecimalSpinEdit22", 7, EasyKind::Number, 10, 0, "30/999", 0, "Таймер имитации конца спуска ракеты"},
    {"parShSImitEngOff", "skCheckBox6", 9, EasyKind::Flag, 1, 0, "", 0, "Таймер имитации оконч. работы двигателя"},
    {"parShSTimerEngOff", "skDecimalSpinEdit5", 10, EasyKind::Number, 10, 0, "0,2/20", 1, "Таймер имитации оконч. работы двигателя"},
    {"parShSBaroOnOff", "skCheckBox5", 12, EasyKind::Flag, 1, 0, "", 0, "Определение старта по барометру"},
    {"parShSBaroAlt", "skDecimalSpinEdit1", 13, EasyKind::Number, 10, 0, "2,0/20,0", 1, "Перепад высоты"},
    {"parShSBaroFlt", "skDecimalSpinEdit2", 15, EasyKind::Number, 10, 0, "0,1/0,5", 1, "Постоянная времени фильтра"},
    {"parShSBaroImitIngOnOff", "skCheckBox4", 17, EasyKind::AlwaysOn, 1, 0, "", 0, "Таймер имитации окончания работы двигателя"},
    {"parShSBaroTimeIngCompl", "skDecimalSpinEdit4", 18, EasyKind::Number, 10, 0, "0,2/20,0", 1, "Таймер имитация окончания работы двигателя"},
    {"parVnStOnOff", "skCheckBox14", 20, EasyKind::Flag, 1, 0, "", 0, "Определение внештатного старта"},
    {"parVnStAngel", "skDecimalSpinEdit6", 21, EasyKind::Number, 10, 0, "10/70", 0, "Допустимый угол отклонения от вертикали"},
    {"parVnStTimeFix", "skDecimalSpinEdit10", 23, EasyKind::Number, 100, 0, "0,1/1,0", 1, "Время фиксации"},
    {"parVnStTimeoutPar", "skDecimalSpinEdit16", 25, EasyKind::Number, 10, 0, "0,1/3,0", 1, "Задержка выброса тормозного парашюта"},
    {"parVnStTimeoutMainPar", "skDecimalSpinEdit17", 27, EasyKind::Number, 10, 0, "0,1/10,0", 1, "Задержка выброса основного парашюта"},
    {"parPasAcc", "skDecimalSpinEdit11", 29, EasyKind::SignedNumber, 512, 0, "0,01/0,99", 2, "Ускорение торможения"},
    {"parPasAccTime", "skDecimalSpinEdit3", 31, EasyKind::Number, 100, 0, "0,1/1,0", 1, "Время фиксации"},
    {"parPasBaroBlock", "skDecimalSpinEdit9", 33, EasyKind::Number, 10, 0, "0,1/9,9", 1, "Время блокировки барометра"},
    {"parApogTimeAlt", "skDecimalSpinEdit8", 35, EasyKind::Number, 10, 0, "2/20", 0, "Уменьшение высоты от максимальной"},
    {"parApogDeltaAlt", "skDecimalSpinEdit7", 37, EasyKind::Number, 10, 0, "0,2/2,0", 1, "Постоянная времени фильтра"},
};

// Same rules as block 1: the last row at 18 takes two bytes and ends the block at 20. Scales
// differ between neighbours, so equal bytes can mean different values: 200 stored is a height of
// 200 at offset 10 but a time of 20 at offset 12.
const std::vector<TEasyField> kEasyBlock2 = {
    {"parSpuskVosplamTime", "skDecimalSpinEdit15", 0, EasyKind::Number, 10, 0, "0,5/5,0", 1, "Время работы воспламенителей"},
    {"parSpuskTormOnOff", "skCheckBox3", 2, EasyKind::Flag, 1, 0, "", 0, "Выброс тормозного парашюта"},
    {"parSpuskTormTimeout", "skDecimalSpinEdit18", 3, EasyKind::Number, 10, 0, "0,1/9,9", 1, "Задержка выброса тормозного парашюта"},
    {"parSpuskVtorOnOff", "skCheckBox2", 5, EasyKind::Flag, 1, 0, "", 0, "Выброс основного парашюта"},
    {"parSpuskVtorBlock", "skDecimalSpinEdit19", 6, EasyKind::Number, 10, 0, "1,0/20,0", 1, "Таймаут блокировки барометра"},
    {"parSpuskVtorBaroFlt", "skDecimalSpinEdit31", 8, EasyKind::Number, 10, 0, "0,2/2,0", 1, "Постоянная времени фильтра барометра"},
    {"parSpuskVtorAltPar", "skDecimalSpinEdit21", 10, EasyKind::Number, 1, 0, "100/999", 0, "Высота выброса основного парашюта"},
    {"parSpuskVtorTimeout", "skDecimalSpinEdit20", 12, EasyKind::Number, 10, 0, "10/99", 0, "Выброс парашюта по времени"},
    {"parGndBaroDelta", "skDecimalSpinEdit27", 14, EasyKind::Number, 10, 0, "2,0/20,0", 1, "Допустимый разброс по высоте"},
    {"parGndBaroFilter", "skDecimalSpinEdit33", 16, EasyKind::Number, 10, 0, "0,5/5,0", 1, "Постоянная времени фильтра"},
    {"parGndBaroTime", "skDecimalSpinEdit26", 18, EasyKind::Number, 1, 0, "2/5", 0, "Время определения приземления"},
};

// a / b rounded to the nearest integer, halves to even; b > 0.
std::int64_t DivideRoundingHalfEven(std::int64_t a, std::int64_t b) {
    // C++ division cuts toward zero, so a negative dividend leaves a negative rest. The correction
    // below turns this into the floor with a rest from 0 to b - 1, and one rounding rule then
    // serves both signs. For -7 / 2 the pair -3, -1 becomes -4, 1.
    std::int64_t quotient = a / b;
    std::int64_t rest = a % b;
    if (rest < 0) {
        rest += b;
        --quotient;
    }
    // Goes up past the half, and on an exact half only from an odd quotient: 5 / 2 stays 2, 7 / 2
    // becomes 4, and -7 / 2 stays -4.
    if (2 * rest > b || (2 * rest == b && quotient % 2 != 0)) ++quotient;
    return quotient;
}

// The limits quoted are what the 16 bits can hold, found by undoing the scale and bias; they are
// not the narrower range in the edit's hint. For parShSAcc they are -1 and 65535 / 512 - 1, about
// 126.998.
std::string RefusalText(const TEasyField& field, double value) {
    const bool isSigned = field.Kind == EasyKind::SignedNumber;
    const double least = double(isSigned ? kEasyLeastSigned : 0) / field.Scale - field.Bias;
    const double most = double(isSigned ? kEasyMostSigned : kEasyMostUnsigned) / field.Scale - field.Bias;
    // At least one decimal is shown, since a scale of 10 gives a limit of 6553,5 even for a field
    // declared with none.
    const int decimals = std::max(field.Decimals, 1);
    return "Значение " + FloatToCommaText(decimals, value) + " параметра \"" + field.Caption +
           "\" нельзя записать в контроллер:\rдопустимо от " + FloatToCommaText(decimals, least) + " до " +
           FloatToCommaText(decimals, most) + ".";
}

}  // namespace

bool IsNumberField(const TEasyField& field) { return field.Kind == EasyKind::Number || field.Kind == EasyKind::SignedNumber; }

// A block number other than 1 or 2 throws here, while EasyBlockSize takes everything but 1 as
// block 2. EncodeEasyBlock therefore asks for the fields first.
const std::vector<TEasyField>& EasyBlockFields(std::uint8_t block) {
    if (block == 1) return kEasyBlock1;
    if (block == 2) return kEasyBlock2;
    throw std::out_of_range("no settings block " + std::to_string(block));
}

std::size_t EasyBlockSize(std::uint8_t block) { return block == 1 ? kEasyBlock1Size : kEasyBlock2Size; }

std::vector<TEasyField> AllEasyFields() {
    std::vector<TEasyField> all = kEasyBlock1;
    all.insert(all.end(), kEasyBlock2.begin(), kEasyBlock2.end());
    return all;
}

// Makes no range check of its own; EncodeEasyBlock does that before and after the call. The bias
// is added in the same millionths as the value, so the division at the end is the one rounding of
// the scaled number. 0,05 at scale 512 gives 50000 x 512 / 1000000 = 25.6, stored as 26.
std::int64_t EasyStoredValue(const TEasyField& field, double value) {
    // The value to the decimals the user can see or type, then scaled exactly.
    const std::int64_t units = Round(value * kValueUnit);
    return DivideRoundingHalfEven((units + std::int64_t{field.Bias} * kValueUnit) * field.Scale, kValueUnit);
}

TEasyEncoding EncodeEasyBlock(std::uint8_t block, const TEasyBlockValues& values) {
    const std::vector<TEasyField>& fields = EasyBlockFields(block);
    // Values carry no names, so a list of another length could not be matched to the fields and is
    // a caller's mistake, not a refusal to show the user.
    if (values.size() != fields.size()) throw std::invalid_argument("settings block values do not match its fields");
    TEasyEncoding result;
    result.Bytes.assign(EasyBlockSize(block), 0);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const TEasyField& field = fields[i];
        std::uint8_t* at = result.Bytes.data() + field.Offset;
        switch (field.Kind) {
            case EasyKind::Flag:
                *at = values[i] != 0 ? kEasyFlagOn : 0;
                break;
            // The value in this position is ignored, but it must still be present to keep the
            // later values aligned.
            case EasyKind::AlwaysOn:
                *at = kEasyFlagOn;
                break;
            case EasyKind::Number:
            case EasyKind::SignedNumber: {
                // Infinity, NaN and huge values must not reach the 64-bit arithmetic. Below 1e9
                // the largest product is about 1e9 x 1000000 x 512 = 5.1e17, well inside 64 bits.
                // The others are replaced by 65536, which the check below refuses for either kind.
                std::int64_t stored = std::isfinite(values[i]) && std::abs(values[i]) < 1e9
                                          ? EasyStoredValue(field, values[i])
                                          : kEasyTwoToThe16;
                const bool fits = field.Kind == EasyKind::SignedNumber ? stored >= kEasyLeastSigned && stored <= kEasyMostSigned
                                                                : stored >= 0 && stored <= kEasyMostUnsigned;
                // Returns a fresh result, so the bytes filled in for earlier fields are dropped
                // and Bytes is empty.
                if (!fits) return TEasyEncoding{{}, RefusalText(field, values[i])};
                // Two's complement for the signed field: -26 becomes 65510, bytes FF E6. An
                // unsigned field cannot be negative here, as the check above refused it.
                if (stored < 0) stored += kEasyTwoToThe16;
                at[0] = static_cast<std::uint8_t>(stored >> 8);
                at[1] = static_cast<std::uint8_t>(stored);
                break;
            }
        }
    }
    return result;
}

// The result is not rounded to the field's decimals: 0,05 stored as 26 comes back as 26 / 512 =
// 0.05078125. Code comparing decoded values with typed ones has to allow for that.
TEasyBlockValues DecodeEasyBlock(std::uint8_t block, const std::uint8_t* bytes) {
    const std::vector<TEasyField>& fields = EasyBlockFields(block);
    TEasyBlockValues values;
    values.reserve(fields.size());
    for (const TEasyField& field : fields) {
        const std::uint8_t* at = bytes + field.Offset;
        // AlwaysOn is read like a plain flag, so the value shows what the controller really holds
        // even though writing would set it to 1.
        if (!IsNumberField(field)) {
            values.push_back(at[0] == kEasyFlagOn ? 1 : 0);
            continue;
        }
        const std::uint32_t raw = std::uint32_t{at[0]} << 8 | at[1];
        const double stored = field.Kind == EasyKind::SignedNumber ? double(SignExtend16(raw)) : double(raw);
        // The reverse of the stored formula, so the division comes before the bias: 1536 / 512 - 1
        // = 2,0.
        values.push_back(stored / field.Scale - field.Bias);
    }
    return values;
}
