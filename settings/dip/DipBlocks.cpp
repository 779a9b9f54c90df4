/*
 * Translates the settings of the two DIP blocks between numbers and the bytes the controller
 * holds. Two tables drive everything: each row ties a form control to a byte offset, a kind and a
 * scale, and the values travel as a list in table order. Encoding refuses what a field cannot hold
 * and returns a message, decoding reverses it, and DipValuesBeyondLimits uses both directions to
 * find held values that the form's edits would alter.
 */
#include "settings/dip/DipBlocks.h"

#include "common/SignRule.h"
#include "common/TextFormatting.h"
#include "settings/dip/DipFormLayout.h"
#include "settings/files/SettingsFileChecks.h"
#include "ui/core/Rounding.h"

#include <cmath>
#include <stdexcept>

namespace {

using DipKind = TDipFieldKind;

constexpr int kAccelerationScale = 512;
constexpr std::int64_t kMostUnsigned = 0xFFFF;
// Signed values that read back as themselves through SignExtend16.
constexpr std::int64_t kLeastSigned = -32767;
constexpr std::int64_t kMostSigned = 32768;
constexpr std::int64_t kTwoToThe16 = 0x10000;
constexpr std::uint8_t kFlagOn = 1;
// Beyond every 16-bit field, so a value too large to scale is refused.
constexpr double kLargestScaled = 1e9;

// Row order is the order of the value list, so moving a row changes which value belongs to which
// field. Offsets count bytes without gaps: flags and keys take one byte, the other kinds two. The
// last row starts at 28, so the fields cover 30 bytes.
const std::vector<TDipField> kBlock1 = {
    {"parShSAcc", "skDecimalSpinEdit12", 0, DipKind::Acceleration, kAccelerationScale, "Определение старта: ускорение"},
    {"parShSAccTime", "skDecimalSpinEdit13", 2, DipKind::Number, 100, "Определение старта: время ускорения"},
    {"parShSImitApog", "skCheckBox1", 4, DipKind::Flag, 1, "Таймер имитации апогея"},
    {"parShSTimerApog", "skDecimalSpinEdit14", 5, DipKind::Number, 10, "Таймер имитации апогея"},
    {"parVnShSAngel", "skDecimalSpinEdit5", 7, DipKind::Number, 10, "Допустимый угол отклонения"},
    {"parVnShSAcc", "skDecimalSpinEdit1", 9, DipKind::Acceleration, kAccelerationScale, "Ускорение"},
    {"parVnShSAngelTime", "skDecimalSpinEdit10", 11, DipKind::Number, 100, "Аварийная разборка: время фиксации"},
    {"parVnShSTimeParashut", "skDecimalSpinEdit2", 13, DipKind::Number, 10, "Аварийная разборка: задержка выброса тормозного парашюта"},
    {"parPasAcc", "skDecimalSpinEdit11", 15, DipKind::Deceleration, kAccelerationScale, "Ускорение торможения"},
    {"parPasAccTime", "skDecimalSpinEdit3", 17, DipKind::Number, 100, "Окончание работы двигателя: время фиксации"},
    {"parPasBlockBaro", "skDecimalSpinEdit9", 19, DipKind::Number, 10, "Таймаут блокировки барометра"},
    {"parApogTimeAlt", "skDecimalSpinEdit8", 21, DipKind::Number, 10, "Уменьшение высоты от максимальной"},
    {"parApogDeltaAlt", "skDecimalSpinEdit7", 23, DipKind::Number, 10, "Апогей по барометру: постоянная времени фильтра"},
    {"parApogAngelOn", "CheckBox5", 25, DipKind::Flag, 1, "Апогей по углу наклона"},
    {"parApogAngel", "skDecimalSpinEdit4", 26, DipKind::Number, 10, "Угол отклонения от вертикали"},
    {"parApogFilt", "skDecimalSpinEdit6", 28, DipKind::Number, 10, "Апогей по углу наклона: время фиксации"},
};

// Same rules as the first table; the last row starts at 33, so the fields cover 35 bytes.
const std::vector<TDipField> kBlock2 = {
    {"parSpuskVosplamTime", "skDecimalSpinEdit15", 0, DipKind::Number, 10, "Время работы воспламенителей"},
    {"parStage2On", "CheckBox1", 2, DipKind::Flag, 1, "Вторая ступень"},
    {"parStage2Timeout", "skDecimalSpinEdit16", 3, DipKind::Number, 10, "Задержка запуска двигателя второй ступени"},
    {"parStage2Key", "ComboBox2", 5, DipKind::OutputKey, 1, "Включение двигателя второй ступени"},
    {"parSpuskRazborOn", "CheckBox2", 6, DipKind::Flag, 1, "Разборка ракеты"},
    {"parSpuskRazborTimeout", "skDecimalSpinEdit17", 7, DipKind::Number, 10, "Задержка разборки ракеты"},
    {"parSpuskRazborKey", "ComboBox1", 9, DipKind::OutputKey, 1, "Разборка ракеты"},
    {"parSpuskTormozOn", "CheckBox4", 10, DipKind::Flag, 1, "Выброс тормозного парашюта"},
    {"parSpuskTormozTimeout", "skDecimalSpinEdit18", 11, DipKind::Number, 10, "Задержка выброса тормозного парашюта"},
    {"parSpuskTormoKey", "ComboBox3", 13, DipKind::OutputKey, 1, "Выброс тормозного парашюта"},
    {"parSpuskVtorOn", "CheckBox3", 14, DipKind::Flag, 1, "Выброс основного парашюта"},
    {"parSpuskVtorBlock", "skDecimalSpinEdit19", 15, DipKind::Number, 10, "Основной парашют: таймаут блокировки барометра"},
    {"parSpuskVtorTimeout", "skDecimalSpinEdit20", 17, DipKind::Number, 10, "Выброс парашюта по времени"},
    {"parSpuskVtorAltPar", "skDecimalSpinEdit21", 19, DipKind::Number, 10, "Высота выброса основного парашюта"},
    {"parSpuskVtorKey", "ComboBox4", 21, DipKind::OutputKey, 1, "Выброс основного парашюта"},
    {"parGndOn", "CheckBox6", 22, DipKind::Flag, 1, "Использовать GPS"},
    {"parGndTimeoutSpusk", "skDecimalSpinEdit22", 23, DipKind::Number, 10, "Таймер имитации конца спуска ракеты"},
    {"parGndRebootGps", "skDecimalSpinEdit23", 25, DipKind::Number, 10, "Таймаут перезагрузки GPS модуля"},
    {"parGndTimeSaveBat", "skDecimalSpinEdit24", 27, DipKind::Number, 10, "Время перехода в режим экономии АКБ"},
    {"parGndDetectAng", "skDecimalSpinEdit25", 29, DipKind::Number, 10, "Приземление по углу наклона: время определения"},
    {"parGndDetectBaro", "skDecimalSpinEdit26", 31, DipKind::Number, 10, "Приземление по барометру: время определения"},
    {"parGndBaroDelta", "skDecimalSpinEdit27", 33, DipKind::Number, 10, "Допустимый разброс по высоте"},
};

// The stored integer before it is cut to 16 bits.
std::int64_t Stored(const TDipField& field, double value) {
    // An acceleration of 1 is stored as 512 + 512 = 1024. A deceleration of 3 is stored as 512 -
    // 1536 = -1024, so it can be negative. A plain 12.5 with scale 10 is stored as 125.
    switch (field.Kind) {
        case DipKind::Acceleration: return Round(value * kAccelerationScale + kAccelerationScale);
        case DipKind::Deceleration: return Round(kAccelerationScale - value * kAccelerationScale);
        default: return Round(value * field.Scale);
    }
}

// Only decelerations are signed. For them -32768 is left out, because it would give the same word,
// 0x8000, as 32768. An acceleration may go down to -1, which is stored as 0.
bool Fits(const TDipField& field, std::int64_t stored) {
    if (field.Kind == DipKind::Deceleration) return stored >= kLeastSigned && stored <= kMostSigned;
    return stored >= 0 && stored <= kMostUnsigned;
}

double Decoded(const TDipField& field, std::uint32_t raw) {
    switch (field.Kind) {
        case DipKind::Acceleration: return double(raw) / kAccelerationScale - 1;
        // The word 0xFC00 extends to -1024, and (512 + 1024) / 512 gives the deceleration 3 back.
        case DipKind::Deceleration: return double(kAccelerationScale - SignExtend16(raw)) / kAccelerationScale;
        default: return double(raw) / field.Scale;
    }
}

std::string RefusedNumber(const TDipField& field, double value) {
    return "Значение " + FloatToCommaText(2, value) + " параметра \"" + field.Caption +
           "\" нельзя записать в контроллер.";
}

std::string RefusedKey(const TDipField& field) {
    return std::string("Не выбран защитный ключ: \"") + field.Caption + "\".";
}

}  // namespace

