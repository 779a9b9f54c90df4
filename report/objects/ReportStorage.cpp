#include "report/objects/Report.h"

#include "common/UserConfigFolder.h"
#include "report/dialogs/DialogComponent.h"
#include "report/objects/Page.h"
#include "report/resources/Resources.h"
#include "report/storage/CollectionStorage.h"
#include "report/storage/TemplateStreamHooks.h"
#include "report/xml/XmlDocument.h"
#include "report/utils/ErrorReporting.h"
#include "ui/core/Exceptions.h"
#include "ui/core/HandleStream.h"
#include "ui/core/IniFiles.h"
#include "ui/core/MemoryStream.h"
#include "ui/core/ScopeGuards.h"
#include "ui/core/Writer.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kDataPageName = "Data";
constexpr double kComponentRowLeft = 60, kComponentRowStep = 64, kComponentRowTop = 20;

// A load keeps these of the template's options; the others are the host's.
void KeepHostEngineOptions(TrpEngineOptions& options, const TrpEngineOptions& host) {
    TrpEngineOptions loaded;
    loaded.Assign(&options);
    options.Assign(&host);
    options.ConvertNulls = loaded.ConvertNulls;
    options.IgnoreDevByZero = loaded.IgnoreDevByZero;
    options.DoublePass = loaded.DoublePass;
}

void KeepHostPreviewOptions(TrpPreviewOptions& options, const TrpPreviewOptions& host) {
    TrpPreviewOptions loaded;
    loaded.Assign(&options);
    options.Assign(&host);
    options.OutlineVisible = loaded.OutlineVisible;
    options.OutlineWidth = loaded.OutlineWidth;
    options.OutlineExpand = loaded.OutlineExpand;
    options.PagesInCache = loaded.PagesInCache;
    options.ThumbnailVisible = loaded.ThumbnailVisible;
}

TrpReport::CompressorMaker& CompressorMakerSlot() {
    static TrpReport::CompressorMaker maker;
    return maker;
}

TrpReport::CrypterMaker& CrypterMakerSlot() {
    static TrpReport::CrypterMaker maker;
    return maker;
}

}  // namespace

void TrpReport::SetTemplateStreamHooks(CompressorMaker compressor, CrypterMaker crypter) {
    CompressorMakerSlot() = std::move(compressor);
    CrypterMakerSlot() = std::move(crypter);
}

std::unique_ptr<TrpTemplateCompressor> TrpReport::MakeCompressor(TrpReport& report) {
    const CompressorMaker& make = CompressorMakerSlot();
    return make ? make(report) : nullptr;
}

bool TrpReport::LoadFromFile(const std::string& fileName, bool exceptionIfNotFound) {
    Clear();
    fileName_.clear();
    std::error_code ignored;
    const bool exists = fs::is_regular_file(fileName, ignored);
    if (!exists && !exceptionIfNotFound) return false;
    // A missing file raises here, in the opening, with its name.
    TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
    fileName_ = fileName;
    LoadFromStream(file);
    return exists;
}

TStream* TrpReport::UnwrapTemplate(TStream& stream, std::unique_ptr<TStream>& unpacked,
                                   std::unique_ptr<TStream>& decrypted) {
    TStream* source = &stream;
    // Runs one hook over the stream: its output is read on when it did
    // something, the stream from where it was when it left it alone.
    auto apply = [&](const auto& hook, std::unique_ptr<TStream>& kept, const char* failure) {
        const std::int64_t start = source->Position();
        auto output = std::make_unique<TMemoryStream>();
        const TrpStreamHookResult result = hook(*source, *output);
        if (result == TrpStreamHookResult::Failed) {
            errors_.Add(rpResourceManager().Get(failure));
            return false;
        }
        if (result == TrpStreamHookResult::Done) {
            output->SetPosition(0);
            kept = std::move(output);
            source = kept.get();
        } else {
            source->SetPosition(start);
        }
        return true;
    };
    if (auto compressor = MakeCompressor(*this)) {
        auto unpack = [&](TStream& in, TStream& out) { return compressor->Unpack(in, out); };
        if (!apply(unpack, unpacked, "clDecompressError")) return nullptr;
    }
    if (const auto& make = CrypterMakerSlot()) {
        auto crypter = make(*this);
        auto decrypt = [&](TStream& in, TStream& out) {
            return crypter->Decrypt(in, out, reportOptions_.PresetPassword);
        };
        if (!apply(decrypt, decrypted, "clDecryptError")) return nullptr;
    }
    return source;
}

