#pragma once
// The pictures of prepared pages, kept outside the page elements: a view
// keeps only its picture's number, each picture written getting the next.
// Numbers start at 1; 0 means no picture.

#include "report/utils/TempFiles.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TGraphic;
class TPicture;
class TStream;
class TrpXMLItem;

class TrpPictureCache {
public:
    TrpPictureCache();
    ~TrpPictureCache();
    TrpPictureCache(const TrpPictureCache&) = delete;
    TrpPictureCache& operator=(const TrpPictureCache&) = delete;

    // The number of the graphic's bytes (in its own stream form); 0 for no
    // graphic or an empty one.
    int Store(TGraphic* graphic);
    int StoreBytes(std::string_view bytes);
    // The bytes of picture `number`; empty outside the cache.
    std::string Bytes(int number);
    // The picture gets picture `number`, or is emptied outside the cache.
    // Bytes in no known picture format raise TrpPreparedFileError.
    void Fetch(int number, TPicture& picture);

    int Count() const { return static_cast<int>(entries_.size()); }
    // Bytes held in the cache's streams.
    std::int64_t StoredSize() const;

    // The "picturecache" element: one "item" a picture, its bytes as hex.
    void Save(TrpXMLItem& element);
    // Malformed hex raises TrpPreparedFileError and leaves the cache empty.
    void Load(const TrpXMLItem& element);
    void Clear();

    // Changed only while the cache is empty.
    void SetFileCache(bool value);
    void SetTempDir(const std::string& folder);
    bool FileCache() const { return fileCache_; }

private:
    struct Entry {
        int stream;
        std::int64_t offset;
        std::int64_t size;
    };
    TStream& StreamFor(std::int64_t size);
    int Append(std::string_view bytes);

    std::vector<std::unique_ptr<TStream>> memoryStreams_;
    std::vector<std::unique_ptr<TrpTempFile>> fileStreams_;
    std::vector<TStream*> streams_;
    std::vector<Entry> entries_;
    bool fileCache_ = false;
    std::string tempDir_;
};