const std::vector<TDipField>& DipBlockFields(std::uint8_t block) {
    if (block == 1) return kBlock1;
    if (block == 2) return kBlock2;
    throw std::out_of_range("no DIP settings block " + std::to_string(block));
}

// Any number but 1 gets the size of block 2, so an unknown block has to be caught by
// DipBlockFields first, as EncodeDipBlock does.
std::size_t DipBlockSize(std::uint8_t block) { return block == 1 ? kDipBlock1Size : kDipBlock2Size; }

// A wrong block number or value count is a caller's mistake and throws. A value that cannot be
// stored is reported as text instead, with no bytes, and the first such field ends the work.
TDipEncoding EncodeDipBlock(std::uint8_t block, const TDipBlockValues& values) {
    const std::vector<TDipField>& fields = DipBlockFields(block);
    if (values.size() != fields.size()) throw std::invalid_argument("DIP block values do not match its fields");
    TDipEncoding result;
    result.Bytes.assign(DipBlockSize(block), 0);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const TDipField& field = fields[i];
        const double value = values[i];
        std::uint8_t* at = result.Bytes.data() + field.Offset;
        switch (field.Kind) {
            case DipKind::Flag:
                *at = value != 0 ? kFlagOn : 0;
                break;
            case DipKind::OutputKey:
                // Written as a negated range so that NaN, which fails both comparisons, is refused
                // too.
                if (!(value >= 0 && value < kDipOutputKeyCount)) return TDipEncoding{{}, RefusedKey(field)};
                *at = static_cast<std::uint8_t>(value);
                break;
            default: {
                const bool scalable = std::isfinite(value) && std::abs(value) < kLargestScaled;
                // Infinities, NaN and huge values never reach the rounding. They become 65536,
                // which lies outside the range of every kind, so Fits refuses them.
                std::int64_t stored = scalable ? Stored(field, value) : kTwoToThe16;
                if (!Fits(field, stored)) return TDipEncoding{{}, RefusedNumber(field, value)};
                // Gives the two's complement word: -1024 becomes 64512, or 0xFC00.
                if (stored < 0) stored += kTwoToThe16;
                // The high byte goes first: 1024 is written as 4, 0.
                at[0] = static_cast<std::uint8_t>(stored >> 8);
                at[1] = static_cast<std::uint8_t>(stored);
                break;
            }
        }
    }
    return result;
}

