#include "report/engine/Aggregates.h"

#include "ui/core/TextCase.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kMaxArguments = 3;

bool IsSkipped(char c) {
    const auto code = static_cast<unsigned char>(c);
    return (code >= 1 && code <= ' ') || std::string_view("!#$%&*+,-./=[]^|").find(c) != std::string_view::npos ||
           (c >= '0' && c <= '9');
}

bool EndsName(char c) {
    const auto code = static_cast<unsigned char>(c);
    return (code >= 1 && code <= ' ') || std::string_view("!#$%&(*+,-./=[]^|").find(c) != std::string_view::npos;
}

std::string Trimmed(std::string_view text) {
    std::size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos) return {};
    std::size_t end = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(begin, end - begin + 1));
}

std::optional<TrpAggregateKind> KindOf(std::string_view name) {
    const std::string upper = AnsiUpperCase(name);
    if (upper == "SUM") return TrpAggregateKind::Sum;
    if (upper == "AVG") return TrpAggregateKind::Avg;
    if (upper == "MIN") return TrpAggregateKind::Min;
    if (upper == "MAX") return TrpAggregateKind::Max;
    if (upper == "COUNT") return TrpAggregateKind::Count;
    return std::nullopt;
}

// From just past "(" up to `limit`: the arguments, and the position past the closing ")".
std::vector<std::string> ReadArguments(std::string_view text, std::size_t limit, std::size_t& at) {
    std::vector<std::string> arguments;
    int depth = 1;
    char quote = 0;
    std::size_t start = at;
    for (; at < limit; ++at) {
        const char c = text[at];
        if (quote) {
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '"' || c == '\'') quote = c;
        else if (c == '(') ++depth;
        else if (c == ')' && --depth == 0) break;
        else if (c == ',' && depth == 1) {
            arguments.push_back(Trimmed(text.substr(start, at - start)));
            start = at + 1;
        }
    }
    arguments.push_back(Trimmed(text.substr(start, at - start)));
    if (at < limit) ++at;
    return arguments;
}

// For each "(" and "<": where its partner of the same kind closes it (quotes
// do not count), or the text's end when none does. One pass, so parts nested
// to any depth cost no more than the text's length.
std::vector<std::size_t> ClosingPartners(std::string_view text) {
    std::vector<std::size_t> partner(text.size(), text.size());
    std::vector<std::size_t> parentheses, angles;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        std::vector<std::size_t>* open = c == '(' || c == ')' ? &parentheses : c == '<' || c == '>' ? &angles : nullptr;
        if (!open) continue;
        if (c == '(' || c == '<') open->push_back(i);
        else if (!open->empty()) {
            partner[open->back()] = i;
            open->pop_back();
        }
    }
    return partner;
}

struct AggregateScan;
void ScanVariable(std::string_view name, std::vector<TrpAggregateCall>& calls, AggregateScan& scan);

// What a scan reads names with: the report's variables, and those being
// searched now, so that a variable naming itself ends.
struct AggregateScan {
    const TrpVariableExpression& variables;
    std::vector<std::string> expanding;
};

// A part in parentheses or angle brackets is searched on its own, as if it
// were the whole text: a quote or a call inside it ends at its closing
// partner. The parts still open are kept on a list, not in calls.
void Scan(std::string_view text, std::vector<TrpAggregateCall>& calls, AggregateScan& scan) {
    const std::vector<std::size_t> partner = ClosingPartners(text);
    struct Resume {
        std::size_t at, limit;
    };
    std::vector<Resume> outer;
    std::size_t at = 0, limit = text.size();
    while (true) {
        if (at >= limit) {
            if (outer.empty()) break;
            at = outer.back().at;
            limit = outer.back().limit;
            outer.pop_back();
            continue;
        }
        const char c = text[at];
        if (IsSkipped(c)) {
            ++at;
        } else if (c == '"' || c == '\'') {
            std::size_t close = text.substr(0, limit).find(c, at + 1);
            at = close == std::string_view::npos ? limit : close + 1;
        } else if (c == '(' || c == '<') {
            const std::size_t end = std::min(partner[at], limit);
            outer.push_back({end + 1, limit});
            ++at;
            limit = end;
        } else {
            std::size_t end = at;
            while (end < limit && !EndsName(text[end])) ++end;
            if (end == at) {
                ++at;
                continue;
            }
            const std::string_view name = text.substr(at, end - at);
            std::optional<TrpAggregateKind> kind = KindOf(name);
            if (kind && end < limit && text[end] == '(') {
                std::size_t past = end + 1;
                std::vector<std::string> arguments = ReadArguments(text, limit, past);
                // More arguments than a call takes: not an aggregate, and its text is searched no further.
                if (arguments.size() <= kMaxArguments)
                    calls.push_back({*kind, std::move(arguments), Trimmed(text.substr(at, past - at))});
                at = past;
            } else {
                if (!kind) ScanVariable(name, calls, scan);
                at = end;
            }
        }
    }
}

void ScanVariable(std::string_view name, std::vector<TrpAggregateCall>& calls, AggregateScan& scan) {
    if (!scan.variables) return;
    const std::string key = AnsiUpperCase(name);
    if (std::find(scan.expanding.begin(), scan.expanding.end(), key) != scan.expanding.end()) return;
    const std::optional<std::string> expression = scan.variables(name);
    if (!expression) return;
    scan.expanding.push_back(key);
    Scan(*expression, calls, scan);
    scan.expanding.pop_back();
}

}  // namespace

std::vector<TrpAggregateCall> FindAggregateCalls(std::string_view expression, const TrpVariableExpression& variables) {
    std::vector<TrpAggregateCall> calls;
    AggregateScan scan{variables, {}};
    Scan(expression, calls, scan);
    return calls;
}
