#pragma once
// What a PDF file holds, read back with the poppler tools: the page count,
// each page's size in points, a page rendered to RGB pixels, its pictures
// and its text.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace pdfpages {

struct PipeClose {
    void operator()(FILE* f) const { ::pclose(f); }
};

// The command's standard output; throws when it cannot run or fails.
inline std::string Run(const std::string& command) {
    std::unique_ptr<FILE, PipeClose> pipe(::popen((command + " 2>/dev/null").c_str(), "r"));
    if (!pipe) throw std::runtime_error("cannot run: " + command);
    std::string out;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) out.append(buffer, n);
    int status = ::pclose(pipe.release());
    if (status != 0) throw std::runtime_error("failed (" + std::to_string(status) + "): " + command);
    return out;
}

inline std::string Quoted(const std::string& path) { return "'" + path + "'"; }

inline int PageCount(const std::string& pdf) {
    std::istringstream info(Run("pdfinfo " + Quoted(pdf)));
    for (std::string line; std::getline(info, line);)
        if (line.rfind("Pages:", 0) == 0) return std::stoi(line.substr(6));
    throw std::runtime_error("no page count in " + pdf);
}

struct PointSize {
    double width = 0, height = 0;
};

// Page numbers count from 1.
inline PointSize PageSize(const std::string& pdf, int page) {
    std::string n = std::to_string(page);
    std::istringstream info(Run("pdfinfo -f " + n + " -l " + n + " " + Quoted(pdf)));
    std::string key = "Page" + std::string(5 - std::min<std::size_t>(n.size(), 4), ' ') + n + " size:";
    for (std::string line; std::getline(info, line);) {
        if (line.rfind(key, 0) != 0) continue;
        std::istringstream sizes(line.substr(key.size()));
        PointSize size;
        std::string by;
        sizes >> size.width >> by >> size.height;
        return size;
    }
    throw std::runtime_error("no size of page " + n + " in " + pdf);
}

struct Pixels {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    // 0..255 brightness of one pixel (the mean of its channels).
    int Gray(int x, int y) const {
        const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
        return (p[0] + p[1] + p[2]) / 3;
    }
};

// The page drawn at `dpi` pixels per inch; only its top-left `width` x
// `height` pixels when they are given.
inline Pixels RenderPage(const std::string& pdf, int page, int dpi, int width = 0, int height = 0) {
    std::string n = std::to_string(page);
    std::string crop = width > 0 && height > 0
                           ? " -x 0 -y 0 -W " + std::to_string(width) + " -H " + std::to_string(height)
                           : std::string();
    std::string ppm =
        Run("pdftoppm -r " + std::to_string(dpi) + crop + " -f " + n + " -l " + n + " " + Quoted(pdf));
    std::istringstream in(ppm);
    std::string magic;
    Pixels pixels;
    int maxValue = 0;
    in >> magic >> pixels.width >> pixels.height >> maxValue;
    in.get();
    if (magic != "P6" || maxValue != 255) throw std::runtime_error("not a colour page from pdftoppm");
    std::size_t bytes = static_cast<std::size_t>(pixels.width) * pixels.height * 3;
    std::size_t start = static_cast<std::size_t>(in.tellg());
    if (ppm.size() < start + bytes) throw std::runtime_error("a short page from pdftoppm");
    pixels.rgb.assign(ppm.begin() + static_cast<std::ptrdiff_t>(start),
                      ppm.begin() + static_cast<std::ptrdiff_t>(start + bytes));
    return pixels;
}

// The pictures (image objects) the document's pages draw, as their
// widths and heights in pixels.
struct PictureSize {
    long long width = 0, height = 0;
};
inline std::vector<PictureSize> Pictures(const std::string& pdf) {
    std::istringstream list(Run("pdfimages -list " + Quoted(pdf)));
    std::vector<PictureSize> pictures;
    int line = 0;
    const int header = 2;  // the column names and a rule under them
    for (std::string text; std::getline(list, text);) {
        if (++line <= header) continue;
        std::istringstream columns(text);
        std::string page, number, type;
        PictureSize size;
        columns >> page >> number >> type >> size.width >> size.height;
        pictures.push_back(size);
    }
    return pictures;
}

inline int PictureCount(const std::string& pdf) { return static_cast<int>(Pictures(pdf).size()); }

// The text the document carries as text, as pdftotext reads it in its
// physical layout.
inline std::string Text(const std::string& pdf) { return Run("pdftotext -layout " + Quoted(pdf) + " -"); }

// The share (0..1) of the pixels of `a` that no pixel of `b` within `reach`
// pixels matches to within `tolerance` of brightness: what one rendering
// shows that the other does not, rounding of edges and lines by a pixel or
// two apart (pages drawn at different resolutions round them differently).
inline double UnmatchedShare(const Pixels& a, const Pixels& b, int reach, int tolerance) {
    int width = std::min(a.width, b.width), height = std::min(a.height, b.height);
    if (width <= 2 * reach || height <= 2 * reach) return 1;
    long long unmatched = 0;
    for (int y = reach; y < height - reach; ++y)
        for (int x = reach; x < width - reach; ++x) {
            bool matched = false;
            for (int dy = -reach; dy <= reach && !matched; ++dy)
                for (int dx = -reach; dx <= reach && !matched; ++dx)
                    matched = std::abs(a.Gray(x, y) - b.Gray(x + dx, y + dy)) <= tolerance;
            if (!matched) ++unmatched;
        }
    return static_cast<double>(unmatched) / (static_cast<double>(width - 2 * reach) * (height - 2 * reach));
}

}  // namespace pdfpages
