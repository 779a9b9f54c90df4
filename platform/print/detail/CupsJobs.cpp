/*
 * Turns a print mode into job options and sends a file to a queue, either as a PDF with those
 * options or as raw data with only its format named. Both entry points check that the library is
 * loaded before they build a JobOptions, because the code below them, its destructor included,
 * calls through Cups() unchecked. Submit does the sending for both and turns a failure into a
 * message and ERROR_NOT_READY.
 */
#include "platform/print/detail/CupsJobs.h"

#include "platform/print/detail/CupsLibrary.h"
#include "platform/system/LastError.h"

#include <algorithm>

namespace platform {
namespace {

constexpr const char* kNoCupsLibrary = "не удалось загрузить библиотеку печати (libcups.so.2)";
constexpr const char* kServerUnreachable =
    "сервер печати недоступен; напечатайте в файл PDF или повторите, когда сервер снова заработает";
constexpr const char* kServerRefused = "сервер печати не принял задание";

// The options a job carries, freed with the holder.
class JobOptions {
public:
    ~JobOptions() { Cups()->cupsFreeOptions(count_, options_); }
    void Add(const char* name, const std::string& value) {
        // Adding can move the array, so the new count and pointer are both stored back each time.
        // A name added twice keeps only the later value.
        count_ = Cups()->cupsAddOption(name, value.c_str(), count_, &options_);
    }
    int Count() const { return count_; }
    cups_option_t* Options() const { return options_; }

private:
    int count_ = 0;
    cups_option_t* options_ = nullptr;
};

// A media name the page already carries wins; otherwise the size is looked up. A landscape A4
// page, 2970 by 2100 tenths of a millimetre, is turned to 2100 across and 2970 down and asked for
// as 21000 by 29700 hundredths. With no match the name is empty and the job names no paper.
std::string MediaOf(const PrinterPageLayout& page) {
    if (!page.media.empty()) return page.media;
    // The paper as it lies in the printer: portrait.
    LONG across = std::min(page.paperWidth, page.paperHeight), down = std::max(page.paperWidth, page.paperHeight);
    const pwg_media_t* media = Cups()->pwgMediaForSize(across * kCupsHundredthsPerTenth, down * kCupsHundredthsPerTenth);
    return media && media->pwg ? media->pwg : std::string();
}

// Any value but the two duplex ones, DMDUP_SIMPLEX included, means one side.
const char* SidesOf(short duplex) {
    switch (duplex) {
        case DMDUP_VERTICAL: return CUPS_SIDES_TWO_SIDED_PORTRAIT;
        case DMDUP_HORIZONTAL: return CUPS_SIDES_TWO_SIDED_LANDSCAPE;
        default: return CUPS_SIDES_ONE_SIDED;
    }
}

// Sides, tray and colour are added only when dmFields marks them as set; left out, they stay the
// queue's own choice. The format and the number of copies are sent with each document.
void AddModeOptions(const DEVMODEA& mode, const PrinterCapabilities& caps, const PrinterPageLayout& page,
                    JobOptions& options) {
    options.Add("document-format", CUPS_FORMAT_PDF);
    std::string media = MediaOf(page);
    if (!media.empty()) options.Add(CUPS_MEDIA, media);
    // The pages' own shape tells the server how each lies; naming the
    // orientation as well would make it turn landscape pages a second time.
    int copies = (mode.dmFields & DM_COPIES) ? std::max<int>(mode.dmCopies, 1) : 1;
    // A count that is not marked as set, or is below 1, has become 1 here.
    options.Add(CUPS_COPIES, std::to_string(copies));
    if (copies > 1 && (mode.dmFields & DM_COLLATE))
        options.Add("multiple-document-handling", mode.dmCollate == DMCOLLATE_TRUE
                                                      ? "separate-documents-collated-copies"
                                                      : "separate-documents-uncollated-copies");
    if (mode.dmFields & DM_DUPLEX) options.Add(CUPS_SIDES, SidesOf(mode.dmDuplex));
    // An automatic source, a code missing from the printer's trays or a tray without a keyword
    // adds no option.
    if ((mode.dmFields & DM_DEFAULTSOURCE) && mode.dmDefaultSource != DMBIN_AUTO) {
        auto tray = std::find_if(caps.trays.begin(), caps.trays.end(),
                                 [&](const PrinterTray& t) { return t.code == mode.dmDefaultSource; });
        if (tray != caps.trays.end() && !tray->keyword.empty()) options.Add(CUPS_MEDIA_SOURCE, tray->keyword);
    }
    if (mode.dmFields & DM_COLOR)
        options.Add("print-color-mode", mode.dmColor == DMCOLOR_MONOCHROME ? "monochrome" : "color");
}

// Sends a file with its options; the message as SubmitToQueue says.
bool Submit(const std::string& queue, const std::string& file, const std::string& title, const JobOptions& options,
            std::string& message) {
    int job = Cups()->cupsPrintFile2(CUPS_HTTP_DEFAULT, queue.c_str(), file.c_str(), title.c_str(), options.Count(),
                                     options.Options());
    // The call gives the new job's number, which is above zero, or 0 on failure.
    if (job > 0) return true;
    // The server's own words, in its language, go after ours in brackets.
    message = ServerUnreachable(Cups()->cupsLastError()) ? kServerUnreachable : kServerRefused;
    const char* serverSays = Cups()->cupsLastErrorString();
    if (serverSays && *serverSays) message += std::string(" (") + serverSays + ")";
    SetLastError(ERROR_NOT_READY);
    return false;
}

bool NoLibrary(std::string& message) {
    message = kNoCupsLibrary;
    SetLastError(ERROR_NOT_READY);
    return false;
}

}  // namespace

bool SubmitToQueue(const std::string& queue, const std::string& file, const std::string& title,
                   const DEVMODEA& mode, const PrinterCapabilities& capabilities,
                   const PrinterPageLayout& firstPage, std::string& message) {
    if (!Cups()) return NoLibrary(message);
    JobOptions options;
    AddModeOptions(mode, capabilities, firstPage, options);
    return Submit(queue, file, title, options, message);
}

bool SubmitRawToQueue(const std::string& queue, const std::string& file, const std::string& title,
                      std::string& message) {
    if (!Cups()) return NoLibrary(message);
    JobOptions options;
    options.Add("document-format", CUPS_FORMAT_RAW);
    return Submit(queue, file, title, options, message);
}

}  // namespace platform
