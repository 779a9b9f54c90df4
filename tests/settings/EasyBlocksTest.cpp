// The single-stage settings blocks: byte places, scales, rounding on the
// decimal value shown, the sign rule, flags, and values refused rather than
// wrapped.

#include "settings/singlestage/EasyBlocks.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The window's start values, in field order.
const TEasyBlockValues kEasyBlocksStart1 = {2.0, 0.3, 0, 10, 100, 0, 3.0, 0, 5.0, 0.2, 1, 3.0, 1, 60, 0.2, 0.1, 0.1, 0.05, 0.3, 2.0, 5, 0.5};
const TEasyBlockValues kEasyBlocksStart2 = {1.5, 1, 0.1, 0, 2.5, 0.5, 200, 20, 5.0, 0.5, 5};

// Numbers take two bytes, high byte first, and flags take one. The first value, 2.0, goes in as
// (2.0 + 1) x 512 = 1536 = 0x0600, the second, 0.3, as 0.3 x 100 = 30 = 0x001E, and the third is a
// flag, a single 0x00.
const Bytes kEasyBlocksStartBytes1 = {0x06, 0x00, 0x00, 0x1E, 0x00, 0x00, 0x64, 0x03, 0xE8, 0x00, 0x00, 0x1E, 0x00,
                            0x00, 0x32, 0x00, 0x02, 0x01, 0x00, 0x1E, 0x01, 0x02, 0x58, 0x00, 0x14, 0x00,
                            0x01, 0x00, 0x01, 0x00, 0x1A, 0x00, 0x1E, 0x00, 0x14, 0x00, 0x32, 0x00, 0x05};
// The scale belongs to the field: 200 with scale 1 and 20 with scale 10 both become 0x00C8, the
// two equal pairs at bytes 10 to 13.
const Bytes kEasyBlocksStartBytes2 = {0x00, 0x0F, 0x01, 0x00, 0x01, 0x00, 0x00, 0x19, 0x00, 0x05,
                            0x00, 0xC8, 0x00, 0xC8, 0x00, 0x32, 0x00, 0x05, 0x00, 0x05};

// Looks a field up by its key. The result refers into the table that EasyBlockFields returns, so
// it is good only while that table lives. An unknown key throws, so a mistyped key fails the test
// instead of picking a wrong field.
const TEasyField& Field(std::uint8_t block, const std::string& key) {
    for (const TEasyField& field : EasyBlockFields(block))
        if (key == field.Key) return field;
    throw std::invalid_argument(key);
}

// Gives the place of a value in TEasyBlockValues, which runs in field order. It is not the byte
// offset: parSpuskTormOnOff is value 1 of block 2 but sits at byte 2, after a two-byte number.
std::size_t EasyBlocksIndexOf(std::uint8_t block, const std::string& key) {
    const auto& fields = EasyBlockFields(block);
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (key == fields[i].Key) return i;
    throw std::invalid_argument(key);
}

}  // namespace

TEST(EasyBlocks, FieldsFillEachBlockWithoutGapsOrOverlap) {
    for (std::uint8_t block : {1, 2}) {
        std::size_t next = 0;
        for (const TEasyField& field : EasyBlockFields(block)) {
            // next is where the previous field ended, so a larger offset here means a gap and a
            // smaller one an overlap.
            EXPECT_EQ(field.Offset, next) << field.Key;
            const bool number = field.Kind == TEasyFieldKind::Number || field.Kind == TEasyFieldKind::SignedNumber;
            next += number ? 2 : 1;
        }
        // The loop compares only where fields start. This catches a block size that leaves bytes
        // after the last field or cuts it short.
        EXPECT_EQ(next, EasyBlockSize(block));
    }
    EXPECT_EQ(EasyBlockSize(1), 39u);
    EXPECT_EQ(EasyBlockSize(2), 20u);
}

TEST(EasyBlocks, StartValuesEncodeToTheKnownBytes) {
    TEasyEncoding one = EncodeEasyBlock(1, kEasyBlocksStart1);
    ASSERT_TRUE(one.Ok()) << one.Error;
    EXPECT_EQ(one.Bytes, kEasyBlocksStartBytes1);
    TEasyEncoding two = EncodeEasyBlock(2, kEasyBlocksStart2);
    ASSERT_TRUE(two.Ok()) << two.Error;
    EXPECT_EQ(two.Bytes, kEasyBlocksStartBytes2);
}

