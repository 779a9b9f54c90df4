// What a main window's first show costs in time and resident memory, for the
// two ways its pixels could reach the X server: from a block on huge pages
// (platform::MapHugePageBlock, as the program's window surfaces are) put with
// XPutImage, or from a System V segment the server shares (MIT-SHM) put with
// XShmPutImage. Each show runs in a fresh process, the two ways in turn
// (A B A B ...), and the medians of the pairs' ratios are printed, so the
// comparison holds while the machine's speed drifts.
//
//     DISPLAY=:98 build/bench/surface-show-cost [pairs]

#include "platform/system/HugePages.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1200, kHeight = 700;
constexpr int kBytesPerPixel = 4;
constexpr int kDepth = 24;
constexpr int kDefaultPairs = 15;
constexpr std::uint32_t kFillBase = 0x00203040;
constexpr const char* kChildOption = "--one";

struct Show {
    double ms = 0;
    long residentKiB = 0;
};

long ResidentKiB() {
    long size = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &size, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Every pixel written once, as a first paint writes the whole window.
void Fill(char* bytes) {
    auto* pixels = reinterpret_cast<std::uint32_t*>(bytes);
    for (std::size_t i = 0; i < std::size_t{kWidth} * kHeight; ++i) pixels[i] = kFillBase + static_cast<std::uint32_t>(i);
}

bool ShowFromHugePages(Display* display, Window window, GC gc) {
    const std::size_t bytes = std::size_t{kWidth} * kHeight * kBytesPerPixel;
    const platform::HugePageBlock block = platform::MapHugePageBlock(bytes);
    if (!block.bytes) return false;
    char* pixels = reinterpret_cast<char*>(block.bytes);
    Fill(pixels);
    XImage* image = XCreateImage(display, DefaultVisual(display, DefaultScreen(display)), kDepth, ZPixmap, 0, pixels,
                                 kWidth, kHeight, kBytesPerPixel * 8, kWidth * kBytesPerPixel);
    XPutImage(display, window, gc, image, 0, 0, 0, 0, kWidth, kHeight);
    XSync(display, False);
    image->data = nullptr;
    XDestroyImage(image);
    return true;
}

bool ShowFromSharedSegment(Display* display, Window window, GC gc) {
    if (!XShmQueryExtension(display)) return false;
    XShmSegmentInfo segment{};
    XImage* image = XShmCreateImage(display, DefaultVisual(display, DefaultScreen(display)), kDepth, ZPixmap, nullptr,
                                    &segment, kWidth, kHeight);
    if (!image) return false;
    segment.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(image->bytes_per_line) * kHeight, IPC_CREAT | 0600);
    if (segment.shmid < 0) return false;
    segment.shmaddr = image->data = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
    segment.readOnly = False;
    XShmAttach(display, &segment);
    // Gone once both sides let go of it.
    shmctl(segment.shmid, IPC_RMID, nullptr);
    Fill(image->data);
    XShmPutImage(display, window, gc, image, 0, 0, 0, 0, kWidth, kHeight, False);
    XSync(display, False);
    return true;
}

// One show in this process; its figures go to standard output.
int ShowOnce(bool shared) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return EXIT_FAILURE;
    const int screen = DefaultScreen(display);
    const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, kWidth, kHeight, 0, 0, 0);
    XMapWindow(display, window);
    const GC gc = XCreateGC(display, window, 0, nullptr);
    XSync(display, False);
    const long before = ResidentKiB();
    const auto started = std::chrono::steady_clock::now();
    const bool shown = shared ? ShowFromSharedSegment(display, window, gc) : ShowFromHugePages(display, window, gc);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - started;
    if (!shown) return EXIT_FAILURE;
    std::printf("%.3f %ld\n", took.count(), ResidentKiB() - before);
    XCloseDisplay(display);
    return EXIT_SUCCESS;
}

bool RunChild(const char* self, bool shared, Show& show) {
    std::array<int, 2> pipeEnds{};
    if (pipe(pipeEnds.data()) != 0) return false;
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        execl(self, self, kChildOption, shared ? "shared" : "huge", static_cast<char*>(nullptr));
        _exit(EXIT_FAILURE);
    }
    close(pipeEnds[1]);
    std::array<char, 64> line{};
    const ssize_t got = child > 0 ? read(pipeEnds[0], line.data(), line.size() - 1) : -1;
    close(pipeEnds[0]);
    int status = 0;
    if (child > 0) waitpid(child, &status, 0);
    return got > 0 && WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS &&
           std::sscanf(line.data(), "%lf %ld", &show.ms, &show.residentKiB) == 2;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], kChildOption) == 0) return ShowOnce(std::strcmp(argv[2], "shared") == 0);
    const int pairs = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultPairs;
    std::vector<double> hugeMs, sharedMs, ratios, hugeKiB, sharedKiB;
    for (int pair = 0; pair < pairs; ++pair) {
        Show huge, shared;
        if (!RunChild(argv[0], false, huge) || !RunChild(argv[0], true, shared)) {
            std::fprintf(stderr, "a show failed (no display, or no MIT-SHM)\n");
            return EXIT_FAILURE;
        }
        std::printf("pair %d: huge pages %.2f ms %ld KiB, shared segment %.2f ms %ld KiB\n", pair + 1, huge.ms,
                    huge.residentKiB, shared.ms, shared.residentKiB);
        hugeMs.push_back(huge.ms);
        sharedMs.push_back(shared.ms);
        ratios.push_back(shared.ms / huge.ms);
        hugeKiB.push_back(static_cast<double>(huge.residentKiB));
        sharedKiB.push_back(static_cast<double>(shared.residentKiB));
    }
    std::printf("median: huge pages %.2f ms %.0f KiB, shared segment %.2f ms %.0f KiB; time ratio of pairs %.2fx\n",
                Median(hugeMs), Median(hugeKiB), Median(sharedMs), Median(sharedKiB), Median(ratios));
    return EXIT_SUCCESS;
}
