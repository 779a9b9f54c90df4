// Loads one picture file as the program opens a picture and tells, on its
// standard output, how it went and what it cost: its own peak resident size
// and the time the load took. Run as a child process by the tests, so the
// figures are those of a fresh process, untouched by earlier tests.
//   picture_load_probe <file>
//   outcome=loaded 8192x8192 | outcome=refused <message>
//   peak_kib=<peak resident KiB>
//   ms=<milliseconds>
#include "png/PngPicture.h"
#include "ui/core/Exceptions.h"
#include "ui/graphics/JpegImage.h"
#include "ui/graphics/Picture.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: picture_load_probe <file>\n", stderr);
        return 2;
    }
    // The formats register when their units are linked in; naming them links them.
    RegisterPngPictureFormat();
    (void)TJPEGImage::StaticClass();
    const auto start = std::chrono::steady_clock::now();
    std::string outcome;
    {
        TPicture picture;
        try {
            picture.LoadFromFile(argv[1]);
            outcome = "loaded " + std::to_string(picture.Width()) + "x" + std::to_string(picture.Height());
        } catch (const Exception& error) {
            outcome = std::string("refused ") + error.what();
        }
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("outcome=%s\npeak_kib=%ld\nms=%lld\n", outcome.c_str(), usage.ru_maxrss,
                static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()));
    return 0;
}
