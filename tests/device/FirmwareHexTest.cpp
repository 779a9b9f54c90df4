/*
 * Feeds Intel HEX text held in memory to ReadFirmwareHex and checks either the parsed firmware or
 * the refusal message. Well-formed records come from the builders in HexFileBuilder.h, while
 * damaged or oddly formatted lines are spelled out by hand. The first test follows one small file
 * through the result's fields, the second varies addresses, gaps and line ends in a table, and the
 * third lists inputs that must be refused, with a piece of the error expected for each. The tests
 * share no state, so they can run in any order.
 */
#include "device/firmware/FirmwareHex.h"

#include "tests/device/HexFileBuilder.h"

#include <gtest/gtest.h>

namespace {

// The second line of a file has to be a data record with at least four data bytes, since the ID is
// read from them. These four are the shortest content that passes.
const std::vector<std::uint8_t> kIdBytes = {0xAA, 0xBB, 0xCC, 0xDD};

// Takes the first vector by value and appends to that copy, so kIdBytes can be passed again and
// again without growing.
std::vector<std::uint8_t> Concat(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

TEST(ReadFirmwareHex, TakesOneDataRecordOfTheFirmwareSegment) {
    // Four ID bytes and then 0x10 to 0x1B, 16 bytes in one record.
    std::vector<std::uint8_t> data = Concat(kIdBytes, Bytes(12, 0x10));
    FirmwareHexResult result = ReadFirmwareHex(JoinLines({SegmentLine(0x0800), DataLine(0x0000, data), EndLine()}));
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.file.marker, 0x0800);
    // The ID is read with the first byte highest: AA BB CC DD gives 0xAABBCCDD.
    EXPECT_EQ(result.file.id, 0xAABBCCDDu);
    EXPECT_EQ(result.file.startAddress, 0u);
    // The ID bytes count as part of the firmware: 4 + 12 = 16. They also stay at the front of the
    // image, which the comparison with the whole of data below relies on.
    EXPECT_EQ(result.file.size, 16u);
    // The offset is printed in hex without padding, the start address with eight digits.
    EXPECT_EQ(result.file.loadLines, (std::vector<std::string>{"Offset:800", "StartAddr: 00000000"}));
    // The image has the full window size whatever the file holds, so size, not image.size(), tells
    // how much is firmware. An ASSERT is used because the next checks index into it.
    ASSERT_EQ(result.file.image.size(), FirmwareWindowSize);
    EXPECT_TRUE(std::equal(data.begin(), data.end(), result.file.image.begin()));
    EXPECT_EQ(result.file.image[16], 0xFF);
}

// The address of the first data record becomes the start address, and image offsets count from
// there. With a start of 0x1000, a byte at 0x1004 lands at offset 4 and the size is 5. The size
// follows the highest end reached by any record: two bytes at 0x20 give 0x22 even when a record at
// 0x10 comes after them.
TEST(ReadFirmwareHex, PlacesDataFromTheStartAddressAndSizesByTheHighestEnd) {
    const struct {
        const char* name;
        std::string text;
        std::uint32_t start;
        std::uint32_t size;
        // Only telling offsets are listed: the ends of records, and gap or tail bytes that must
        // still read 0xFF. In the case that fills the segment, 16 bytes from 0xFFF0 end exactly at
        // 0x10000, so offset 15 holds 11, the last of Bytes(12).
        std::vector<std::pair<std::size_t, std::uint8_t>> bytes;  // offset, value
        // A segment record adds its own "Offset:" line even when no data follow it, as the case
        // with segment 0x0801 shows.
        std::vector<std::string> loadLines;
    } cases[] = {
        {"start above zero: offsets relative to it",
         JoinLines({SegmentLine(0x0800), DataLine(0x1000, kIdBytes), DataLine(0x1004, {0x42}), EndLine()}),
         0x1000, 5, {{0, 0xAA}, {4, 0x42}, {5, 0xFF}},
         {"Offset:800", "StartAddr: 00001000"}},
        {"records out of order: the highest end, not the last",
         JoinLines({SegmentLine(0x0800), DataLine(0x0000, kIdBytes), DataLine(0x0020, {1, 2}), DataLine(0x0010, {3}),
                    EndLine()}),
         0, 0x22, {{0x10, 3}, {0x20, 1}, {0x21, 2}}, {"Offset:800", "StartAddr: 00000000"}},
        {"gaps stay 0xFF",
         JoinLines({SegmentLine(0x0800), DataLine(0x0000, kIdBytes), DataLine(0x0100, {0}), EndLine()}),
         0, 0x101, {{4, 0xFF}, {0xFF, 0xFF}, {0x100, 0}}, {"Offset:800", "StartAddr: 00000000"}},
        {"a later segment without data is harmless",
         JoinLines({SegmentLine(0x0800), DataLine(0x0000, kIdBytes), SegmentLine(0x0801),
                    HexRecordLine(5, 0, {0x08, 0, 0, 0}), EndLine()}),
         0, 4, {{3, 0xDD}}, {"Offset:800", "StartAddr: 00000000", "Offset:801"}},
        {"the data fill the segment to its last byte",
         JoinLines({SegmentLine(0x0800), DataLine(0xFFF0, Concat(kIdBytes, Bytes(12))), EndLine()}),
         0xFFF0, 16, {{15, 11}}, {"Offset:800", "StartAddr: 0000FFF0"}},
        {"blank lines, CRLF and lower case are read",
         ":020000040800f2\r\n:04000000aabbccddee\r\n\r\n   \n:00000001FF\r\n\n",
         0, 4, {{0, 0xAA}}, {"Offset:800", "StartAddr: 00000000"}},
        {"CR alone ends a line",
         SegmentLine(0x0800) + "\r" + DataLine(0, kIdBytes) + "\r\r" + EndLine() + "\r",
         0, 4, {{0, 0xAA}}, {"Offset:800", "StartAddr: 00000000"}},
        {"a UTF-8 byte-order mark before the first line",
         "\xEF\xBB\xBF" + JoinLines({SegmentLine(0x0800), DataLine(0, kIdBytes), EndLine()}),
         0, 4, {{0, 0xAA}}, {"Offset:800", "StartAddr: 00000000"}},
        {"no line end after the last record",
         SegmentLine(0x0800) + "\n" + DataLine(0, kIdBytes) + "\n" + EndLine(),
         0, 4, {{0, 0xAA}}, {"Offset:800", "StartAddr: 00000000"}},
    };
    for (const auto& c : cases) {
        FirmwareHexResult result = ReadFirmwareHex(c.text);
        // A refused file ends the whole test here, since the fields checked below have a meaning
        // only for an accepted one.
        ASSERT_TRUE(result.ok) << c.name << ": " << result.error;
        EXPECT_EQ(result.file.startAddress, c.start) << c.name;
        EXPECT_EQ(result.file.size, c.size) << c.name;
        for (auto [offset, value] : c.bytes) EXPECT_EQ(result.file.image[offset], value) << c.name << " @" << offset;
        EXPECT_EQ(result.file.loadLines, c.loadLines) << c.name;
    }
}

TEST(ReadFirmwareHex, RefusesDamagedOrUnplaceableFiles) {
    std::string segment = SegmentLine(0x0800);
    // Starting at 0x0100 rather than 0 leaves room below the start address in the same segment,
    // which the case with a byte at 0x00FF needs. The record covers 0x0100 to 0x0103, so one at
    // 0x0103 overlaps it by a single byte.
    std::string id = DataLine(0x0100, kIdBytes);
    std::string end = EndLine();
    const struct {
        const char* name;
        // The handwritten records isolate one fault each. In ":0101040042B9" the bytes add up to
        // 0x48, so the right checksum is B8 and B9 is one off. In ":0201040042B7" the checksum
        // does fit the bytes present, 0x49 + 0xB7 = 0x100, and only the count of 2 disagrees with
        // the single data byte.
        std::string text;
        // Matched as a part of the message, so the wording after it is free to change. The record
        // cut in the middle is pinned to its line number alone.
        const char* error;
    } cases[] = {
        {"empty file", "", "меньше двух строк"},
        {"one line", JoinLines({segment}), "меньше двух строк"},
        {"first line without a marker", JoinLines({end, id, end}), "Строка 1: нет маркера"},
        {"second line not a data record", JoinLines({segment, segment, id, end}), "Строка 2: нет идентификатора"},
        {"second line with three data bytes", JoinLines({segment, DataLine(0x100, {1, 2, 3}), end}),
         "Строка 2: нет идентификатора"},
        {"blank second line", JoinLines({segment, "", id, end}), "Строка 2: строка не начинается"},
        {"damaged record checksum", JoinLines({segment, id, ":0101040042B9", end}), "Строка 3: неверная контрольная сумма"},
        {"byte count longer than the line", JoinLines({segment, id, ":0201040042B7", end}), "Строка 3: длина записи"},
        {"a line of text among the records", JoinLines({segment, id, "garbage", end}), "Строка 3: строка не начинается"},
        {"unknown record type", JoinLines({segment, id, HexRecordLine(7, 0, {}), end}), "Строка 3: неизвестный тип"},
        {"data before any segment record", JoinLines({id, DataLine(0x200, kIdBytes), end}), "Строка 1: данные вне области"},
        {"data in another segment", JoinLines({segment, id, SegmentLine(0x0801), DataLine(0x0000, {1}), end}),
         "Строка 4: данные вне области"},
        {"data in a lower segment", JoinLines({SegmentLine(0x0000), id, end}), "Строка 2: данные вне области"},
        {"data below the start address", JoinLines({segment, id, DataLine(0x00FF, {1}), end}),
         "Строка 3: данные ниже начального адреса"},
        {"a record past the segment end", JoinLines({segment, id, DataLine(0xFFFC, Bytes(8)), end}),
         "Строка 3: запись выходит за границу"},
        {"overlapping records", JoinLines({segment, id, DataLine(0x0103, {1, 2}), end}), "Строка 3: данные перекрывают"},
        {"a record written twice", JoinLines({segment, id, id, end}), "Строка 3: данные перекрывают"},
        {"segment addressing", JoinLines({segment, id, HexRecordLine(2, 0, {0x10, 0x00}), end}), "Строка 3: сегментная адресация"},
        {"data after the end record", JoinLines({segment, id, end, DataLine(0x0200, {1})}), "Строка 4: данные после записи конца"},
        {"a second end record", JoinLines({segment, id, end, end}), "Строка 4: данные после записи конца"},
        {"truncated file without its end record", JoinLines({segment, id, DataLine(0x0104, {1})}), "Нет записи конца файла"},
        {"lines ended by a lone CR are counted", segment + "\r" + id + "\r\rgarbage\r" + end, "Строка 4: строка не начинается"},
        {"a byte-order mark not at the start", segment + "\n\xEF\xBB\xBF" + id + "\n" + end, "Строка 2: строка не начинается"},
        {"a record cut in the middle", segment + "\n" + id + "\n:10010400000102", "Строка 3:"},
    };
    for (const auto& c : cases) {
        FirmwareHexResult result = ReadFirmwareHex(c.text);
        EXPECT_FALSE(result.ok) << c.name;
        EXPECT_NE(result.error.find(c.error), std::string::npos) << c.name << " gave: " << result.error;
    }
}
