/*
 * Keeps a list of image formats and lets a picture hold one graphic of the class a format names.
 * Loading looks the class up by file extension, form data by class name; MakeGraphic then creates
 * an object of it, and the object reads its own data. Loading, copying and form data all end in
 * Take, which installs the new graphic only once it is filled and then fires OnChange, so a failed
 * read leaves the old graphic in place. The format list is shared by the whole process and used
 * under its lock.
 */
#include "ui/graphics/Picture.h"

#include "ui/core/Exceptions.h"
#include "ui/core/Filer.h"
#include "ui/core/MemoryStream.h"
#include "ui/core/TextCase.h"
#include "ui/core/TypeInfo.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Icon.h"

#include <mutex>

namespace {

struct Format {
    std::string extension;  // lower case
    std::string description;
    const TClassInfo* graphicClass;
};

struct Formats {
    // Guards `list`; the registry functions below hold it while they read or change the entries.
    std::mutex lock;
    std::vector<Format> list{{"bmp", "Bitmaps", &TBitmap::StaticClass()}, {"ico", "Icons", &TIcon::StaticClass()}};
};

Formats& PictureFormats() {
    // Built on the first call, so a format can be registered during static initialisation whatever
    // order the units start in.
    static Formats formats;
    return formats;
}

std::unique_ptr<TGraphic> MakeGraphic(const TClassInfo& graphicClass) {
    std::unique_ptr<TPersistent> made(graphicClass.Create(nullptr));
    // `made` keeps ownership until the cast has succeeded, so an object of a class that is not a
    // graphic is destroyed when the exception leaves.
    auto* graphic = dynamic_cast<TGraphic*>(made.get());
    if (!graphic) throw EInvalidGraphic("Class " + graphicClass.Name() + " is not a graphic");
    made.release();
    return std::unique_ptr<TGraphic>(graphic);
}

// A class of a registered format, or else of the class registry.
const TClassInfo& FindGraphicClass(const std::string& name) {
    if (const TClassInfo* graphicClass = TPicture::GraphicClassNamed(name)) return *graphicClass;
    // Reached only when no registered format and no registered graphic class has the name.
    // MakeGraphic still checks what comes back.
    return FindClass(name);
}

std::string ExtensionOf(const std::string& fileName) {
    std::size_t dot = fileName.find_last_of('.');
    std::size_t slash = fileName.find_last_of("/\\");
    // A dot before the last slash belongs to a folder: "a.b/c" has its dot at 1 and its slash at
    // 3, so the extension is empty. "x.tar.gz" gives "gz".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    return fileName.substr(dot + 1);
}

}  // namespace

const TClassInfo& TPicture::StaticClass() {
    // Scripts make empty pictures to load and assign.
    static const TClassInfo info = [] {
        TClassInfo c("TPicture", &TPersistent::StaticClass());
        c.SetConstructor([](TObject*) -> TPersistent* { return new TPicture(); });
        return c;
    }();
    return info;
}

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::Take(std::unique_ptr<TGraphic> graphic) {
    graphic_ = std::move(graphic);
    // Hooked up only now, so changes made while the graphic was being filled do not reach the
    // picture; later edits to it do. A null graphic clears the picture and still counts as a
    // change.
    if (graphic_) graphic_->OnChange = [this](TObject*) { Changed(); };
    Changed();
}

void TPicture::Changed() { FireEvent(OnChange, this); }

void TPicture::SetGraphic(const TGraphic* graphic) {
    if (!graphic) {
        Take(nullptr);
        return;
    }
    // The copy is of the source's own class and is finished before Take drops the old graphic, so
    // assigning a picture to itself works.
    std::unique_ptr<TGraphic> copy = MakeGraphic(graphic->ClassType());
    copy->Assign(graphic);
    Take(std::move(copy));
}

TBitmap* TPicture::Bitmap() {
    // An empty picture gets a bitmap here too, and that replacement fires OnChange. After this
    // line the graphic is a TBitmap, which the static cast relies on.
    if (!dynamic_cast<TBitmap*>(graphic_.get())) Take(std::make_unique<TBitmap>());
    return static_cast<TBitmap*>(graphic_.get());
}

int TPicture::Width() const { return graphic_ ? graphic_->Width() : 0; }
int TPicture::Height() const { return graphic_ ? graphic_->Height() : 0; }

