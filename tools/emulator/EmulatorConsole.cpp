/*
 * Runs one line of text as a command on the emulator and returns the text to show: a result, an
 * "ok" or a message that starts with "error:". Run splits the line at white space, first handles
 * the commands that work without a device, then refuses the rest while there is none. Changes to a
 * device's settings happen inside the callback given to WithDevice. selected_ carries the target
 * from one line to the next, and the helpers throw on bad words so that one handler at the end can
 * answer for them all.
 */
#include "tools/emulator/EmulatorConsole.h"

#include "device/firmware/FirmwareChecksum.h"

#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace {

// Kept in step by hand with the branches of Run and the words the parsers accept.
constexpr const char* kHelp =
    "commands (for the selected device):\n"
    "  status | help | quit\n"
    "  add flight|dip|boot | select N\n"
    "  plug | unplug | kind flight|dip|boot [delay-ms]\n"
    "  delay MS | erase-steps N [interval-ms] | refuse-rw on|off | keep-answer on|off\n"
    "  unnamed-bytes counter|zero|changing | report-length BYTES\n"
    "  logs FOLDER | block N HEXBYTES\n"
    "  fault no-answer|wrong-command|wrong-block|garbage|slow|twice [count=N] [after=N] [command=X] [sub=Y] [ms=Z]\n"
    "  unplug-after N | faults off";

std::uint32_t Number(const std::string& word) {
    // Base 0 lets the prefix choose: 16, 0x10 and 020 are the same number. Comparing used with the
    // size refuses trailing text such as 12ms, which stoul alone would accept as 12.
    std::size_t used = 0;
    unsigned long value = std::stoul(word, &used, 0);
    if (used != word.size() || value > 0xFFFFFFFFul) throw std::invalid_argument(word);
    return static_cast<std::uint32_t>(value);
}

std::vector<std::uint8_t> HexBytes(const std::string& text) {
    if (text.size() % 2 != 0) throw std::invalid_argument(text);
    std::vector<std::uint8_t> bytes;
    // The added prefix makes Number read each pair as hexadecimal: 0A1f gives 0x0A and 0x1F.
    for (std::size_t i = 0; i < text.size(); i += 2) bytes.push_back(static_cast<std::uint8_t>(Number("0x" + text.substr(i, 2))));
    return bytes;
}

bool ParseFaultKind(const std::string& word, FaultKind& kind) {
    const struct {
        const char* name;
        FaultKind kind;
    } kinds[] = {{"no-answer", FaultKind::NoAnswer},
                 {"wrong-command", FaultKind::WrongCommand},
                 {"wrong-block", FaultKind::WrongBlock},
                 {"garbage", FaultKind::Garbage},
                 {"slow", FaultKind::SlowAnswer},
                 {"twice", FaultKind::Twice}};
    // Without a match kind keeps its value and the caller reports the word.
    for (const auto& k : kinds)
        if (word == k.name) {
            kind = k.kind;
            return true;
        }
    return false;
}

}  // namespace

bool ParseDeviceKind(const std::string& word, DeviceKind& kind) {
    if (word == "flight") kind = DeviceKind::FlightController;
    else if (word == "dip") kind = DeviceKind::Dip;
    else if (word == "boot") kind = DeviceKind::Bootloader;
    else return false;
    return true;
}

bool ParseUnnamedBytes(const std::string& word, UnnamedBytes& bytes) {
    if (word == "counter") bytes = UnnamedBytes::Counter;
    else if (word == "zero") bytes = UnnamedBytes::Zeros;
    else if (word == "changing") bytes = UnnamedBytes::NewAtEveryRead;
    else return false;
    return true;
}

