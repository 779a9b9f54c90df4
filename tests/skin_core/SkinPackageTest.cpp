/*
 * Checks the reading of skin packages at two levels: whole packages through ReadSkinPackage and
 * LoadSkinPackage, and single zlib streams through TZDecompressionStream. Most packages are made
 * in memory by WriteSkinPackage and then cut or patched at computed offsets. Those offsets rest on
 * the layout: a four-byte magic, a four-byte entry count, then for each entry a name length, the
 * name, the unpacked size and a zlib stream. A refusal arrives as an exception, and the reader,
 * passed by reference, must then be empty.
 */
#include "skin/core/package/SkinPackage.h"
#include "skin/core/package/ZStreams.h"

#include "tests/support/TempFolder.h"

#include "ui/core/Exceptions.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>

namespace {

// The bytes depend on position and seed alone, so a failing comparison can be repeated and two
// seeds give different entries. The remainder is at most 250 and the extra one is added on every
// thirteenth byte, so a value never exceeds 251. With seed 1 the text starts 2, 8, 15.
std::string Bytes(std::size_t n, int seed) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 7 + seed) % 251 + (i % 13 == 0 ? 1 : 0));
    return s;
}

// The order matters: tests use index 0 for the options and count the other three as image items 0
// to 2. The empty last entry still has a zlib stream of its own, which the case cut in the last
// stream relies on.
const std::vector<TSkPackageEntry> kEntries{
    {"Options.dat", "[GLOBALINFO]\r\nVERSION=8\r\nMASTERBITMAP=MASTER.BMP\r\n"},
    {"ButtonHuge.bmp", Bytes(3000, 1)},
    {"Master.bmp", Bytes(70000, 2)},  // more than one input buffer
    {"readme.txt", ""},
};

// The reader keeps a bare pointer to the source, so callers declare the source first and let it
// outlive the reader. The package is copied into the stream, which is why a temporary string may
// be passed. The stream is not rewound here; tests that build a TZDecompressionStream themselves
// set the position.
std::unique_ptr<TxSkinConvertor> ReaderOver(const std::string& package, TMemoryStream& source) {
    source.Clear();
    source.WriteBuffer(package.data(), static_cast<std::int64_t>(package.size()));
    auto reader = std::make_unique<TxSkinConvertor>();
    reader->SourceStream = &source;
    return reader;
}

// Takes the whole memory of the stream from its first byte, whatever its current position.
std::string SkinPackageText(TMemoryStream& s) { return std::string(s.Memory(), static_cast<std::size_t>(s.Size())); }

// Where a package's fields lie, to damage them one by one.
std::size_t FirstSizeOffset() { return 4 + 4 + 4 + kEntries[0].Name.size(); }

}  // namespace

// The options entry goes to OptionsStream and is left out of ItemCount, so four packed entries
// give three items in package order. The source has to end exactly behind the last zlib stream.
// FindImage is asked with the upper-case name: the entry's own spelling, Master.bmp, finds
// nothing, though FileName keeps the spelling as packed.
TEST(SkinPackage, ReadsWhatTheWriterPacked) {
    std::string package = WriteSkinPackage(kEntries);
    TMemoryStream source;
    auto reader = ReaderOver(package, source);
    ReadSkinPackage(reader);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->ItemCount, 3);
    ASSERT_TRUE(reader->OptionsStream);
    EXPECT_EQ(SkinPackageText(*reader->OptionsStream), kEntries[0].Bytes);
    ASSERT_EQ(reader->ImageItems.size(), 3u);
    EXPECT_EQ(reader->ImageItems[0].FileName, "ButtonHuge.bmp");
    EXPECT_TRUE(reader->ImageItems[0].IsBitmap);
    EXPECT_EQ(SkinPackageText(*reader->ImageItems[1].Stream), kEntries[2].Bytes);
    EXPECT_FALSE(reader->ImageItems[2].IsBitmap);
    EXPECT_EQ(reader->ImageItems[2].Stream->Size(), 0);
    EXPECT_EQ(source.Position(), static_cast<std::int64_t>(package.size()));
    EXPECT_EQ(reader->FindImage("MASTER.BMP"), &reader->ImageItems[1]);
    EXPECT_EQ(reader->FindImage("Master.bmp"), nullptr);
}

// A name that failed to match would turn the options into an ordinary item, so the item list is
// checked for being empty as well.
TEST(SkinPackage, OptionsEntryNameInAnyCase) {
    for (const char* name : {"OPTIONS.DAT", "options.dat"}) {
        TMemoryStream source;
        auto reader = ReaderOver(WriteSkinPackage({{name, "[A]"}}), source);
        ReadSkinPackage(reader);
        ASSERT_TRUE(reader && reader->OptionsStream) << name;
        EXPECT_TRUE(reader->ImageItems.empty());
    }
}

