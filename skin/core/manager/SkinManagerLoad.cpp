#include "skin/core/manager/SkinManager.h"
#include "skin/core/manager/SkinLoadFailure.h"
#include "skin/core/adjust/SkinColorAdjust.h"
#include "skin/core/pixels/AlphaRects.h"
#include "skin/core/png/PngGraphic.h"
#include "skin/core/png/PngIcons.h"

#include "skin/core/options/SkinOptions.h"
#include "skin/core/package/SkinPackage.h"
#include "skin/core/startup/StartupSwitches.h"
#include "skin/core/utils/SkinFolders.h"
#include "skin/core/utils/SkinSystem.h"

#include "ui/core/Cp1251Text.h"
#include "ui/core/Exceptions.h"
#include "ui/core/HandleStream.h"
#include "ui/core/ScopeGuards.h"
#include "ui/core/TextCase.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/JpegImage.h"

#include "common/SystemText.h"

#include "platform/text/Utf8Text.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <new>
#include <optional>
#include <string_view>
#include <system_error>
#include <unordered_map>

namespace {

constexpr const char* kPackedExtension = ".skz";
constexpr const char* kOptionsFile = "Options.dat";
constexpr const char* kNoOptions = "В скине нет файла Options.dat";
constexpr const char* kNoSections = "В файле Options.dat скина нет ни одного раздела: это не настройки скина";
constexpr const char* kTestSwitch = "/sktest";

bool FileExists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool IsAscii(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The sections of an options text. A text with none is no skin's, and one
// beyond the sections or values any skin has is refused before it costs more.
void CheckOptionsSections(TSkIniParse end, const TSkIniSections& ini) {
    RefuseOversizedOptions(end);
    if (ini.Count() == 0) throw Exception(kNoSections);
}

// Options text in the single-byte code page; after the UTF-8 mark, UTF-8.
// Plain ASCII reads the same in both, and the converter's first use loads a
// module from disk.
void ReadOptionsText(TStream& stream, TSkIniSections& ini) {
    std::string bytes(static_cast<std::size_t>(stream.Size()), '\0');
    stream.SetPosition(0);
    stream.ReadBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    std::string_view text = bytes;
    const bool marked = text.starts_with(kUtf8Mark);
    if (marked) text.remove_prefix(kUtf8Mark.size());
    if (IsAscii(text) || (marked && platform::IsValidUtf8(text))) {
        CheckOptionsSections(ParseSkinOptionsText(text, ini, kSkinOptionsLimits), ini);
        return;
    }
    const std::string converted = Cp1251ToUtf8(text);
    CheckOptionsSections(ParseSkinOptionsText(converted, ini, kSkinOptionsLimits), ini);
}

std::shared_ptr<TBitmap> BitmapFrom(TStream& stream) {
    auto bitmap = std::make_shared<TBitmap>();
    stream.SetPosition(0);
    bitmap->LoadFromStream(stream);
    return bitmap;
}

// Older skins mark the clear parts of their PNG images with white of alpha
// 0; newer ones are laid over the background premultiplied.
constexpr double kOldestPremultipliedVersion = 7.45;

// Counted from its header before it is decoded, as a JPEG is: a few
// kilobytes of PNG decode to tens of megabytes.
std::shared_ptr<TBitmap> PngFrom(TStream& stream, double version, std::int64_t& decodedBytes) {
    stream.SetPosition(0);
    // Bytes that are no PNG get the decoder's own reason.
    if (const std::optional<TPNGGraphic::TPngSize> size = TPNGGraphic::HeaderSize(stream)) {
        constexpr std::uint32_t kWidest = std::numeric_limits<int>::max();
        CountDecodedSkinBytes(decodedBytes, int(std::min(size->Width, kWidest)), int(std::min(size->Height, kWidest)));
    }
    auto picture = std::make_shared<TPNGGraphic>();
    picture->LoadFromStream(stream);
    if (picture->PixelFormat() == TPixelFormat::pf32bit) {
        if (version < kOldestPremultipliedVersion)
            ZeroTransparentWhite(*picture);
        else
            PremultiplyBitmap(*picture);
    }
    return picture;
}

constexpr const char* kJpegUnreadable = "Картинка JPEG не читается: файл повреждён или это не JPEG.";

// The picture's size is counted from its header before it is decoded: a
// few hundred bytes can promise gigabytes of pixels.
std::shared_ptr<TBitmap> JpegFrom(TStream& stream, std::int64_t& decodedBytes) {
    stream.SetPosition(0);
    const std::optional<TJPEGImage::TJpegSize> size = TJPEGImage::HeaderSize(stream);
    if (!size) throw EInvalidGraphic(kJpegUnreadable);
    CountDecodedSkinBytes(decodedBytes, size->Width, size->Height);
    TJPEGImage picture;
    try {
        picture.LoadFromStream(stream);
    } catch (const EInvalidGraphic&) {
        // The decoder's own reason is in English.
        throw EInvalidGraphic(kJpegUnreadable);
    }
    auto bitmap = std::make_shared<TBitmap>();
    bitmap->Assign(&picture);
    return bitmap;
}

bool NamesJpeg(const std::string& upper) {
    return upper.find(".JPG") != std::string::npos || upper.find(".JPEG") != std::string::npos;
}

// The switch counts wherever it stands among the parameters.
bool TestSwitchGiven() {
    for (int n = 1;; ++n) {
        const std::string parameter = CommandLineParam(n);
        if (parameter.empty()) return false;
        if (AnsiLowerCase(parameter) == kTestSwitch) return true;
    }
}

}  // namespace

struct TSkinManager::TLoadedSkin {
    TSkinContent Content;
    TSkinData Data;
    bool FromPackage = false;
    std::string Name;
    bool Found = true;
};

std::string TSkinManager::AbsoluteSkinFolder() const {
    const std::string& d = skinDirectory_;
    std::string program = ApplicationFolder();
    if (d.rfind("..", 0) == 0) {
        std::string parent = program.substr(0, program.size() - 1);
        while (!parent.empty() && parent.back() != '/' && parent.back() != '\\') parent.pop_back();
        return parent + d.substr(std::min<std::size_t>(3, d.size()));
    }
    if (d.rfind("./", 0) == 0 || d.rfind(".\\", 0) == 0) return program + d.substr(2);
    if (!d.empty() && d.front() == '/') return d;
    return program + d;
}

// A packed skin is looked for in the skin folder, as folder skins are.
std::string TSkinManager::PackedPath(const std::string& name) const {
    return NormalizeFolderPath(AbsoluteSkinFolder()) + name + kPackedExtension;
}

void TSkinManager::SetSkinName(const std::string& value) {
    std::string oldName = skinName_;
    skinName_ = value;
    if (!active_) return;
    FireEvent(OnBeforeChange, this);
    if (ExtendedBorders() && !deferUpdates_ && animEffects_.SkinChanging()->Active)
        if (auto snapshot = SkinFormServices().SnapshotForms) snapshot(*this);
    SkinLoadInProgress = 1;
    ScopeExit loadEnds([] { SkinLoadInProgress = 0; });
    data_.IsActive = false;
    std::string upper = AnsiUpperCase(skinName_);
    constexpr std::size_t kExtensionLength = 4;
    if (skinName_.size() > kExtensionLength && upper.substr(upper.size() - kExtensionLength) == ".SKZ")
        skinName_.resize(skinName_.size() - kExtensionLength);
    try {
        LoadSkin();
    } catch (const Exception& e) {
        const std::string failed = skinName_;
        skinName_ = oldName;
        ShowErrorBox(SkinLoadFailureText(failed, e));
    }
    if (active_) {
        if (!deferUpdates_) BroadcastNewSkin(true);
        if (!IsLoading()) FireEvent(OnActivate, this);
    } else {
        BroadcastSkinRemoval();
        FireEvent(OnActivate, this);
    }
    SkinLoadInProgress = 0;
    FireEvent(OnAfterChange, this);
}

void TSkinManager::ReloadSkin() {
    if (IsLoading() || ComponentState().Contains(TComponentStateItem::csReading)) return;
    {
        SkinLoadInProgress = 1;
        ScopeExit loadEnds([] { SkinLoadInProgress = 0; });
        try {
            LoadSkin();
        } catch (const Exception& e) {
            ShowErrorBox(SkinLoadFailureText(skinName_, e));
        }
    }
    if (!deferUpdates_) RefreshAllForms(true);
}

void TSkinManager::LoadSkin() {
    TLoadedSkin fresh;
    fresh.Name = skinName_;
    try {
        ReadSkinInto(fresh);
    } catch (const std::bad_alloc&) {
        // The skin in use stays whole: nothing of the new one was taken yet.
        throw Exception(kSkinOutOfMemoryText);
    }
    if (!fresh.Found) {
        // No packed file, no folder and no internal skin.
        active_ = false;
        return;
    }
    // Only a whole skin replaces the one in use.
    skin_ = std::move(fresh.Content);
    // Whether the skin is in use is the broadcasts' business, not the reader's.
    fresh.Data.IsActive = data_.IsActive;
    data_ = std::move(fresh.Data);
    skinFromPackage_ = fresh.FromPackage;
    UpdateShadowTemplates(skin_, data_, active_, ExtendedBorders(), DefaultShadows, shadows_);
    skinName_ = fresh.Name;
}

void TSkinManager::ReadSkinInto(TLoadedSkin& fresh) {
    TSkIniSections ini;
    // The files read from a skin folder are bounded as a package's entries are.
    std::int64_t folderBytes = 0;
    std::unique_ptr<TxSkinConvertor> package;
    std::string packed = PackedPath(fresh.Name);
    std::filesystem::path folder = std::filesystem::path(AbsoluteSkinFolder()) / fresh.Name;
    // A skin from the editor is read from its folder even beside a packed file of its name.
    const bool editorFolder = EditorSkinMode && std::filesystem::is_directory(folder);
    if (FileExists(packed) && !editorFolder) {
        LoadSkinPackage(packed, package, true);
        fresh.Data.SkinFolder = NormalizeFolderPath(AbsoluteSkinFolder());
        fresh.FromPackage = true;
    } else if (EditorOptionsText()) {
        // The editor's text is the skin's even before a folder of its name exists.
        fresh.Data.SkinFolder = NormalizeFolderPath(folder.string());
        CheckOptionsSections(ParseSkinOptions(*EditorOptionsText(), ini, kSkinOptionsLimits), ini);
    } else if (FileExists(folder / kOptionsFile)) {
        fresh.Data.SkinFolder = NormalizeFolderPath(folder.string());
        TFileStream options((folder / kOptionsFile).string(), fmOpenRead);
        CheckSkinEntrySize(kOptionsFile, options.Size());
        CountSkinBytes(folderBytes, options.Size());
        ReadOptionsText(options, ini);
    } else {
        int index = internalSkins_.IndexOf(fresh.Name);
        if (index < 0 && internalSkins_.Count() == 0) {
            fresh.Found = false;
            return;
        }
        if (index < 0) index = 0;
        TSkStoredSkin& stored = internalSkins_.Items(index);
        fresh.Name = stored.Name;
        if (stored.Data().Size() == 0) throw Exception(kNoOptions);
        package = std::make_unique<TxSkinConvertor>();
        package->SourceStream = &stored.Data();
        ReadSkinPackage(package);
        // The stored skin keeps its data for the next load.
        package->SourceStream = nullptr;
        fresh.FromPackage = true;
    }
    if (package) {
        if (!package->OptionsStream) throw Exception(kNoOptions);
        ReadOptionsText(*package->OptionsStream, ini);
    }
    // Each picture is decoded once however many values name it, and all of
    // them together are bounded, in a folder skin as in a packed one.
    std::unordered_map<std::string, std::shared_ptr<TBitmap>> decoded;
    std::int64_t decodedBytes = 0;
    auto picture = [&](const std::string& name, bool beside) -> std::shared_ptr<TBitmap> {
        std::string upper = AnsiUpperCase(name);
        bool png = upper.find(".PNG") != std::string::npos;
        bool jpeg = NamesJpeg(upper);
        if (!png && !jpeg && upper.find(".BMP") == std::string::npos) return nullptr;
        auto read = [&](TStream& stream) {
            if (jpeg) return JpegFrom(stream, decodedBytes);
            if (png) return PngFrom(stream, fresh.Data.Version, decodedBytes);
            std::shared_ptr<TBitmap> bitmap = BitmapFrom(stream);
            CountDecodedSkinBytes(decodedBytes, bitmap->Width(), bitmap->Height());
            return bitmap;
        };
        const std::filesystem::path path(name);
        const bool fromPackage = package && !beside;
        // A full path stands as it is; a name is a file in the skin folder.
        const std::filesystem::path file =
            path.is_absolute() ? path : std::filesystem::path(fresh.Data.SkinFolder + name);
        // A package item by its upper-cased name, a file by its path (no path begins with a tab).
        const std::string key = fromPackage ? "\t" + upper : file.string();
        if (const auto known = decoded.find(key); known != decoded.end()) return known->second;
        std::shared_ptr<TBitmap>& slot = decoded[key];
        if (fromPackage) {
            if (TxImageItem* item = package->FindImage(upper)) slot = read(*item->Stream);
            return slot;
        }
        if (!FileExists(file)) return nullptr;
        TFileStream stream(file.string(), fmOpenRead);
        CheckSkinEntrySize(name, stream.Size());
        CountSkinBytes(folderBytes, stream.Size());
        slot = read(stream);
        return slot;
    };
    TSkPictureSources sources;
    sources.Skin = [&](const std::string& name) { return picture(name, false); };
    // The common sections' pictures are files beside the skin, packed or not.
    sources.Common = [&](const std::string& name) { return picture(name, true); };
    sources.CommonSections = MergeCommonSections(ini, commonSections_);
    ReadGlobalInfo(ini, fresh.Data);
    CheckSkinVersion(fresh);
    LoadSkinImages(ini, fresh.Data.Version, sources, fresh.Content, this);
    LoadSkinTextures(ini, sources, fresh.Content, this);
    CheckSkinVersion(fresh);
    LoadSkinOptions(ini, fresh.Content);
    ApplyHueOffset(fresh.Content, fresh.Data, hueOffset_);
    ApplySaturation(fresh.Content, fresh.Data, saturation_);
}

void TSkinManager::CheckSkinVersion(const TLoadedSkin& fresh) {
    // While the program is designed an old skin is always told of.
    const bool designing = ComponentState().Contains(TComponentStateItem::csDesigning);
    const std::string notice = SkinVersionNotice(fresh.Data.Version, fresh.Name, designing || TestSwitchGiven());
    if (notice.empty()) return;
    if (SkinNewerThanProgram(fresh.Data.Version)) {
        // The warning about a newer skin is not skinned as a standard dialog.
        TxSkinningRules kept = SkinningRules;
        SkinningRules.Exclude(TxSkinningRule::srStdDialogs);
        ScopeExit restore([&] { SkinningRules = kept; });
        ShowWarningBox(notice);
    } else {
        // The old-skin notice is a plain message, skinned like any other.
        ShowPlainBox(notice);
    }
}

void TSkinManager::ListSkins(TStrings& list, int kind, std::string& first) {
    first.clear();
    list.Clear();
    TStringList names;
    for (int i = 0; i < internalSkins_.Count(); ++i) names.Add(internalSkins_.Items(i).Name);
    if (names.Count() > 0) first = names.Strings(0);
    std::error_code error;
    std::filesystem::path folder = AbsoluteSkinFolder();
    if (std::filesystem::is_directory(folder, error)) {
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            std::string name = entry.path().filename().string();
            if (name.empty() || name.front() == '.') continue;
            bool added = false;
            if (entry.is_directory(error)) {
                if (kind != 1 && FileExists(entry.path() / kOptionsFile)) added = names.Add(name) >= 0;
            } else if (kind != 0 && entry.path().extension() == kPackedExtension) {
                added = names.Add(name.substr(0, name.find('.'))) >= 0;
            }
            if (added && first.empty()) first = names.Strings(names.Count() - 1);
        }
    }
    names.Sort();
    list.AddStrings(names);
}
