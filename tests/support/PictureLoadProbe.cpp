// Loads one picture file as the program opens a picture and tells, on its
// standard output, how it went and what it cost: its own peak resident size
// and the processor time the load took (a busy machine stretches the wall
// clock's, not this). Run as a child process by the tests, so the
// figures are those of a fresh process, untouched by earlier tests.
//   picture_load_probe <file>
//   outcome=loaded 8192x8192 | outcome=refused <message>
//   peak_kib=<peak resident KiB>
//   ms=<processor milliseconds>
#include "png/PngPicture.h"
#include "ui/core/Exceptions.h"
#include "ui/graphics/JpegImage.h"
#include "ui/graphics/Picture.h"

#include <sys/resource.h>

#include <cstdio>

namespace {

long long Milliseconds(const timeval& t) { return static_cast<long long>(t.tv_sec) * 1000 + t.tv_usec / 1000; }

long long ProcessorMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return Milliseconds(usage.ru_utime) + Milliseconds(usage.ru_stime);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: picture_load_probe <file>\n", stderr);
        return 2;
    }
    // The formats register when their units are linked in; naming them links them.
    RegisterPngPictureFormat();
    (void)TJPEGImage::StaticClass();
    const long long start = ProcessorMilliseconds();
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
    const long long elapsed = ProcessorMilliseconds() - start;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("outcome=%s\npeak_kib=%ld\nms=%lld\n", outcome.c_str(), usage.ru_maxrss, elapsed);
    return 0;
}
