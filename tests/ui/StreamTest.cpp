#include "ui/core/HandleStream.h"
#include "ui/core/MemoryStream.h"

#include "tests/support/SmallVolume.h"
#include "tests/support/TempFolder.h"
#include "ui/core/Exceptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

TEST(MemoryStream, ReadsShortAtTheEndAndGrowsOnWrite) {
    TMemoryStream stream;
    stream.WriteBuffer("abcdef", 6);
    EXPECT_EQ(stream.Position(), 6);
    stream.Seek(-2, TSeekOrigin::soEnd);
    char buffer[8] = {};
    EXPECT_EQ(stream.Read(buffer, 8), 2);
    EXPECT_STREQ(buffer, "ef");
    stream.SetPosition(4);
    EXPECT_THROW(stream.ReadBuffer(buffer, 3), EReadError);
    stream.SetPosition(8);  // past the end: a write fills the gap with zeros
    stream.WriteBuffer("z", 1);
    EXPECT_EQ(stream.Bytes(), std::string("abcdef\0\0z", 9));
    stream.SetSize(3);
    EXPECT_EQ(stream.Position(), 3);
    EXPECT_EQ(stream.Bytes(), "abc");
}

// A write that starts inside the stream and runs past its end overwrites
// what is there and appends the rest.
TEST(MemoryStream, AWriteAcrossTheEndOverwritesAndAppends) {
    TMemoryStream stream;
    stream.WriteBuffer("abcd", 4);
    stream.SetPosition(2);
    stream.WriteBuffer("XYZW", 4);
    EXPECT_EQ(stream.Bytes(), "abXYZW");
    EXPECT_EQ(stream.Position(), 6);
    stream.SetPosition(1);
    stream.WriteBuffer("q", 1);  // inside: the size stays
    EXPECT_EQ(stream.Bytes(), "aqXYZW");
    EXPECT_EQ(stream.Position(), 2);
}

TEST(MemoryStream, CopyFromTakesACountOrTheWholeSource) {
    TStringStream source("0123456789");
    source.SetPosition(3);
    TMemoryStream target;
    EXPECT_EQ(target.CopyFrom(source, 4), 4);
    EXPECT_EQ(target.Bytes(), "3456");
    EXPECT_EQ(target.CopyFrom(source, 0), 10);  // 0: all of it from the start
    EXPECT_EQ(target.Bytes(), "34560123456789");
    source.SetPosition(8);
    EXPECT_THROW(target.CopyFrom(source, 5), EReadError);
}

TEST(FileStream, CreatesOpensAndReportsFailuresWithTheFileName) {
    TempFolder folder;
    std::string name = (folder.Path() / "data.bin").string();
    {
        TFileStream out(name, fmCreate);
        out.WriteBuffer("hello world", 11);
        out.SetSize(5);
    }
    {
        TFileStream in(name, fmOpenRead | fmShareDenyWrite);
        EXPECT_EQ(in.Size(), 5);
        char text[6] = {};
        in.ReadBuffer(text, 5);
        EXPECT_STREQ(text, "hello");
        EXPECT_THROW(in.WriteBuffer("x", 1), EWriteError);  // opened for reading only
    }
    std::string missing = (folder.Path() / "none" / "x.bin").string();
    try {
        TFileStream in(missing, fmOpenRead);
        FAIL() << "opened a missing file";
    } catch (const EFOpenError& e) {
        EXPECT_EQ(e.Message().rfind("Не удалось открыть файл \"" + missing + "\": Файл не найден", 0), 0u) << e.Message();
    }
    try {
        TFileStream out(missing, fmCreate);
        FAIL() << "created a file in a missing folder";
    } catch (const EFCreateError& e) {
        EXPECT_EQ(e.Message().rfind("Не удалось создать файл \"" + missing + "\": ", 0), 0u) << e.Message();
    }
}

// A created file stream takes the named file's place only when it is freed
// whole, so a save that stops half-way never spoils what was saved before.
TEST(FileStream, ACreatedFileReplacesTheOldOneOnlyWhenFreedWhole) {
    TempFolder folder;
    const std::string name = folder.Write("data.bin", "saved before");
    auto contents = [&] {
        TFileStream in(name, fmOpenRead);
        std::string text(static_cast<std::size_t>(in.Size()), '\0');
        in.ReadBuffer(text.data(), in.Size());
        return text;
    };
    auto entries = [&] { return std::distance(std::filesystem::directory_iterator(folder.Path()), {}); };

    try {
        TFileStream out(name, fmCreate);
        out.WriteBuffer("half of it", 10);
        EXPECT_EQ(contents(), "saved before");  // others still read the old file meanwhile
        throw EConvertError("the save stops here");
    } catch (const EConvertError&) {
    }
    EXPECT_EQ(contents(), "saved before");
    EXPECT_EQ(entries(), 1);

    {
        TFileStream out(name, fmCreate);
        out.WriteBuffer("all of it", 9);
    }
    EXPECT_EQ(contents(), "all of it");
    EXPECT_EQ(entries(), 1);
}

// A writer that does not look at what Write returned must not have a file
// short of what it wrote put in place of the old one.
TEST(FileStream, AShortWriteKeepsTheOldFileEvenWhenNobodyChecksIt) {
    SmallVolume volume;
    const std::filesystem::path name = volume.Path() / "data.bin";
    std::ofstream(name, std::ios::binary) << "saved before";
    const std::string bytes(64 * 1024, 'x');
    volume.WhileFull([&] {
        TFileStream out(name.string(), fmCreate);
        EXPECT_LT(out.Write(bytes.data(), static_cast<std::int64_t>(bytes.size())),
                  static_cast<std::int64_t>(bytes.size()));
    });
    std::ifstream in(name, std::ios::binary);
    const std::string now(std::istreambuf_iterator<char>(in), {});
    EXPECT_TRUE(now == "saved before") << now.size() << " bytes";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(volume.Path()), {}), 1);
}
