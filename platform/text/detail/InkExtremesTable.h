#pragma once
// The letters' hinted extremes kept by face file, face, size and hinting,
// for every size the program met: a table of thousands read at each start
// (one line a size and file). Each file's path is held once and a size is a
// fixed record in one sorted block, where a tree of keys each holding their
// own path took over four times the memory, all of it kept for the run.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// Ink extremes depend only on the face, its size and the hinting.
struct InkExtremesKey {
    std::string path;
    long faceIndex = 0;
    double emX = 0;
    double emY = 0;
    int loadFlags = 0;
    auto operator<=>(const InkExtremesKey&) const = default;
};

class InkExtremesTable {
public:
    std::optional<std::pair<int, int>> Find(const InkExtremesKey& key);
    // Replaces what the key held.
    void Put(const InkExtremesKey& key, std::pair<int, int> extremes);
    // A file's lines in their order, sorted once when next asked: a later
    // line for the same key replaces an earlier one, as Put would.
    void Append(const InkExtremesKey& key, std::pair<int, int> extremes);
    // Every entry, each file's entries together.
    void ForEach(const std::function<void(const InkExtremesKey&, std::pair<int, int>)>& visit);

private:
    struct Entry {
        std::uint32_t path = 0;  // in paths_
        int loadFlags = 0;
        long faceIndex = 0;
        double emX = 0;
        double emY = 0;
        int top = 0;
        int bottom = 0;
    };
    static bool Before(const Entry& a, const Entry& b);
    static Entry Made(std::uint32_t path, const InkExtremesKey& key, std::pair<int, int> extremes);
    std::optional<std::uint32_t> PathIndex(std::string_view path) const;
    std::uint32_t KeptPath(std::string_view path);
    void Settle();

    std::vector<std::string> paths_;
    // Sorted by path, face, size and hinting, but for the last `appended_`.
    std::vector<Entry> entries_;
    std::size_t appended_ = 0;
};

}  // namespace platform