// Each case changes one thing in a good package. Without the magic the file is no package at all;
// once the magic is there, a cut or a false number gives the message about damage.
TEST(SkinPackage, DamagedPackagesAreRefused) {
    const std::string good = WriteSkinPackage(kEntries);
    const std::string damaged = "Файл скина повреждён: данные обрываются раньше, чем обещают его заголовки";
    // Overwrites four bytes, lowest first, in a copy of the good package: 500 is 0x1F4 and becomes
    // F4 01 00 00. Going through the unsigned type lets negative values be stored too, -1 as four
    // FF bytes. Offset 4 is the entry count, 8 the first name's length and FirstSizeOffset(), here
    // 23, the first unpacked size, which is truly 50.
    auto withInt = [&](std::size_t at, std::int32_t value) {
        std::string p = good;
        for (int i = 0; i < 4; ++i) p[at + i] = static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF);
        return p;
    };
    std::string badStream = good;
    // Four bytes skip the size field and three more lead past the two-byte zlib header, so the
    // damage lies in the deflate data and not in a field of the package.
    badStream[FirstSizeOffset() + 4 + 3] ^= 0x55;  // inside the first zlib stream
    struct Case {
        const char* what;
        std::string package;
        std::string message;
    } cases[] = {
        {"lower-case magic", "skzf" + good.substr(4), "Это не упакованный файл скина"},
        {"empty file", "", "Это не упакованный файл скина"},
        {"only the magic", good.substr(0, 4), damaged},
        {"cut in the count", good.substr(0, 6), damaged},
        {"cut in a name", good.substr(0, 14), damaged},
        {"cut in a size", good.substr(0, FirstSizeOffset() + 2), damaged},
        {"cut in a stream", good.substr(0, FirstSizeOffset() + 20), damaged},
        {"cut in the last stream", good.substr(0, good.size() - 3), damaged},
        {"more entries than there are", withInt(4, 9), damaged},
        {"negative count", withInt(4, -1), damaged},
        {"name longer than the file", withInt(8, 0x7FFFFFF0), damaged},
        {"negative name length", withInt(8, -5), damaged},
        {"size past any inflation", withInt(FirstSizeOffset(), 0x7FFFFFF0), damaged},
        {"size larger than the stream", withInt(FirstSizeOffset(), 500), damaged},
        {"size smaller than the stream", withInt(FirstSizeOffset(), 5), damaged},
        {"negative size", withInt(FirstSizeOffset(), -1), damaged},
        {"corrupt stream", badStream, ""},
    };
    for (const Case& c : cases) {
        TMemoryStream source;
        auto reader = ReaderOver(c.package, source);
        try {
            ReadSkinPackage(reader);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const Exception& e) {
            // An empty text stands for any message: the corrupt stream only has to be refused, in
            // whatever words.
            if (!c.message.empty()) {
                EXPECT_EQ(e.Message(), c.message) << c.what;
            }
        }
        EXPECT_FALSE(reader) << c.what;  // freed
    }
}

// A package whose last zlib stream was cut short: every byte of its
// entry may already have come out, but the stream never reached its end,
// so the package is not whole. A stored block shows the entry's bytes as
// they are, so that one of them can be changed with the checksum gone too.
TEST(SkinPackage, ALastStreamThatNeverEndsIsRefused) {
    // Ten bytes, under the same entry name as kEntries[0], so FirstSizeOffset() is right for this
    // package too.
    const std::string options = "[A]\r\nK=V\r\n";
    const std::string packed = WriteSkinPackage({{"Options.dat", options}});
    // The size field counts unpacked bytes, so it stays true when the stream behind it is replaced
    // by one packed in another way.
    std::string stored = packed.substr(0, FirstSizeOffset() + 4);  // up to the entry's zlib stream
    uLongf room = compressBound(static_cast<uLong>(options.size()));
    std::string zlibStream(room, '\0');
    // Level 0 stores the bytes without compressing them. compress2 takes the room available in the
    // last variable and leaves the used length there.
    ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(zlibStream.data()), &room,
                        reinterpret_cast<const Bytef*>(options.data()), static_cast<uLong>(options.size()), 0),
              Z_OK);
    // Cuts off the unused room, which would otherwise follow the stream as zero bytes.
    zlibStream.resize(room);
    stored += zlibStream;
    constexpr std::size_t kChecksum = 4;
    // A zlib stream ends in a four-byte Adler-32 checksum. Without it the ten entry bytes can
    // still be inflated, so a reader that only counted them would accept the changed one.
    std::string changed = stored.substr(0, stored.size() - kChecksum);
    changed[changed.find("K=V") + 2] = 'W';
    struct Case {
        std::string what, package;
    };
    std::vector<Case> cases{{"the changed byte without its checksum", changed}};
    // Cuts of one to four bytes shorten only the checksum; five and six also reach the end of the
    // deflate data.
    for (std::size_t cut = 1; cut <= 6; ++cut)
        cases.push_back({"cut by " + std::to_string(cut), packed.substr(0, packed.size() - cut)});
    for (const Case& c : cases) {
        TMemoryStream source;
        auto reader = ReaderOver(c.package, source);
        try {
            ReadSkinPackage(reader);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "Файл скина повреждён: данные обрываются раньше, чем обещают его заголовки")
                << c.what;
        }
        EXPECT_FALSE(reader) << c.what;
    }
    // The stored package whole is read, so what the cases refuse is the cut alone.
    TMemoryStream source;
    auto reader = ReaderOver(stored, source);
    ReadSkinPackage(reader);
    ASSERT_TRUE(reader && reader->OptionsStream);
    EXPECT_EQ(SkinPackageText(*reader->OptionsStream), options);
}

