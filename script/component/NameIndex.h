#pragma once
// The newest entry of each name in a script's table, found by the name's
// key. Open addressing with linear probing: a look-up reads one short run
// of slots, and an entry only where the hash matches, so finding or adding
// a name takes the same time in a table of thousands as in one of ten.
// Entries are not owned; each has a `key` (std::string) that does not
// change while it is indexed.

#include <cstddef>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

template <class Entry>
class TscNameIndex {
public:
    Entry* Find(std::string_view key) const {
        if (slots_.empty()) return nullptr;
        const std::size_t at = SlotOf(key, HashOf(key));
        return slots_[at].entry;
    }

    // Indexes `entry` under its key; the entry it replaces there, if any.
    Entry* Put(Entry* entry) {
        if ((count_ + 1) * kMostFilledOf > slots_.size()) Grow();
        const std::size_t hash = HashOf(entry->key);
        Slot& slot = slots_[SlotOf(entry->key, hash)];
        Entry* replaced = std::exchange(slot.entry, entry);
        slot.hash = hash;
        if (!replaced) ++count_;
        return replaced;
    }

    // Indexes `entry` in place of the entry of the same key.
    void Replace(Entry* entry) { slots_[SlotOf(entry->key, HashOf(entry->key))].entry = entry; }

    // Takes the key out; the slots after it move back over the gap, so no
    // look-up ever stops short of an entry.
    void Erase(std::string_view key) {
        if (slots_.empty()) return;
        std::size_t gap = SlotOf(key, HashOf(key));
        if (!slots_[gap].entry) return;
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t next = (gap + 1) & mask; slots_[next].entry; next = (next + 1) & mask) {
            // A slot may move back to the gap when its home does not lie
            // after the gap on the way round to it.
            const std::size_t home = slots_[next].hash & mask;
            if (((next - home) & mask) >= ((next - gap) & mask)) {
                slots_[gap] = slots_[next];
                gap = next;
            }
        }
        slots_[gap] = Slot{};
        --count_;
    }

    // Forgets every key at once.
    void Clear() {
        slots_ = {};
        count_ = 0;
    }

private:
    struct Slot {
        std::size_t hash = 0;
        Entry* entry = nullptr;
    };
    static constexpr std::size_t kFirstSlots = 16;
    static constexpr std::size_t kMostFilledOf = 2;  // at most half the slots taken

    std::vector<Slot> slots_;
    std::size_t count_ = 0;

    static std::size_t HashOf(std::string_view key) { return std::hash<std::string_view>{}(key); }

    // The slot holding `key`, or the empty slot where it would go.
    std::size_t SlotOf(std::string_view key, std::size_t hash) const {
        const std::size_t mask = slots_.size() - 1;
        std::size_t at = hash & mask;
        while (slots_[at].entry && !(slots_[at].hash == hash && slots_[at].entry->key == key)) at = (at + 1) & mask;
        return at;
    }

    void Grow() {
        std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(slots_.empty() ? kFirstSlots : slots_.size() * 2));
        const std::size_t mask = slots_.size() - 1;
        for (const Slot& slot : old) {
            if (!slot.entry) continue;
            std::size_t at = slot.hash & mask;
            while (slots_[at].entry) at = (at + 1) & mask;
            slots_[at] = slot;
        }
    }
};