void TPicture::LoadFromFile(const std::string& fileName) {
    std::string extension = ExtensionOf(fileName);
    const TClassInfo* graphicClass = GraphicClassOf(extension);
    if (!graphicClass) throw EInvalidGraphic("Картинки с расширением ." + extension + " не читаются");
    std::unique_ptr<TGraphic> graphic = MakeGraphic(*graphicClass);
    // Read before Take: if the file cannot be loaded, the exception leaves the picture as it was.
    graphic->LoadFromFile(fileName);
    Take(std::move(graphic));
}

void TPicture::SaveToFile(const std::string& fileName) {
    if (graphic_) graphic_->SaveToFile(fileName);
}

void TPicture::Assign(const TPersistent* source) {
    if (!source) {
        SetGraphic(nullptr);
    } else if (auto* picture = dynamic_cast<const TPicture*>(source)) {
        SetGraphic(picture->graphic_.get());
    } else if (auto* graphic = dynamic_cast<const TGraphic*>(source)) {
        SetGraphic(graphic);
    } else {
        TPersistent::Assign(source);
    }
}

void TPicture::DefineProperties(TFiler& filer) {
    filer.DefineBinaryProperty(
        "Data",
        [this](TStream& s) {
            // One byte of length, the class name without a terminator, then the graphic's own
            // data: for "TBitmap" a 7 and seven characters come first. The reader and the writer
            // below must keep to the same layout.
            unsigned char length = 0;
            s.ReadBuffer(&length, 1);
            std::string name(length, '\0');
            s.ReadBuffer(name.data(), length);
            std::unique_ptr<TGraphic> graphic = MakeGraphic(FindGraphicClass(name));
            graphic->ReadData(s);
            Take(std::move(graphic));
        },
        [this](TStream& s) {
            std::string name = graphic_->ClassName();
            auto length = static_cast<unsigned char>(name.size());
            s.WriteBuffer(&length, 1);
            s.WriteBuffer(name.data(), length);
            graphic_->WriteData(s);
        },
        graphic_ && !graphic_->Empty());
}

const TClassInfo* TPicture::GraphicClassNamed(std::string_view name) {
    {
        auto& r = PictureFormats();
        std::lock_guard guard(r.lock);
        for (const Format& f : r.list)
            if (AnsiSameText(f.graphicClass->Name(), name)) return f.graphicClass;
    }
    // Asked outside the block above, so the format lock is already released while the class
    // registry is searched.
    const TClassInfo* registered = GetClass(name);
    return registered && registered->InheritsFrom(TGraphic::StaticClass()) ? registered : nullptr;
}

void TPicture::RegisterFileFormat(const std::string& extension, const std::string& description,
                                  const TClassInfo& graphicClass) {
    auto& r = PictureFormats();
    std::lock_guard guard(r.lock);
    std::string key = AnsiLowerCase(extension);
    // An extension has one entry, and the latest registration wins. Registering "BMP" drops the
    // "bmp" entry and puts the new one at the end, after "ico". The class is kept by address, so
    // it must live as long as its entry.
    std::erase_if(r.list, [&](const Format& f) { return f.extension == key; });
    r.list.push_back({key, description, &graphicClass});
}

void TPicture::UnregisterGraphicClass(const TClassInfo& graphicClass) {
    auto& r = PictureFormats();
    std::lock_guard guard(r.lock);
    // Takes out each extension registered for exactly this class; entries of classes derived from
    // it stay.
    std::erase_if(r.list, [&](const Format& f) { return f.graphicClass == &graphicClass; });
}

const TClassInfo* TPicture::GraphicClassOf(std::string_view extension) {
    auto& r = PictureFormats();
    std::lock_guard guard(r.lock);
    // Extensions are stored in lower case, so the one asked for is lowered before comparing.
    std::string key = AnsiLowerCase(extension);
    for (const Format& f : r.list)
        if (f.extension == key) return f.graphicClass;
    return nullptr;
}

std::string TPicture::GraphicFilter(const TClassInfo& graphicClass) {
    auto& r = PictureFormats();
    std::lock_guard guard(r.lock);
    std::string filter;
    for (const Format& f : r.list) {
        // Entries come in registration order. With the starting list, TGraphic gives "Bitmaps
        // (*.bmp)|*.bmp|Icons (*.ico)|*.ico"; a class with no formats gives an empty string.
        if (!f.graphicClass->InheritsFrom(graphicClass)) continue;
        if (!filter.empty()) filter += "|";
        filter += f.description + " (*." + f.extension + ")|*." + f.extension;
    }
    return filter;
}
