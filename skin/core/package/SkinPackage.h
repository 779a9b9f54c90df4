#pragma once
// Packed skins: "SKzf", an entry count, then per entry a name, the inflated
// size and one zlib stream. The reader unpacks the whole package into
// memory; every length and size is checked against the bytes that remain
// before anything is made of it, and against what any skin can need, so a
// small file that inflates a thousandfold cannot take the memory. Every
// failure, memory running out included, is an Exception with a Russian
// message, so the skin manager keeps a skin it can show.

#include "ui/core/MemoryStream.h"
#include "ui/core/Persistent.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// No skin needs more: its largest picture (4096 × 1024 at 32 bits) in a
// picture file, with room for the file's headers (a BMP's, or a PNG's row
// filter bytes and chunks even when stored uncompressed); all its entries
// together; its packed file; and its number of entries (a skin names a few
// hundred pictures).
inline constexpr std::int64_t kMostSkinPictureBytes = 4096LL * 1024 * 4;
inline constexpr std::int64_t kPictureFileRoom = 64 * 1024;
inline constexpr std::int64_t kMostSkinEntryBytes = kMostSkinPictureBytes + kPictureFileRoom;
inline constexpr std::int64_t kMostSkinPackageBytes = 4 * kMostSkinEntryBytes;
inline constexpr std::int64_t kMostSkinFileBytes = 64 * 1024 * 1024;
inline constexpr std::int32_t kMostSkinEntries = 4096;

struct TxImageItem {
    std::string FileName;
    bool IsBitmap = false;
    std::unique_ptr<TMemoryStream> Stream;
};
using TxImageItems = std::vector<TxImageItem>;

class TxSkinConvertor : public TPersistent {
public:
    ~TxSkinConvertor() override { Clear(); }
    void Clear();
    // The image entry whose name, upper-cased, is `upperName`; nullptr when none.
    TxImageItem* FindImage(const std::string& upperName);

    std::int32_t ItemCount = 0;
    TxImageItems ImageItems;
    std::unique_ptr<TMemoryStream> OptionsStream;
    // The package being read; owned only when the reader loaded it itself.
    TStream* SourceStream = nullptr;
    std::unique_ptr<TStream> OwnedSource;

private:
    // The first item of each upper-cased name, made when the items changed in number.
    std::unordered_map<std::string, std::size_t> itemByName_;
    std::size_t itemsIndexed_ = 0;
};

// The refusals for size, said as such (nothing in the skin is damaged):
// one file or entry larger than any skin's, and `size` more bytes making all
// of a skin's files or entries together (counted in `total`) larger than any
// skin's.
void CheckSkinEntrySize(const std::string& name, std::int64_t size);
void CountSkinBytes(std::int64_t& total, std::int64_t size);
// The same for the pictures a skin's files decode to, counted at 32 bits a
// pixel: every picture once, `total` all of them so far.
inline constexpr std::int64_t kMostSkinDecodedBytes = 4 * kMostSkinPictureBytes;
void CountDecodedSkinBytes(std::int64_t& total, int width, int height);
// What the user reads when memory runs out while a skin is read.
extern const char* const kSkinOutOfMemoryText;

// Nothing when the file does not exist; otherwise the reader (made when
// there is none) holds the unpacked file. A file that does not begin with
// the magic or is larger than kMostSkinFileBytes is refused before it is
// read. Raises as ReadSkinPackage, and the reader is freed then.
void LoadSkinPackage(const std::string& fileName, std::unique_ptr<TxSkinConvertor>& reader, bool freeSource);
// Unpacks SourceStream. A wrong magic, a package cut short or with lying
// lengths, and one larger than any skin (in an entry, in all of them, or in
// their number) each raise an Exception with its Russian message; the
// reader is freed.
void ReadSkinPackage(std::unique_ptr<TxSkinConvertor>& reader);

// A package of the given entries, for tests and the internal skin's generator.
struct TSkPackageEntry {
    std::string Name;
    std::string Bytes;
};
std::string WriteSkinPackage(const std::vector<TSkPackageEntry>& entries);