TEST(EasyBlocks, KnownBytesDecodeToTheStartValues) {
    const struct {
        std::uint8_t block;
        const Bytes& bytes;
        const TEasyBlockValues& values;
    } cases[] = {{1, kEasyBlocksStartBytes1, kEasyBlocksStart1}, {2, kEasyBlocksStartBytes2, kEasyBlocksStart2}};
    for (const auto& c : cases) {
        TEasyBlockValues decoded = DecodeEasyBlock(c.block, c.bytes.data());
        ASSERT_EQ(decoded.size(), c.values.size());
        const auto& fields = EasyBlockFields(c.block);
        // A decoded value may differ from the start value by half a step of its scale, the most
        // that rounding can cost. For parPasAcc that is 0.5 / 512, about 0.00098, and 26/512 is
        // off from 0.05 by about 0.00078.
        for (std::size_t i = 0; i < decoded.size(); ++i)
            EXPECT_NEAR(decoded[i], c.values[i], 0.5 / fields[i].Scale) << fields[i].Key;
    }
    // parPasAcc stores 26 for 0,05: it reads back as 26/512.
    EXPECT_DOUBLE_EQ(DecodeEasyBlock(1, kEasyBlocksStartBytes1.data())[EasyBlocksIndexOf(1, "parPasAcc")], 26.0 / 512);
}

TEST(EasyBlocks, RoundingTakesHalvesToEvenOnTheDecimalValue) {
    const struct {
        const char* key;
        double value;
        std::int64_t stored;
    } cases[] = {
        {"parShSBaroAlt", 0.15, 2},     // 1,5 -> 2 although 0.15 x 10 is below 1.5 in binary
        {"parShSBaroAlt", 0.25, 2},     // 2,5 -> 2
        {"parShSBaroAlt", 0.35, 4},     // 3,5 -> 4
        {"parShSBaroAlt", 0.45, 4},
        {"parShSBaroAlt", 0.14, 1},
        {"parShSBaroAlt", 0.16, 2},
        {"parShSAccTime", 0.305, 30},   // 30,5 -> 30
        {"parShSAccTime", 0.315, 32},   // 31,5 -> 32
        {"parPasAcc", 0.05, 26},        // 25,6
        {"parPasAcc", -0.05, -26},
        {"parShSAcc", 0.5, 768},        // (v + 1) x 512
        {"parShSAcc", -1.0, 0},
        {"parSpuskVtorAltPar", 200.5, 200},
        {"parSpuskVtorAltPar", 201.5, 202},
    };
    for (const auto& c : cases) {
        // The keys of this table that begin with parSpusk belong to block 2 and the others to
        // block 1. rfind with position 0 matches only at the start of the key.
        const std::uint8_t block = std::string(c.key).rfind("parSpusk", 0) == 0 ? 2 : 1;
        EXPECT_EQ(EasyStoredValue(Field(block, c.key), c.value), c.stored) << c.key << " " << c.value;
    }
}

// -0.05 x 512 = -25.6 rounds to -26, which is stored as 65536 - 26 = 65510 = 0xFFE6. Bytes 29 and
// 30 hold it, high byte first, and decoding must bring the sign back.
TEST(EasyBlocks, TheSignedFieldUsesTwosComplement) {
    TEasyBlockValues values = kEasyBlocksStart1;
    const std::size_t at = EasyBlocksIndexOf(1, "parPasAcc");
    values[at] = -0.05;
    TEasyEncoding encoded = EncodeEasyBlock(1, values);
    ASSERT_TRUE(encoded.Ok()) << encoded.Error;
    EXPECT_EQ(encoded.Bytes[29], 0xFF);
    EXPECT_EQ(encoded.Bytes[30], 0xE6);
    EXPECT_DOUBLE_EQ(DecodeEasyBlock(1, encoded.Bytes.data())[at], -26.0 / 512);
}

TEST(EasyBlocks, OnlyTheByteOneReadsAsOn) {
    const std::size_t flag = EasyBlocksIndexOf(2, "parSpuskTormOnOff");
    for (std::uint8_t byte : {0, 1, 2, 0x80, 0xFF}) {
        Bytes bytes = kEasyBlocksStartBytes2;
        // Byte 2 is the place of parSpuskTormOnOff, after the two bytes of the block's first
        // number. Other nonzero bytes must read as off, so a plain test against zero in the
        // decoder would fail here.
        bytes[2] = byte;
        EXPECT_EQ(DecodeEasyBlock(2, bytes.data())[flag], byte == 1 ? 1.0 : 0.0) << int(byte);
    }
}

// The encoder ignores the value given for this field and writes 1 at byte 17. The decoder does not
// force it: a stored 0 still reads as 0, so the two directions differ on purpose in this one
// field.
TEST(EasyBlocks, TheHiddenBarometricTimerFlagIsAlwaysWrittenOn) {
    TEasyBlockValues values = kEasyBlocksStart1;
    values[EasyBlocksIndexOf(1, "parShSBaroImitIngOnOff")] = 0;
    EXPECT_EQ(EncodeEasyBlock(1, values).Bytes[17], 1);
    Bytes bytes = kEasyBlocksStartBytes1;
    bytes[17] = 0;
    EXPECT_EQ(DecodeEasyBlock(1, bytes.data())[EasyBlocksIndexOf(1, "parShSBaroImitIngOnOff")], 0.0);
}

