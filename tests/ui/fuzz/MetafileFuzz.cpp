// Any bytes as a metafile file: read whole or refused with EInvalidGraphic,
// never a crash, a hang or a read past the data; what is read saves and
// reads again with the same records.
#include "ui/core/Exceptions.h"
#include "ui/core/MemoryStream.h"
#include "ui/graphics/Metafile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TMemoryStream stream;
    stream.WriteBuffer(data, static_cast<std::int64_t>(size));
    stream.SetPosition(0);
    TMetafile metafile;
    try {
        metafile.LoadFromStream(stream);
    } catch (const EInvalidGraphic&) {
        if (!metafile.Empty()) std::abort();  // a refused file changes nothing
        return 0;
    }
    TMemoryStream saved;
    metafile.SaveToStream(saved);
    saved.SetPosition(0);
    TMetafile again;
    again.LoadFromStream(saved);
    if (again.Records().size() != metafile.Records().size() || again.Width() != metafile.Width() ||
        again.Height() != metafile.Height())
        std::abort();
    return 0;
}
