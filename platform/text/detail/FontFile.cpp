/*
 * Opens font files as FreeType faces, works out their design metrics and shares each open face
 * among its users. FontFile::Open looks in a table of weak pointers and opens a stream and a face
 * only when no live file is found. It takes the table's lock first and FreeTypeLock() inside it,
 * so code holding FreeTypeLock() must not call Open.
 */
#include "platform/text/detail/FontFile.h"

#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <map>
#include <utility>

namespace platform {

std::mutex& FreeTypeLock() {
    static std::mutex lock;
    return lock;
}

FT_Library FreeTypeLibrary() {
    // Lives for the whole process: faces may be released during exit.
    static FT_Library library = [] {
        FT_Library made = nullptr;
        // A failed start is remembered as null and not tried again.
        if (FT_Init_FreeType(&made) != 0) return FT_Library{};
        return made;
    }();
    return library;
}

namespace {

FontDesignMetrics ReadDesign(FT_Face face) {
    FontDesignMetrics design;
    design.unitsPerEm = face->units_per_EM ? face->units_per_EM : 2048;
    design.winAscent = face->ascender;
    // FreeType gives the descender as negative below the baseline; here it is a positive depth.
    design.winDescent = -face->descender;
    design.lineGap = std::max(0, face->height - (face->ascender - face->descender));
    design.maxCharWidth = face->max_advance_width;
    design.averageCharWidth = design.maxCharWidth / 2;
    design.underlinePosition = face->underline_position;
    design.underlineThickness = std::max<int>(face->underline_thickness, 1);
    design.strikeoutPosition = design.winAscent / 3;
    design.strikeoutSize = design.underlineThickness;
    design.fixedPitch = FT_IS_FIXED_WIDTH(face);
    // FreeType marks an absent OS/2 table with version 0xFFFF; the estimates above then stand.
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2)); os2 && os2->version != 0xFFFF) {
        // The system's cell is the OS/2 "win" box; the typographic line gap
        // is what is left of the family's line spacing beyond that cell.
        if (os2->usWinAscent + os2->usWinDescent > 0) {
            design.winAscent = os2->usWinAscent;
            design.winDescent = os2->usWinDescent;
        }
        auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
        if (hhea) {
            int hheaHeight = hhea->Ascender - hhea->Descender + hhea->Line_Gap;
            // With hhea values 1800, -400 and 200 the line is 2400; a win box of 2300 leaves a gap
            // of 100. A taller box leaves 0.
            design.lineGap = std::max(0, hheaHeight - (design.winAscent + design.winDescent));
        }
        if (os2->xAvgCharWidth > 0) design.averageCharWidth = os2->xAvgCharWidth;
        if (os2->yStrikeoutSize > 0) {
            design.strikeoutPosition = os2->yStrikeoutPosition;
            design.strikeoutSize = os2->yStrikeoutSize;
        }
        design.weight = os2->usWeightClass;
        // The class is the high byte: 0x0203 gives 2, a serif; 0x0803 gives 8, not one.
        design.serif = (os2->sFamilyClass >> 8) >= 1 && (os2->sFamilyClass >> 8) <= 7;
    }
    return design;
}

// Weak pointers let a file close with its last user. Its expired entry stays until the same path
// and index are opened again.
struct OpenFiles {
    std::mutex lock;
    std::map<std::pair<std::string, int>, std::weak_ptr<FontFile>> files;
};

OpenFiles& Files() {
    static OpenFiles files;
    return files;
}

}  // namespace

FontFile::FontFile(std::unique_ptr<CachedFontStream> stream, FT_Face face, std::string path)
    : stream_(std::move(stream)), face_(face), path_(std::move(path)), design_(ReadDesign(face)) {}

// The face is done before the members go, while stream_ still exists. The last reference must not
// be dropped under FreeTypeLock(), which is taken here.
FontFile::~FontFile() {
    std::lock_guard guard(FreeTypeLock());
    FT_Done_Face(face_);
}

const LetterInk& FontFile::Letters() const {
    // The caller's lock also guards letters_, which this const method fills.
    if (!letters_) letters_.emplace(face_);
    return *letters_;
}

std::shared_ptr<FontFile> FontFile::Open(const std::string& path, int faceIndex) {
    auto& files = Files();
    // Held throughout, so two threads asking for one file share a single face.
    std::lock_guard guard(files.lock);
    auto key = std::make_pair(path, faceIndex);
    if (auto found = files.files.find(key); found != files.files.end()) {
        if (auto alive = found->second.lock()) return alive;
    }
    std::unique_ptr<CachedFontStream> stream = CachedFontStream::Open(path);
    if (!stream) return nullptr;
    FT_Face face = nullptr;
    {
        std::lock_guard ftGuard(FreeTypeLock());
        FT_Library library = FreeTypeLibrary();
        if (!library) return nullptr;
        FT_Open_Args arguments{};
        arguments.flags = FT_OPEN_STREAM;
        arguments.stream = stream->Stream();
        if (FT_Open_Face(library, &arguments, faceIndex, &face) != 0) return nullptr;
        // Bitmap-only faces are refused. No FontFile owns the face yet, so it is released by hand.
        if (!FT_IS_SCALABLE(face)) {
            FT_Done_Face(face);
            return nullptr;
        }
    }
    std::shared_ptr<FontFile> file(new FontFile(std::move(stream), face, path));
    files.files[key] = file;
    return file;
}

}  // namespace platform
