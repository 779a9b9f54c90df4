/*
 * Feeds FreeType the bytes of a font file. Open checks the file and passes its descriptor to the
 * object; Read and Close are the callbacks FreeType gets, and they find the object again through
 * the stream's descriptor pointer. Short reads are put together from cached blocks, of which the
 * least recently used gives way.
 */
#include "platform/text/detail/CachedFontStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace platform {

std::unique_ptr<CachedFontStream> CachedFontStream::Open(const std::string& path) {
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return nullptr;
    struct stat status {};
    // Asked of the open descriptor, so the type and size are those of the very file that will be
    // read. A directory can also be opened for reading, hence the test for a regular file.
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(descriptor);
        return nullptr;
    }
    return std::unique_ptr<CachedFontStream>(
        new CachedFontStream(descriptor, static_cast<unsigned long>(status.st_size)));
}

CachedFontStream::CachedFontStream(int descriptor, unsigned long size) : descriptor_(descriptor) {
    stream_.size = size;
    // The stream points back at this object, so the object must stay at one address; that is why
    // it cannot be copied.
    stream_.descriptor.pointer = this;
    stream_.read = &CachedFontStream::Read;
    stream_.close = &CachedFontStream::Close;
}

CachedFontStream::~CachedFontStream() { CloseFile(); }

void CachedFontStream::CloseFile() {
    if (descriptor_ >= 0) close(descriptor_);
    // Marks the file closed, so the destructor after FreeType's Close does nothing; a second close
    // could hit a number since given to another file.
    descriptor_ = -1;
}

// A count of zero is a seek: nonzero when it leaves the file.
unsigned long CachedFontStream::Read(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                                     unsigned long count) {
    // An offset equal to the size is still allowed: in a file of 100 bytes, 100 gives 0 and 101
    // gives 1.
    if (count == 0) return offset > stream->size ? 1 : 0;
    auto* self = static_cast<CachedFontStream*>(stream->descriptor.pointer);
    if (count <= kBlockBytes) return self->ReadThroughBlocks(offset, buffer, count);
    const ssize_t got = pread(self->descriptor_, buffer, count, static_cast<off_t>(offset));
    return got < 0 ? 0 : static_cast<unsigned long>(got);
}

void CachedFontStream::Close(FT_Stream stream) {
    static_cast<CachedFontStream*>(stream->descriptor.pointer)->CloseFile();
}

unsigned long CachedFontStream::ReadThroughBlocks(unsigned long offset, unsigned char* buffer, unsigned long count) {
    unsigned long copied = 0;
    while (copied < count) {
        const unsigned long at = offset + copied;
        // Rounds down to a block's start. A read of 100 bytes at 2000 takes 48 from the block at 0
        // and 52 from the one at 2048.
        const Block* block = BlockAt(at - at % kBlockBytes);
        // Also guards the unsigned subtraction below, which would wrap if at lay past a short last
        // block.
        if (!block || at >= block->start + block->length) break;  // past the end, or unreadable
        const unsigned long part = std::min(count - copied, block->start + block->length - at);
        std::memcpy(buffer + copied, block->bytes.get() + (at - block->start), part);
        copied += part;
    }
    return copied;
}

// The start must be a multiple of kBlockBytes, or the same bytes could be held twice. The pointer
// is good until the next call, which may refill that block.
const CachedFontStream::Block* CachedFontStream::BlockAt(unsigned long start) {
    // An unused block also has start 0; without the test for bytes it would pass for the first
    // block of the file.
    auto held = std::find_if(blocks_.begin(), blocks_.end(),
                             [&](const Block& block) { return block.bytes && block.start == start; });
    if (held == blocks_.end()) {
        // Unused blocks have lastUse 0 while uses_ counts from 1, so they are filled before a held
        // block is given up.
        held = std::min_element(blocks_.begin(), blocks_.end(),
                                [](const Block& a, const Block& b) { return a.lastUse < b.lastUse; });
        if (!held->bytes) held->bytes = std::make_unique_for_overwrite<unsigned char[]>(kBlockBytes);
        const ssize_t got = pread(descriptor_, held->bytes.get(), kBlockBytes, static_cast<off_t>(start));
        if (got < 0) {
            // Otherwise the block would still be found under its old start, though the failed read
            // may have touched its bytes.
            held->bytes.reset();  // nothing valid in it
            held->lastUse = 0;
            return nullptr;
        }
        held->start = start;
        held->length = static_cast<unsigned long>(got);
    }
    held->lastUse = ++uses_;
    return &*held;
}

}  // namespace platform
