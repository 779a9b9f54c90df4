#pragma once
// What every writer of a whole file owes its user: the new bytes go to a file
// beside the target that is renamed over it, so a full disk leaves the old
// file whole and nothing else behind, a pipe is refused instead of filled, a
// link is written through, and the file keeps its permissions.
//
// A test program includes this once and instantiates the suite over its own
// table of writers:
//   INSTANTIATE_TEST_SUITE_P(Module, FileWriterTest, ::testing::ValuesIn(kWriters), FileWriterName);

#include "tests/support/SmallVolume.h"
#include "tests/support/TempFolder.h"
#include "ui/core/Exceptions.h"
#include "ui/core/ScopeGuards.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

struct FileWriter {
    const char* name;
    // Writes the named file whole, with far more bytes than a small volume
    // has room for.
    std::function<void(const std::string& file)> write;
    // How the message of a failed write begins, given the file's name.
    std::function<std::string(const std::string& file)> failureStart;
};

inline std::string RussianWriteFailure(const std::string& file) {
    return "Не удалось записать файл \"" + file + "\": ";
}

inline void PrintTo(const FileWriter& writer, std::ostream* out) { *out << writer.name; }

inline std::string FileWriterName(const ::testing::TestParamInfo<FileWriter>& info) { return info.param.name; }

namespace file_writer_tests {

constexpr const char* kOldContents = "what was saved before";

inline std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::size_t EntriesIn(const std::filesystem::path& folder) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

// Whether the file still holds what was saved before, with a short look at
// what it holds otherwise.
inline ::testing::AssertionResult HoldsTheOldContents(const std::filesystem::path& file) {
    const std::string now = Contents(file);
    if (now == kOldContents) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << now.size() << " bytes: " << now.substr(0, 40);
}

inline void WriteOld(const std::filesystem::path& file) { std::ofstream(file, std::ios::binary) << kOldContents; }

// The message of what the write raised; empty when it raised nothing.
inline std::string FailureOf(const std::function<void()>& write) {
    try {
        write();
    } catch (const Exception& error) {
        return error.Message().empty() ? "(an empty message)" : error.Message();
    }
    return {};
}

}  // namespace file_writer_tests

class FileWriterTest : public ::testing::TestWithParam<FileWriter> {};

TEST_P(FileWriterTest, AFullDiskLeavesTheOldFileWholeAndNothingElse) {
    using namespace file_writer_tests;
    SmallVolume volume;
    const std::filesystem::path file = volume.Path() / "saved.file";
    WriteOld(file);
    std::string message;
    volume.WhileFull([&] { message = FailureOf([&] { GetParam().write(file.string()); }); });
    const std::string start = GetParam().failureStart(file.string());
    EXPECT_EQ(message.rfind(start, 0), 0u) << message;
    EXPECT_TRUE(HoldsTheOldContents(file));
    EXPECT_EQ(EntriesIn(volume.Path()), 1u);
}

// A reader waiting on the pipe would take the bytes, or a writer would wait
// for one for ever.
TEST_P(FileWriterTest, APipeIsRefusedAndGetsNothing) {
    using namespace file_writer_tests;
    TempFolder folder;
    const std::filesystem::path pipe = folder.Path() / "saved.file";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ScopeExit closeReader([reader] { ::close(reader); });
    EXPECT_NE(FailureOf([&] { GetParam().write(pipe.string()); }), "");
    char byte;
    EXPECT_LT(::read(reader, &byte, 1), 1);
    struct stat info {};
    ASSERT_EQ(::lstat(pipe.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(EntriesIn(folder.Path()), 1u);
}

TEST_P(FileWriterTest, ALinkStaysALinkAndItsFileGetsTheBytes) {
    using namespace file_writer_tests;
    TempFolder folder;
    const std::filesystem::path real = folder.Path() / "real.file", link = folder.Path() / "saved.file";
    WriteOld(real);
    std::filesystem::create_symlink("real.file", link);
    GetParam().write(link.string());
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_FALSE(HoldsTheOldContents(real));
    EXPECT_GT(Contents(real).size(), 0u);
    EXPECT_EQ(EntriesIn(folder.Path()), 2u);
}

TEST_P(FileWriterTest, TheNewFileKeepsTheOldOnesPermissions) {
    using namespace file_writer_tests;
    TempFolder folder;
    const std::filesystem::path file = folder.Path() / "saved.file";
    WriteOld(file);
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    GetParam().write(file.string());
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_FALSE(HoldsTheOldContents(file));
    EXPECT_EQ(EntriesIn(folder.Path()), 1u);
}
