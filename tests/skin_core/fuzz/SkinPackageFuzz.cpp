// Any bytes as a packed skin; the options entry, when there is one, through
// the options parser and the image-value reader.
#include "skin/core/options/SkinOptions.h"
#include "skin/core/package/SkinPackage.h"

#include "ui/core/Exceptions.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TMemoryStream source;
    source.WriteBuffer(data, static_cast<std::int64_t>(size));
    auto reader = std::make_unique<TxSkinConvertor>();
    reader->SourceStream = &source;
    try {
        // An Exception is the accepted way to refuse bad bytes; any other failure escapes and ends
        // the run as a finding.
        ReadSkinPackage(reader);
    } catch (const Exception&) {
        return 0;
    }
    if (!reader->OptionsStream) return 0;
    TStringList lines;
    reader->OptionsStream->SetPosition(0);
    lines.LoadFromStream(*reader->OptionsStream);
    TSkIniSections ini;
    // Only options parsed whole within the limits go on, so the readers below never get a partly
    // read set.
    if (ParseSkinOptions(lines, ini, kSkinOptionsLimits) != TSkIniParse::Whole) return 0;
    TSkinContent skin;
    TSkinData global;
    try {
        ReadGlobalInfo(ini, global);
        // Gives null for every name, so the loader runs as if no picture could be found.
        const TSkPictureSources none{[](const std::string&) { return nullptr; }};
        LoadSkinImages(ini, global.Version, none, skin, nullptr);
        LoadSkinOptions(ini, skin);
    } catch (const Exception&) {
    }
    return 0;
}