// A path with no file behind it leaves the reader empty and throws nothing. After a good load
// SourceStream is null, so the reader does not point at a stream that served only the loading.
TEST(SkinPackage, LoadFromFileAndMissingFile) {
    TempFolder folder;
    std::string path = (folder.Path() / "Skin.skz").string();
    std::string package = WriteSkinPackage(kEntries);
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // it is loaded.
    std::ofstream(path, std::ios::binary).write(package.data(), static_cast<std::streamsize>(package.size()));
    std::unique_ptr<TxSkinConvertor> reader;
    LoadSkinPackage((folder.Path() / "None.skz").string(), reader, true);
    EXPECT_FALSE(reader);
    LoadSkinPackage(path, reader, true);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->ImageItems.size(), 3u);
    EXPECT_EQ(reader->SourceStream, nullptr);
}

// Entries lie back to back, so after one is read the source must stand at the next name length,
// with the checksum behind the data consumed too.
TEST(ZDecompressionStream, EntriesLeaveTheSourceAtTheNextHeader) {
    std::string a = Bytes(5000, 3), b = Bytes(300, 4);
    std::string package = WriteSkinPackage({{"a", a}, {"b", b}});
    TMemoryStream source;
    source.WriteBuffer(package.data(), static_cast<std::int64_t>(package.size()));
    // Magic, count, name length, the one-letter name and the size make 17 bytes; the first zlib
    // stream starts there.
    source.SetPosition(4 + 4 + 4 + 1 + 4);
    std::string out(a.size(), '\0');
    {
        TZDecompressionStream first(source);
        EXPECT_EQ(first.Read(out.data(), static_cast<std::int64_t>(out.size())), static_cast<std::int64_t>(a.size()));
    }
    EXPECT_EQ(out, a);
    std::int64_t header = source.Position();
    std::int32_t nameLength = 0;
    source.ReadBuffer(&nameLength, 4);
    EXPECT_EQ(nameLength, 1);
    // From the second entry's header, nine bytes lead over name length, one-letter name and size
    // to its stream.
    source.SetPosition(header + 4 + 1 + 4);
    TZDecompressionStream second(source);
    std::string outB(b.size(), '\0');
    EXPECT_EQ(second.Read(outB.data(), static_cast<std::int64_t>(outB.size())), static_cast<std::int64_t>(b.size()));
    EXPECT_EQ(outB, b);
    EXPECT_EQ(source.Position(), static_cast<std::int64_t>(package.size()));
}

// Positions count unpacked bytes of one entry. A forward seek inflates and drops what lies
// between, as deflate data has no index; the only way back is to 0, which starts over.
TEST(ZDecompressionStream, SeeksForwardAndBackToItsOwnStart) {
    std::string a = Bytes(20000, 5), b = Bytes(40, 6);
    std::string package = WriteSkinPackage({{"a", a}, {"b", b}});
    TMemoryStream source;
    source.WriteBuffer(package.data(), static_cast<std::int64_t>(package.size()));
    // Past the first entry, to the second one's stream.
    source.SetPosition(4 + 4 + 4 + 1 + 4);
    { TZDecompressionStream(source).Seek(0, TSeekOrigin::soEnd); }
    // Seeking the first stream to its end has left the source at the second header, so a relative
    // step of nine bytes reaches the stream of b.
    source.Seek(4 + 1 + 4, TSeekOrigin::soCurrent);
    TZDecompressionStream stream(source);
    char c[10];
    ASSERT_EQ(stream.Read(c, 10), 10);
    EXPECT_EQ(std::string(c, 10), b.substr(0, 10));
    // Ten bytes were read, so five more give 15, and the next byte read must be b[15].
    EXPECT_EQ(stream.Seek(5, TSeekOrigin::soCurrent), 15);
    ASSERT_EQ(stream.Read(c, 1), 1);
    EXPECT_EQ(c[0], b[15]);
    EXPECT_EQ(stream.Seek(30, TSeekOrigin::soBeginning), 30);
    // Rewinding starts this entry again, not the package.
    EXPECT_EQ(stream.Seek(0, TSeekOrigin::soBeginning), 0);
    ASSERT_EQ(stream.Read(c, 10), 10);
    EXPECT_EQ(std::string(c, 10), b.substr(0, 10));
    // The end is at the unpacked length of b, 40. From there both a step of -1 and the absolute
    // target 3 lie behind the position without being 0, and both throw.
    EXPECT_EQ(stream.Seek(0, TSeekOrigin::soEnd), 40);
    try {
        stream.Seek(-1, TSeekOrigin::soCurrent);
        ADD_FAILURE() << "moved backwards";
    } catch (const EZDecompressionError& e) {
        EXPECT_STREQ(e.what(), "Invalid ZStream operation!");
    }
    EXPECT_THROW(stream.Seek(3, TSeekOrigin::soBeginning), EZDecompressionError);
    EXPECT_THROW(stream.Write(c, 1), EZDecompressionError);
}

