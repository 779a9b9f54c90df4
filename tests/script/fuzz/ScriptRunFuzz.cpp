// Any bytes as a PascalScript program, compiled and run with the system
// library under a cap of statements, time and memory that the host enforces
// through the run-line notice: compiling gives a program or an error with a
// position; running ends normally, by the host's stop, or with one of the
// library's exceptions. Anything else (a crash, a hang, another exception)
// is a finding. The library's only dialog, ShowMessage, is replaced by a
// routine that shows nothing.
#include "script/component/Script.h"
#include "script/grammar/ScriptGrammars.h"
#include "script/library/SysFunctions.h"
#include "ui/core/Exceptions.h"
#include "ui/core/StringList.h"

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

constexpr int kStatementCap = 50000;
constexpr auto kTimeCap = std::chrono::milliseconds(500);
// How often the resident memory is looked at, in notices, and its cap.
constexpr int kMemoryCheckEvery = 256;
constexpr long kResidentCapBytes = 1024L * 1024 * 1024;

long ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long total = 0;
    long resident = 0;
    statm >> total >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

bool IsPosition(const std::string& text) {
    const std::size_t colon = text.find(':');
    return colon != std::string::npos && colon > 0 && colon + 1 < text.size() &&
           text.find_first_not_of("0123456789:") == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = (RegisterScriptGrammars(), true);
    (void)registered;
    TscScript script(nullptr);
    script.Add("", std::make_unique<TscSysFunctions>(script));
    if (TscCustomVariable* dialog = script.FindLocal("ShowMessage")) script.Remove(dialog);
    script.AddMethod("procedure ShowMessage(const Msg: String)",
                     [](TObject*, const TClassInfo*, const std::string&, TscMethodHelper&) { return Variant(0); });

    // Units come from the host, never from files a fuzzed text names: a
    // missing file is a reading failure, not a compile error with a place.
    script.CompileTarget().OnGetUnit = [](const std::string&, std::string& text) { text.clear(); };

    TStringList lines;
    lines.SetText(std::string(reinterpret_cast<const char*>(data), size));
    script.SetLines(lines);
    try {
        if (!script.Compile()) {
            if (script.ErrorMessage().empty() || !IsPosition(script.ErrorPosition())) std::abort();
            return 0;
        }
    } catch (const Exception&) {
        // A language directive naming no registered grammar.
        return 0;
    }

    int notices = 0;
    const auto start = std::chrono::steady_clock::now();
    script.OnRunLine = [&](TscScript&, const std::string&, const std::string&) {
        ++notices;
        const bool overTime = std::chrono::steady_clock::now() - start > kTimeCap;
        const bool overMemory = notices % kMemoryCheckEvery == 0 && ResidentBytes() > kResidentCapBytes;
        if (notices > kStatementCap || overTime || overMemory) script.Terminate();
    };
    try {
        script.Execute();
    } catch (const Exception&) {
        // A script error, a conversion, a division by zero: the script's own failure.
    }
    if (script.Running) std::abort();
    return 0;
}
