/*
 * Asks the print server through CUPS which printers exist and turns what each offers into the
 * program's own papers, trays, resolutions and default mode. GetPrinterCapabilities does the main
 * work: it finds the queue, reads its features and remembers the result by server and name. That
 * memory answers later when the server cannot be reached. GetPrinterDefaultMode builds on it, and
 * the lists are asked for anew at each call.
 */
#include "platform/print/Printers.h"

#include "platform/print/detail/CupsDestinations.h"
#include "platform/system/LastError.h"

#include <cups/pwg.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>

namespace platform {
namespace {

const char* DestOption(const cups_dest_t& dest, const char* name) {
    return Cups()->cupsGetOption(name, dest.num_options, dest.options);
}

// Tries the server's localized name first, then the PPD name of a known size, and last the bare
// media keyword, so a paper always has something to show.
std::string PaperName(cups_dest_t& dest, cups_dinfo_t* info, cups_size_t& size) {
    if (const char* shown = Cups()->cupsLocalizeDestMedia(CUPS_HTTP_DEFAULT, &dest, info, 0, &size)) return shown;
    if (const pwg_media_t* known = Cups()->pwgMediaForPWG(size.media); known && known->ppd) return known->ppd;
    return size.media;
}

// Gives each paper a code of its own within the printer, because DefaultPaperOf hands a paper on
// by code alone. The first paper of a standard size takes the standard code; a second one of that
// size, such as a variant with other margins, and papers of no standard size are numbered from
// DMPAPER_USER + 1, that is 257, 258 and so on.
std::vector<PrinterPaper> PapersOf(cups_dest_t& dest, cups_dinfo_t* info) {
    std::vector<PrinterPaper> papers;
    int count = Cups()->cupsGetDestMediaCount(CUPS_HTTP_DEFAULT, &dest, info, 0);
    short ownCodes = 0;
    for (int i = 0; i < count; ++i) {
        cups_size_t size{};
        if (!Cups()->cupsGetDestMediaByIndex(CUPS_HTTP_DEFAULT, &dest, info, i, 0, &size)) continue;
        PrinterPaper paper;
        paper.media = size.media;
        paper.name = PaperName(dest, info, size);
        // CUPS measures in hundredths of a millimetre: a width of 21000 becomes 2100. The division
        // drops any remainder, which the tolerance of StandardPaperOfSize absorbs.
        paper.width = size.width / kCupsHundredthsPerTenth;
        paper.height = size.length / kCupsHundredthsPerTenth;
        paper.margins = {size.left / kCupsHundredthsPerTenth, size.top / kCupsHundredthsPerTenth,
                         size.right / kCupsHundredthsPerTenth, size.bottom / kCupsHundredthsPerTenth};
        auto standard = StandardPaperOfSize(paper.width, paper.height);
        bool codeTaken = standard && std::any_of(papers.begin(), papers.end(),
                                                 [&](const PrinterPaper& p) { return p.code == standard->code; });
        paper.code = standard && !codeTaken ? standard->code : static_cast<short>(DMPAPER_USER + ++ownCodes);
        papers.push_back(std::move(paper));
    }
    return papers;
}

bool Supports(cups_dest_t& dest, cups_dinfo_t* info, const char* option, const char* value) {
    return Cups()->cupsCheckDestSupported(CUPS_HTTP_DEFAULT, &dest, info, option, value) != 0;
}

// The automatic choice is always the first entry, even when the server names no sources.
std::vector<PrinterTray> TraysOf(cups_dest_t& dest, cups_dinfo_t* info) {
    std::vector<PrinterTray> trays{{DMBIN_AUTO, "Автовыбор", ""}};
    ipp_attribute_t* sources = Cups()->cupsFindDestSupported(CUPS_HTTP_DEFAULT, &dest, info, CUPS_MEDIA_SOURCE);
    for (int i = 0; sources && i < Cups()->ippGetCount(sources); ++i) {
        const char* keyword = Cups()->ippGetString(sources, i, nullptr);
        // Already in the list as DMBIN_AUTO, so the server's own entry would show it twice.
        if (!keyword || std::strcmp(keyword, "auto") == 0) continue;
        const char* shown = Cups()->cupsLocalizeDestValue(CUPS_HTTP_DEFAULT, &dest, info, CUPS_MEDIA_SOURCE, keyword);
        // The list already holds the automatic entry, so the first tray gets 256 + 1 = 257, and
        // skipped keywords leave no gaps in the codes.
        trays.push_back({static_cast<short>(DMBIN_USER + trays.size()), shown ? shown : keyword, keyword});
    }
    return trays;
}

// Appends to the list in `caps`, so it expects a fresh record. Only the resolution across is kept,
// and only when given per inch; values per centimetre are passed over.
void ReadResolutions(cups_dest_t& dest, cups_dinfo_t* info, PrinterCapabilities& caps) {
    ipp_attribute_t* supported = Cups()->cupsFindDestSupported(CUPS_HTTP_DEFAULT, &dest, info, "printer-resolution");
    for (int i = 0; supported && i < Cups()->ippGetCount(supported); ++i) {
        int down = 0;
        ipp_res_t units{};
        int across = Cups()->ippGetResolution(supported, i, &down, &units);
        if (units == IPP_RES_PER_INCH && across > 0) caps.resolutions.push_back(across);
    }
    ipp_attribute_t* chosen = Cups()->cupsFindDestDefault(CUPS_HTTP_DEFAULT, &dest, info, "printer-resolution");
    if (chosen) {
        int down = 0;
        ipp_res_t units{};
        int across = Cups()->ippGetResolution(chosen, 0, &down, &units);
        if (units == IPP_RES_PER_INCH && across > 0) caps.defaultResolution = across;
    }
    // Without a usable default the first listed resolution serves; with no list either, it stays
    // 0, which in a mode means the printer's own.
    if (caps.defaultResolution == 0 && !caps.resolutions.empty()) caps.defaultResolution = caps.resolutions.front();
}

// Answers a code from `papers` whenever there are any: the paper with the default's keyword,
// otherwise the first. PapersOf must therefore have run before.
short DefaultPaperOf(cups_dest_t& dest, cups_dinfo_t* info, const std::vector<PrinterPaper>& papers) {
    // The queue's own default first: the library's default media call
    // prefers the user's locale to it.
    std::string media;
    if (ipp_attribute_t* chosen = Cups()->cupsFindDestDefault(CUPS_HTTP_DEFAULT, &dest, info, CUPS_MEDIA)) {
        if (const char* keyword = Cups()->ippGetString(chosen, 0, nullptr)) media = keyword;
    }
    cups_size_t size{};
    if (media.empty() && Cups()->cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, &dest, info, 0, &size)) media = size.media;
    for (const PrinterPaper& p : papers)
        if (p.media == media) return p.code;
    return papers.empty() ? DMPAPER_A4 : papers.front().code;
}

// What each printer of each server offered when last asked: a printer
// whose server has gone down since still makes a DC, so a job can go into a
// file (one for its queue fails when it ends, saying the server is down).
class KnownPrinters {
public:
    // Replaces what was remembered for the same printer, so the latest answer counts.
    void Remember(const std::string& server, const std::string& name, const PrinterCapabilities& capabilities) {
        std::lock_guard lock(mutex_);
        known_[{server, name}] = capabilities;
    }
    // Hands out a copy, so nothing refers into the map once the lock is released.
    std::optional<PrinterCapabilities> Find(const std::string& server, const std::string& name) const {
        std::lock_guard lock(mutex_);
        auto found = known_.find({server, name});
        if (found == known_.end()) return std::nullopt;
        return found->second;
    }

private:
    mutable std::mutex mutex_;
    // The server is part of the key, so queues of the same name on two servers stay apart.
    std::map<std::pair<std::string, std::string>, PrinterCapabilities> known_;
};

KnownPrinters& KnownPrintersTable() {
    static KnownPrinters known;
    return known;
}

}  // namespace