// No length comes with the pointer, so the caller must supply all the bytes the block's fields
// cover. Values are appended in table order, which lets the result go back into EncodeDipBlock by
// index.
TDipBlockValues DecodeDipBlock(std::uint8_t block, const std::uint8_t* bytes) {
    TDipBlockValues values;
    for (const TDipField& field : DipBlockFields(block)) {
        const std::uint8_t* at = bytes + field.Offset;
        switch (field.Kind) {
            case DipKind::Flag:
                // Only the byte 1 counts as on; any other value reads as off.
                values.push_back(at[0] == kFlagOn ? 1 : 0);
                break;
            case DipKind::OutputKey:
                // A byte that names no output key becomes kDipNoKey rather than an index past the
                // list of keys.
                values.push_back(at[0] < kDipOutputKeyCount ? double(at[0]) : kDipNoKey);
                break;
            default:
                values.push_back(Decoded(field, std::uint32_t{at[0]} << 8 | at[1]));
                break;
        }
    }
    return values;
}

// Works in table order on the bytes held by the controller. The result pairs each held value with
// the limits and with the value the edit would show instead.
std::vector<TStoredBeyondLimits> DipValuesBeyondLimits(std::uint8_t block, const std::uint8_t* held) {
    const std::vector<TDipField>& fields = DipBlockFields(block);
    const TDipBlockValues values = DecodeDipBlock(block, held);
    std::vector<TStoredBeyondLimits> beyond;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const TDipField& field = fields[i];
        // Flags and keys have no numeric limits to compare with.
        if (field.Kind == DipKind::Flag || field.Kind == DipKind::OutputKey) continue;
        const TMinMax limits = DipEditLimits(field.Control);
        const double shown = ClampToRange(values[i], limits, WithinEditLimits);
        const std::uint32_t raw = std::uint32_t{held[field.Offset]} << 8 | held[field.Offset + 1];
        // A clamped value that encodes to the same word is passed over, since writing it back
        // would change nothing. The cast brings a negative deceleration to its 16-bit form before
        // it is compared with raw. For example, a held word 1000 with scale 10 means 100; an upper
        // limit of 90 would give 900, so the field is reported.
        if (shown == values[i] || static_cast<std::uint16_t>(Stored(field, shown)) == raw) continue;
        beyond.push_back({field.Control, field.Caption, SettingsValueText(values[i]), limits.MinText, limits.MaxText,
                          SettingsValueText(shown)});
    }
    return beyond;
}