std::string EmulatorConsole::Run(const std::string& line) {
    std::istringstream in(line);
    std::string command;
    std::vector<std::string> words;
    in >> command;
    for (std::string word; in >> word;) words.push_back(word);
    auto arg = [&words](std::size_t i) -> const std::string& {
        // Lets each command ask for its words without counting them first; the handler at the end
        // turns the throw into an error text. Surplus words are ignored.
        if (i >= words.size()) throw std::invalid_argument("missing argument");
        return words[i];
    };

    try {
        if (command.empty()) return {};
        if (command == "help") return kHelp;
        if (command == "quit") {
            quit_ = true;
            return "ok";
        }
        if (command == "add") {
            DeviceKind kind;
            if (!ParseDeviceKind(arg(0), kind)) return "error: unknown kind " + arg(0);
            // The new device becomes the target of the lines that follow.
            selected_ = emulator_.AddDevice(kind);
            return "ok device " + std::to_string(selected_);
        }
        if (command == "select") {
            int device = static_cast<int>(Number(arg(0)));
            if (device >= emulator_.DeviceCount()) return "error: no device " + arg(0);
            // Set only after the check, so a refused number leaves the earlier selection.
            selected_ = device;
            return "ok";
        }
        if (command == "status") {
            std::ostringstream out;
            for (int i = 0; i < emulator_.DeviceCount(); ++i) {
                std::string path = emulator_.DevicePath(i);
                emulator_.WithDevice(i, [&](EmulatedDevice& d) {
                    char checksum[16];
                    // Eight digits and the closing zero fit the buffer. The checksum covers the
                    // applied image, not what the bootloader has received so far.
                    std::snprintf(checksum, sizeof checksum, "%08X",
                                  ChecksumOfBytes(d.installedFirmware.data(), d.installedFirmware.size()));
                    out << (i == selected_ ? "* " : "  ") << i << " \"" << ProductStringOf(d.Kind()) << "\" "
                        << (path.empty() ? "unplugged" : path) << ", " << d.logs.Files().size() << " log files, "
                        << d.logs.UsedBytes() << " of " << d.logs.Capacity() << " bytes, requests " << d.RequestCount() << (d.keepsLastAnswer ? ", keeps its last answer" : "")
                        << (d.unnamedBytes == UnnamedBytes::Zeros            ? ", unnamed bytes zero"
                            : d.unnamedBytes == UnnamedBytes::NewAtEveryRead ? ", unnamed bytes changing"
                                                                              : "")
                        << ", installed firmware " << d.installedFirmware.size() << " bytes checksum 0x" << checksum << "\n";
                });
            }
            std::string text = out.str();
            // Each device ends its line with a newline; the last is dropped. With no devices the
            // text is empty, hence the test.
            if (!text.empty()) text.pop_back();
            return text;
        }
        // Everything below acts on selected_, so at least one device must exist.
        if (emulator_.DeviceCount() == 0) return "error: no device; add one first";
        if (command == "plug") {
            emulator_.Plug(selected_);
            return "ok";
        }
        if (command == "unplug") {
            emulator_.Unplug(selected_);
            return "ok";
        }
        if (command == "kind") {
            DeviceKind kind;
            if (!ParseDeviceKind(arg(0), kind)) return "error: unknown kind " + arg(0);
            emulator_.Replug(selected_, kind, words.size() > 1 ? Number(words[1]) : 0);
            return "ok";
        }
        // The return type is spelled out because the branches return both string literals and
        // std::string.
        return emulator_.WithDevice(selected_, [&](EmulatedDevice& d) -> std::string {
            if (command == "delay") {
                // Applies to later requests; answers already queued keep their due time.
                d.answerDelayMs = Number(arg(0));
            } else if (command == "erase-steps") {
                // Read when a log clear arrives, so an erase already running keeps its count.
                // Without a second word the interval stays as it was.
                d.eraseSteps = static_cast<int>(Number(arg(0)));
                if (words.size() > 1) d.eraseIntervalMs = Number(words[1]);
            } else if (command == "refuse-rw") {
                // Any word other than "on" switches it off.
                d.refuseReadWrite = arg(0) == "on";
            } else if (command == "keep-answer") {
                d.keepsLastAnswer = arg(0) == "on";
            } else if (command == "report-length") {
                const std::uint32_t length = Number(arg(0));
                // The report ID needs one byte, and the fields hold 16 bits. Block 9 keeps the
                // size it had.
                if (length < 1 || length > 0xFFFF) return "error: bad report length " + arg(0);
                d.inputLength = d.outputLength = d.featureLength = static_cast<std::uint16_t>(length);
            } else if (command == "unnamed-bytes") {
                if (!ParseUnnamedBytes(arg(0), d.unnamedBytes)) return "error: unknown unnamed bytes " + arg(0);
            } else if (command == "logs") {
                // LoadFolder gives back a reason, and an empty one means success.
                if (std::string why = d.logs.LoadFolder(arg(0)); !why.empty()) return "error: " + why;
                return "ok " + std::to_string(d.logs.Files().size()) + " files";
            } else if (command == "block") {
                // Without bytes the block becomes empty rather than absent, so a read of it still
                // gets an answer. Bad hex throws before the map is touched.
                d.settingsBlocks[static_cast<std::uint8_t>(Number(arg(0)))] = words.size() > 1 ? HexBytes(words[1]) : std::vector<std::uint8_t>{};
            } else if (command == "fault") {
                // Starts as a rule for every request, for ever and without delay; each key=value
                // word narrows it. For example, "fault slow count=2 command=0x07 ms=300" makes the
                // next two log answers 300 ms late.
                FaultRule rule;
                if (!ParseFaultKind(arg(0), rule.kind)) return "error: unknown fault " + arg(0);
                for (std::size_t i = 1; i < words.size(); ++i) {
                    auto eq = words[i].find('=');
                    std::string key = words[i].substr(0, eq);
                    // A word without "=" passes an empty text, which Number refuses by throwing.
                    std::uint32_t value = Number(eq == std::string::npos ? "" : words[i].substr(eq + 1));
                    if (key == "count") rule.count = static_cast<int>(value);
                    else if (key == "after") rule.after = static_cast<int>(value);
                    else if (key == "command") rule.command = static_cast<std::uint8_t>(value);
                    else if (key == "sub") rule.sub = static_cast<std::uint8_t>(value);
                    else if (key == "ms") rule.delayMs = value;
                    else return "error: unknown setting " + key;
                }
                // Reached only when every word was understood, so a bad setting leaves the
                // existing rules alone.
                d.AddFault(rule);
            } else if (command == "unplug-after") {
                // A value of 1 means the very next request.
                d.UnplugAfterRequests(static_cast<int>(Number(arg(0))));
            } else if (command == "faults" && arg(0) == "off") {
                // Also cancels a pending unplug-after.
                d.ClearFaults();
            } else {
                return "error: unknown command " + command + " (try help)";
            }
            return "ok";
        });
    } catch (const std::exception&) {
        // Changes made before the throw remain: "erase-steps 3 x" has already set the step count
        // when the interval fails.
        return "error: bad or missing argument in \"" + line + "\"";
    }
}