// Stored 0x0005 must read as 0.5 and be written as 0x0005 again. With different scales for reading
// and writing, each read followed by a write would change the delay on the controller.
TEST(EasyBlocks, AbnormalStartDelaysUseTheScaleTenBothWays) {
    for (const char* key : {"parVnStTimeoutPar", "parVnStTimeoutMainPar"}) {
        Bytes bytes = kEasyBlocksStartBytes1;
        const TEasyField& field = Field(1, key);
        bytes[field.Offset] = 0;
        bytes[field.Offset + 1] = 5;
        TEasyBlockValues values = DecodeEasyBlock(1, bytes.data());
        EXPECT_DOUBLE_EQ(values[EasyBlocksIndexOf(1, key)], 0.5) << key;
        EXPECT_EQ(EncodeEasyBlock(1, values).Bytes, bytes) << key;
    }
}

// The limits apply to the stored number after rounding and bias. 6553.5 x 10 = 65535 is the last
// that fits an unsigned field, while (127 + 1) x 512 = 65536 is one too many. A signed field ends
// at 32767, so 63.99 passes as 32763. NaN and infinity have no stored form.
TEST(EasyBlocks, AValueBeyondSixteenBitsIsRefusedNotWrapped) {
    const struct {
        const char* key;
        double value;
        bool fits;
    } cases[] = {
        {"parShSTimerApog", 7000, false},  // 70000 in a x10 field
        {"parShSTimerApog", 6553.5, true},
        {"parShSTimerApog", 6553.6, false},
        {"parShSTimerApog", -1, false},    // unsigned
        {"parShSTimerApog", -0.04, true},  // rounds to 0
        {"parShSAcc", -1.01, false},       // below the bias
        {"parShSAcc", 126.99, true},
        {"parShSAcc", 127, false},
        {"parPasAcc", 63.99, true},
        {"parPasAcc", 64, false},          // 32768 would read back negative
        {"parPasAcc", -63.99, true},
        {"parPasAcc", -64.1, false},
        {"parShSTimerApog", NAN, false},
        {"parShSTimerApog", INFINITY, false},
    };
    for (const auto& c : cases) {
        TEasyBlockValues values = kEasyBlocksStart1;
        values[EasyBlocksIndexOf(1, c.key)] = c.value;
        TEasyEncoding encoded = EncodeEasyBlock(1, values);
        EXPECT_EQ(encoded.Ok(), c.fits) << c.key << " " << c.value;
        // A refused value must leave no bytes that could be sent by mistake, and the error must
        // name the field by the caption the user sees.
        if (c.fits) continue;
        EXPECT_TRUE(encoded.Bytes.empty());
        EXPECT_NE(encoded.Error.find(Field(1, c.key).Caption), std::string::npos) << encoded.Error;
    }
    TEasyBlockValues values = kEasyBlocksStart1;
    values[EasyBlocksIndexOf(1, "parShSTimerApog")] = 7000;
    // The whole text is fixed here: a comma as decimal sign, a carriage return between the lines,
    // and limits worked back from the stored range, 65535 / 10 = 6553.5.
    EXPECT_EQ(EncodeEasyBlock(1, values).Error,
              "Значение 7000,0 параметра \"Таймер имитации апогея\" нельзя записать в контроллер:\r"
              "допустимо от 0,0 до 6553,5.");
}

TEST(EasyBlocks, EveryFieldSurvivesARoundTrip) {
    for (std::uint8_t block : {1, 2}) {
        const auto& fields = EasyBlockFields(block);
        TEasyBlockValues values;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const bool number = fields[i].Kind == TEasyFieldKind::Number || fields[i].Kind == TEasyFieldKind::SignedNumber;
            // Distinct values a step of the field's scale apart.
            values.push_back(number ? (static_cast<double>(i) * 7 + 3) / fields[i].Scale : i % 2);
        }
        // The loop gives this flag 0, since its index is even, but the encoder writes 1 whatever
        // it is given. Without this line the comparison below would fail.
        if (block == 1) values[EasyBlocksIndexOf(1, "parShSBaroImitIngOnOff")] = 1;
        TEasyEncoding encoded = EncodeEasyBlock(block, values);
        ASSERT_TRUE(encoded.Ok()) << encoded.Error;
        TEasyBlockValues decoded = DecodeEasyBlock(block, encoded.Bytes.data());
        for (std::size_t i = 0; i < fields.size(); ++i) EXPECT_DOUBLE_EQ(decoded[i], values[i]) << fields[i].Key;
    }
}

// Block 1 has 22 fields and block 2 has 11, so the values of one block are not accepted for the
// other. A block number other than 1 and 2 has no field table, and 3 throws.
TEST(EasyBlocks, AWrongNumberOfValuesIsAnError) {
    EXPECT_THROW(EncodeEasyBlock(1, kEasyBlocksStart2), std::invalid_argument);
    EXPECT_THROW(EasyBlockFields(3), std::out_of_range);
}