void TrpReport::LoadFromStream(TStream& stream) {
    errors_.Clear();
    std::unique_ptr<TStream> unpacked, decrypted;
    TStream* source = &stream;
    if (CompressorMakerSlot() || CrypterMakerSlot()) {
        source = UnwrapTemplate(stream, unpacked, decrypted);
        if (!source) {
            rpReportError(*this, rpResourceManager().Get("clErrors") + "\r\n" + errors_.Text());
            return;
        }
    }
    // The host's settings outlive the template; the loaded ones only where
    // the template decides them.
    TrpEngineOptions heldEngineOptions;
    heldEngineOptions.Assign(&engineOptions_);
    TrpPreviewOptions heldPreviewOptions;
    heldPreviewOptions.Assign(&previewOptions_);
    const std::string heldIniFile = iniFile_;
    const bool heldOldStyleProgress = oldStyleProgress_;
    const bool heldShowProgress = showProgress_;
    const bool heldStoreInForm = storeInForm_;
    TrpCustomPreview* const heldPreview = preview_;
    {
        ScopeExit restore([&] {
            if (preview_ != heldPreview) SetPreview(heldPreview);
            EnsureDataPage();
            KeepHostEngineOptions(engineOptions_, heldEngineOptions);
            KeepHostPreviewOptions(previewOptions_, heldPreviewOptions);
            iniFile_ = heldIniFile;
            oldStyleProgress_ = heldOldStyleProgress;
            showProgress_ = heldShowProgress;
            storeInForm_ = heldStoreInForm;
        });
        try {
            TrpComponent::LoadFromStream(*source);
        } catch (const TrpInvalidXMLException& e) {
            // A key that decrypts into no template was the wrong key.
            errors_.Add(decrypted ? rpResourceManager().Get("Invalid password") : e.Described());
        } catch (const Exception& e) {
            errors_.Add(e.Message());
        }
    }
    // An encrypted template keeps its password as typed.
    if (!decrypted) reportOptions_.Password = UnscramblePassword(reportOptions_.Password);
    // Only what describes the template was wanted.
    if (reportOptions_.DescriptionOnly) {
        Clear();
        return;
    }
    // A protected template stays only when its password is given; a
    // preparation reading back its own copy is not asked, nor is one that
    // its password has decrypted.
    if (!ReloadingTemplate && !engineOptions_.ThreadSafeMode && !decrypted) {
        bool accepted = false;
        ScopeExit refuse([&] {
            if (!accepted) Clear();
        });
        accepted = reportOptions_.CheckPassword();
        if (!accepted) return;
    }
    if (errors_.Count() > 0) rpReportError(*this, rpResourceManager().Get("clErrors") + "\r\n" + errors_.Text());
}

void TrpReport::WriteTemplate(TStream& stream, bool saveChildren, bool saveDefaultValues, bool alwaysClassNames,
                              bool scramblePassword) {
    const std::string plain = reportOptions_.Password;
    reportOptions_.AcceptedPassword = plain;
    if (scramblePassword) reportOptions_.Password = ScramblePassword(plain);
    writingTemplate_ = true;
    ScopeExit restore([&] {
        reportOptions_.Password = plain;
        writingTemplate_ = false;
    });
    TrpComponent::SaveToStream(stream, saveChildren, saveDefaultValues, alwaysClassNames);
}