// 0x78BB is 30907, or 31 * 997, so the header passes zlib's check and the request for a dictionary
// is what fails. zlib reports that with a positive code, which a test for negative codes alone
// would let through.
TEST(ZDecompressionStream, StreamAskingForAPresetDictionaryIsAnError) {
    // zlib header with the preset-dictionary flag, then the dictionary's id.
    const std::string wantsDictionary{'\x78', '\xBB', '\x01', '\x02', '\x03', '\x04', '\x03', '\x00'};
    TMemoryStream source;
    source.WriteBuffer(wantsDictionary.data(), static_cast<std::int64_t>(wantsDictionary.size()));
    source.SetPosition(0);
    TZDecompressionStream stream(source);
    char c[4];
    try {
        stream.Read(c, 4);
        ADD_FAILURE() << "read without the dictionary";
    } catch (const EZDecompressionError& e) {
        EXPECT_STREQ(e.what(), "need dictionary");
    }
}

// zlib that cannot take the memory it needs to start: the stream's own
// error class and zlib's text, as for any other zlib failure of a package.
TEST(ZDecompressionStream, AStartWithoutMemoryIsADecompressionError) {
    z_stream z{};
    // zlib puts in its own allocator where this field is null, so a function that gives nothing is
    // needed to make the start fail.
    z.zalloc = [](voidpf, uInt, uInt) -> voidpf { return Z_NULL; };
    z.zfree = [](voidpf, voidpf) {};
    try {
        StartZDecompression(z);
        // Reached only if the start succeeds against expectation; it then frees the state before
        // the failure is noted.
        inflateEnd(&z);
        ADD_FAILURE() << "started";
    } catch (const EZDecompressionError& e) {
        EXPECT_EQ(e.Code(), Z_MEM_ERROR);
        EXPECT_STREQ(e.what(), "insufficient memory");
    }
}

// Codes go in with their sign: needing a dictionary is the positive 2, the errors are negative.
TEST(ZDecompressionStream, ErrorTexts) {
    EXPECT_EQ(ZlibErrorText(2), "need dictionary");
    EXPECT_EQ(ZlibErrorText(-3), "data error");
    EXPECT_EQ(ZlibErrorText(-6), "incompatible version");
}

// The magic is looked at before the file is read, and a file larger than
// any packed skin is not read at all.
TEST(SkinPackage, AFileThatIsNoPackageOrFarTooLargeIsRefusedUnread) {
    TempFolder folder;
    const struct {
        const char* what;
        std::string start;
        std::uintmax_t size;
        const char* message;
    } cases[] = {
        {"no package", "PK\3\4", 1000, "Это не упакованный файл скина"},
        {"far too large", "SKzf", kMostSkinFileBytes + 1, "Файл скина слишком велик"},
    };
    for (const auto& c : cases) {
        const std::filesystem::path path = folder.Path() / "Skin.skz";
        std::ofstream(path, std::ios::binary) << c.start;
        // Stretches the file without writing its content. The second case has the right magic and
        // is one byte over the limit, so size alone can refuse it.
        std::filesystem::resize_file(path, c.size);
        std::unique_ptr<TxSkinConvertor> reader;
        try {
            LoadSkinPackage(path.string(), reader, true);
            ADD_FAILURE() << c.what << ": read";
        } catch (const Exception& e) {
            // Only the beginning is compared, so the message may go on with details.
            EXPECT_EQ(e.Message().rfind(c.message, 0), 0u) << c.what << ": " << e.Message();
        }
        EXPECT_FALSE(reader) << c.what;
    }
}