std::vector<PrinterInfo> EnumPrinters() {
    CupsDestinations dests;
    std::vector<PrinterInfo> printers;
    for (int i = 0; i < dests.Count(); ++i) {
        cups_dest_t& dest = dests.At(i);
        if (dest.instance) continue;  // a saved set of options, not a printer
        PrinterInfo info;
        info.name = dest.name;
        if (const char* text = DestOption(dest, "printer-info")) info.description = text;
        if (const char* text = DestOption(dest, "printer-location")) info.location = text;
        info.isDefault = dest.is_default != 0;
        printers.push_back(std::move(info));
    }
    return printers;
}

// Empty also when there are printers but none is marked as the default.
std::string GetDefaultPrinterName() {
    for (const PrinterInfo& p : EnumPrinters())
        if (p.isDefault) return p.name;
    return {};
}

// Writes to `capabilities` only on success; on failure the caller's record is unchanged.
bool GetPrinterCapabilities(const std::string& name, PrinterCapabilities& capabilities) {
    CupsDestinations dests;
    cups_dest_t* dest = dests.Find(name);
    if (!dest) {
        // Memory counts only while the server is unreachable. A server that answers but does not
        // list the name means the printer is unknown, even if it was remembered earlier.
        if (auto kept = dests.Unreachable() ? KnownPrintersTable().Find(dests.Server(), name) : std::nullopt) {
            capabilities = std::move(*kept);
            return true;
        }
        SetLastError(ERROR_INVALID_PRINTER_NAME);
        return false;
    }
    CupsDestInfo info = CopyDestInfo(*dest);
    PrinterCapabilities caps;
    caps.papers = PapersOf(*dest, info.get());
    caps.defaultPaper = DefaultPaperOf(*dest, info.get(), caps.papers);
    ReadResolutions(*dest, info.get(), caps);
    caps.trays = TraysOf(*dest, info.get());
    caps.duplex = Supports(*dest, info.get(), CUPS_SIDES, CUPS_SIDES_TWO_SIDED_PORTRAIT);
    caps.color = Supports(*dest, info.get(), "print-color-mode", "color");
    // Remembered before the move below, which would leave `caps` emptied.
    KnownPrintersTable().Remember(dests.Server(), name, caps);
    capabilities = std::move(caps);
    return true;
}

bool GetPrinterDefaultMode(const std::string& name, DEVMODEA& mode) {
    PrinterCapabilities caps;
    if (!GetPrinterCapabilities(name, caps)) return false;
    // Starts from a fresh record, so what the caller had in `mode` does not survive. Orientation,
    // copies, tray, duplex and collation keep DEVMODEA's initial values, and dmFields stays 0.
    DEVMODEA defaults;
    defaults.dmDeviceName = name;
    defaults.dmPaperSize = caps.defaultPaper;
    defaults.dmPrintQuality = static_cast<short>(caps.defaultResolution);
    defaults.dmColor = caps.color ? DMCOLOR_COLOR : DMCOLOR_MONOCHROME;
    mode = defaults;
    return true;
}

}  // namespace platform
