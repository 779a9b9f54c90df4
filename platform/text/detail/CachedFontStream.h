#pragma once
// A font file as a FreeType stream: read through a descriptor, keeping the
// last few blocks read, so loading a glyph near one loaded before makes no
// system call. Reads longer than a block (whole tables, at opening) go
// straight to the file. Used only under the FreeType lock.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class CachedFontStream {
public:
    static constexpr unsigned long kBlockBytes = 2048;
    static constexpr std::size_t kBlocks = 48;

    // Null when the path is no regular file that can be read.
    static std::unique_ptr<CachedFontStream> Open(const std::string& path);

    // Closes the file unless FreeType has closed it with the face.
    ~CachedFontStream();
    CachedFontStream(const CachedFontStream&) = delete;
    CachedFontStream& operator=(const CachedFontStream&) = delete;

    // For FreeType's open arguments; it must not outlive this object.
    FT_Stream Stream() { return &stream_; }

private:
    struct Block {
        unsigned long start = 0;
        unsigned long length = 0;  // less than a block at the end of the file
        std::uint64_t lastUse = 0;
        std::unique_ptr<unsigned char[]> bytes;  // null until first used
    };

    CachedFontStream(int descriptor, unsigned long size);
    static unsigned long Read(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count);
    static void Close(FT_Stream stream);
    unsigned long ReadThroughBlocks(unsigned long offset, unsigned char* buffer, unsigned long count);
    const Block* BlockAt(unsigned long start);  // null when the file cannot be read there
    void CloseFile();

    FT_StreamRec stream_{};
    int descriptor_ = -1;
    std::array<Block, kBlocks> blocks_;
    std::uint64_t uses_ = 0;
};

}  // namespace platform