void TrpReport::SaveToStream(TStream& stream, bool saveChildren, bool saveDefaultValues, bool alwaysClassNames) {
    std::unique_ptr<TrpTemplateCompressor> compressor;
    std::unique_ptr<TrpTemplateCrypter> crypter;
    if (reportOptions_.Compressed) compressor = MakeCompressor(*this);
    if (!reportOptions_.Password.empty() && CrypterMakerSlot()) crypter = CrypterMakerSlot()(*this);
    // The password is never written as typed, unless the whole template is encrypted with it.
    if (!compressor && !crypter) return WriteTemplate(stream, saveChildren, saveDefaultValues, alwaysClassNames, true);

    TMemoryStream plainTemplate;
    WriteTemplate(plainTemplate, saveChildren, saveDefaultValues, alwaysClassNames, !crypter);
    plainTemplate.SetPosition(0);
    TMemoryStream encrypted;
    if (crypter) {
        crypter->Encrypt(plainTemplate, compressor ? static_cast<TStream&>(encrypted) : stream,
                         reportOptions_.Password);
        encrypted.SetPosition(0);
    }
    if (compressor) compressor->Pack(crypter ? encrypted : plainTemplate, stream);
}

void TrpReport::SaveToFile(const std::string& fileName) {
    // An ancestor named by its full path is written as a path from the
    // template's folder, so that the two can move together.
    if (const fs::path ancestor(parentReport_); ancestor.is_absolute()) {
        std::error_code ignored;
        const fs::path folder = fs::absolute(fileName, ignored).parent_path();
        if (fs::path relative = ancestor.lexically_relative(folder); !relative.empty()) parentReport_ = relative.string();
    }
    TMemoryStream bytes;  // a failed save leaves no half-written file behind
    SaveToStream(bytes, true, false);
    bytes.SaveToFile(fileName);
}

void TrpReport::DefineProperties(TFiler& filer) {
    TrpComponent::DefineProperties(filer);
    // Form data written with StoreInForm off keeps no collections; the
    // report XML form always does.
    if (dynamic_cast<TWriter*>(&filer) && !IsWritingObject() && !storeInForm_) return;
    auto define = [&](const std::string& name, TCollection& collection) {
        filer.DefineProperty(
            name, [this, &collection](TReader& reader) { rpLoadCollection(collection, reader, *this); },
            [this, &collection](TWriter& writer) { rpStoreCollection(collection, writer, *this); }, true);
    };
    define("Datasets", datasets_);
    define("Variables", variables_);
    define("Style", styles_);
}

void TrpReport::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) {
    if (storeInForm_) TrpComponent::GetChildren(proc, root);
}

void TrpReport::EnsureDataPage() {
    for (TrpComponent* object : AllObjects())
        if (dynamic_cast<TrpDataPage*>(object)) return;
    std::vector<TrpDialogComponent*> components;
    for (TrpComponent* object : AllObjects())
        if (auto* component = dynamic_cast<TrpDialogComponent*>(object)) components.push_back(component);
    auto* page = new TrpDataPage(this);
    if (FindObject(kDataPageName))
        page->GiveUniqueName();
    else
        page->SetName(kDataPageName);
    page->SetIndexInParent(0);
    // Non-visual objects belong on the data page, in a row.
    double left = kComponentRowLeft;
    for (TrpDialogComponent* component : components) {
        component->SetParent(page);
        component->SetLeft(left);
        component->SetTop(kComponentRowTop);
        left += kComponentRowStep;
    }
}

std::unique_ptr<TCustomIniFile> TrpReport::SettingsStore() const {
    // The key's last part names an INI file in the user's configuration folder.
    std::string name = iniFile_;
    const std::size_t slash = name.find_last_of("\\/");
    if (slash != std::string::npos) name = name.substr(slash + 1);
    if (name.empty()) name = "report";
    if (!name.ends_with(".ini")) name += ".ini";
    const fs::path folder = UserConfigFolder();
    std::error_code ignored;  // a folder that cannot be made fails the write, with its message
    fs::create_directories(folder, ignored);
    return std::make_unique<TIniFile>((folder / name).string());
}
