/*
 * Runs OpenFirmwareFile on real files in a temporary folder and checks what it leaves in the
 * Firmware* globals and in the caller's log lines. An accepted file replaces the globals and fills
 * the log; a refused one throws EFirmwareFileError and must leave both as they were. The globals
 * outlive a single test, so the test of refusals loads a good file of its own first and compares
 * against that.
 */
#include "device/firmware/FirmwareImage.h"

#include "device/firmware/FirmwareChecksum.h"
#include "tests/device/HexFileBuilder.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(OpenFirmwareFile, TakesHeaderImageAndChecksumAndWritesTheLogLines) {
    TempFolder folder;
    // Seven bytes, of which the first four are the ID and also count towards the size and the
    // checksum.
    std::vector<std::uint8_t> data = {0xAA, 0xBB, 0xCC, 0xDD, 'a', 'b', 'c'};
    std::string file = folder.Write("fw.hex", JoinLines({SegmentLine(0x0800), DataLine(0x0000, data), EndLine()}));

    std::vector<std::string> memo;
    OpenFirmwareFile(file, memo);

    EXPECT_TRUE(FirmwareLoaded);
    EXPECT_EQ(FirmwareId, 0xAABBCCDDu);
    EXPECT_EQ(FirmwareSize, 7u);
    EXPECT_TRUE(std::equal(data.begin(), data.end(), FirmwareImage.begin()));
    EXPECT_EQ(FirmwareImage[7], 0xFF);
    // The checksum covers FirmwareSize bytes only, not the 0xFF filling behind them.
    EXPECT_EQ(FirmwareChecksum, ChecksumOfBytes(data.data(), data.size()));
    char checksumLine[64];
    std::snprintf(checksumLine, sizeof checksumLine, "Контрольная сумма: 0х%08X", FirmwareChecksum);
    // The order is part of the check: marker and ID first, then the lines gathered while reading
    // the records, then size, checksum and the closing rule. The marker is padded to four digits
    // here, while the "Offset:" line prints the same value as 800.
    EXPECT_EQ(memo, (std::vector<std::string>{"Marker: 0800", "Record Id: AABBCCDD", "Offset:800",
                                              "StartAddr: 00000000", "Размер файла: 7 байт", checksumLine,
                                              "---------------------------"}));
}

// The ID takes offsets 0 to 3 and 'x' sits at 5, so offset 4 is written by no record. It keeps the
// filling value 0xFF and goes into the checksum as such, which makes six bytes instead of the five
// the file contains.
TEST(OpenFirmwareFile, ChecksumsTheGapsAsTheyAreSent) {
    TempFolder folder;
    std::string file = folder.Write(
        "fw.hex", JoinLines({SegmentLine(0x0800), DataLine(0x0000, {0xFF, 0xFF, 0xFF, 0xFF}), DataLine(0x0005, {'x'}), EndLine()}));
    std::vector<std::string> memo;
    OpenFirmwareFile(file, memo);
    std::uint8_t sent[] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'x'};
    EXPECT_EQ(FirmwareSize, 6u);
    EXPECT_EQ(FirmwareChecksum, ChecksumOfBytes(sent, sizeof sent));
}

// A file has to be read and checked to the end before anything is stored. The broken and the cut
// file both begin with a good 64-byte record, so storing while reading would show up as a changed
// global or a log line.
TEST(OpenFirmwareFile, ADamagedOrMissingFileLeavesTheImageTakenBefore) {
    TempFolder folder;
    std::string good = folder.Write("good.hex", JoinLines({SegmentLine(0x0800), DataLine(0, Bytes(64, 1)), EndLine()}));
    std::string broken = folder.Write("broken.hex", JoinLines({SegmentLine(0x0800), DataLine(0, Bytes(64, 1)), ":0101040042B9", EndLine()}));
    std::string truncated = folder.Write("cut.hex", JoinLines({SegmentLine(0x0800), DataLine(0, Bytes(64, 1))}));
    const struct {
        std::string file;
        const char* message;
    } cases[] = {
        {broken, "Строка 3: неверная контрольная сумма"},
        {truncated, "Нет записи конца файла"},
        {(folder.Path() / "missing.hex").string(), "Не удалось открыть"},
        {folder.Path().string(), "Не удалось"},
    };
    std::vector<std::string> memo;
    OpenFirmwareFile(good, memo);
    ASSERT_TRUE(FirmwareLoaded);
    // Values taken after the good load; each refusal below is compared with these, not with an
    // empty state.
    const auto image = FirmwareImage;
    const std::uint32_t size = FirmwareSize, id = FirmwareId, checksum = FirmwareChecksum;
    for (const auto& c : cases) {
        // Drops the lines of the good load, so the later check for an empty log speaks of the
        // refused file alone.
        memo.clear();
        try {
            OpenFirmwareFile(c.file, memo);
            // Reached only when no exception came. The failure is recorded and the loop goes on
            // with the next file.
            ADD_FAILURE() << c.file << " was taken";
        } catch (const EFirmwareFileError& error) {
            EXPECT_NE(error.Message().find(c.message), std::string::npos) << error.Message();
        }
        EXPECT_TRUE(FirmwareLoaded) << c.file;
        EXPECT_EQ(FirmwareSize, size) << c.file;
        EXPECT_EQ(FirmwareId, id) << c.file;
        EXPECT_EQ(FirmwareChecksum, checksum) << c.file;
        EXPECT_TRUE(FirmwareImage == image) << c.file;
        EXPECT_TRUE(memo.empty()) << c.file;
    }
}

// Compares the entire message, where the other tests look for a part of it. The reader's error
// text follows a fixed first sentence and has to end in a full stop, since the two are shown
// together.
TEST(OpenFirmwareFile, ARefusalIsToldInWholeSentences) {
    TempFolder folder;
    const struct {
        std::string text;
        const char* told;
    } cases[] = {
        {JoinLines({SegmentLine(0x0800), DataLine(0, Bytes(64, 1))}),
         "Файл прошивки повреждён и не принят. Нет записи конца файла: файл обрезан."},
        {EndLine(), "Файл прошивки повреждён и не принят. В файле меньше двух строк."},
        {JoinLines({SegmentLine(0x0800), DataLine(0, Bytes(64, 1)), ":0101040042B9", EndLine()}),
         "Файл прошивки повреждён и не принят. Строка 3: неверная контрольная сумма записи."},
    };
    for (const auto& c : cases) {
        std::vector<std::string> memo;
        try {
            OpenFirmwareFile(folder.Write("refused.hex", c.text), memo);
            ADD_FAILURE() << c.told << ": the file was taken";
        } catch (const EFirmwareFileError& error) {
            EXPECT_EQ(error.Message(), c.told) << "told: " << error.Message();
        }
    }
}
