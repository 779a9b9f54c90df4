#pragma once
// The newest entry of each name in a script's table, found by the name's
// key. Open addressing with linear probing: a look-up reads one short run
// of slots, and an entry only where the hash matches, so finding or adding
// a name takes the same time in a table of thousands as in one of ten.
// The entries stay in a store that numbers them (`store[number].key`, a
// std::string that does not change while it is indexed; fewer than kNone
// entries). A slot holds 32 bits of the hash and the entry's number: 8
// bytes, half a slot with a pointer and a full hash, so the index takes
// half the memory and growing it moves half as much.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

template <class Store>
class TscNameIndex {
public:
    using Number = std::uint32_t;
    static constexpr Number kNone = std::numeric_limits<Number>::max();

    explicit TscNameIndex(const Store& store) : store_(store) {}

    // The number of the key's entry; kNone when the key is not indexed.
    Number Find(std::string_view key) const {
        if (slots_.empty()) return kNone;
        return slots_[SlotOf(key, HashOf(key))].number;
    }

    // Starts reading the key's home slot into the cache, for a caller with
    // other work to do before its look-up: in an index of thousands of
    // names the slot is out of the cache, and the look-up would wait for it.
    void Prefetch(std::string_view key) const {
        if (!slots_.empty()) __builtin_prefetch(&slots_[HashOf(key) & (slots_.size() - 1)]);
    }

    // Indexes entry `number` under its key; the number it replaces there, or kNone.
    Number Put(Number number) {
        if ((count_ + 1) * kMostFilledOf > slots_.size()) Grow();
        const std::string_view key = KeyOf(number);
        const std::uint32_t hash = HashOf(key);
        Slot& slot = slots_[SlotOf(key, hash)];
        const Number replaced = std::exchange(slot.number, number);
        slot.hash = hash;
        if (replaced == kNone) ++count_;
        return replaced;
    }

    // Indexes entry `number` in place of the entry of the same key.
    void Replace(Number number) {
        const std::string_view key = KeyOf(number);
        slots_[SlotOf(key, HashOf(key))].number = number;
    }

    // Takes the key out; the slots after it move back over the gap, so no
    // look-up ever stops short of an entry.
    void Erase(std::string_view key) {
        if (slots_.empty()) return;
        std::size_t gap = SlotOf(key, HashOf(key));
        if (slots_[gap].number == kNone) return;
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t next = (gap + 1) & mask; slots_[next].number != kNone; next = (next + 1) & mask) {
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
        std::uint32_t hash = 0;
        Number number = kNone;
    };
    static constexpr std::size_t kFirstSlots = 16;
    static constexpr std::size_t kMostFilledOf = 2;  // at most half the slots taken
    // Growing rereads the whole index, by then out of the cache in a table
    // of thousands: growing four times over moves a third of the slots that
    // doubling would, and a large table fills at nearly a small one's cost
    // per entry.
    static constexpr std::size_t kGrowth = 4;

    const Store& store_;
    std::vector<Slot> slots_;
    std::size_t count_ = 0;

    static std::uint32_t HashOf(std::string_view key) {
        return static_cast<std::uint32_t>(std::hash<std::string_view>{}(key));
    }
    std::string_view KeyOf(Number number) const { return store_[number].key; }

    // The slot holding `key`, or the empty slot where it would go.
    std::size_t SlotOf(std::string_view key, std::uint32_t hash) const {
        const std::size_t mask = slots_.size() - 1;
        std::size_t at = hash & mask;
        while (slots_[at].number != kNone && !(slots_[at].hash == hash && KeyOf(slots_[at].number) == key))
            at = (at + 1) & mask;
        return at;
    }

    void Grow() {
        std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(slots_.empty() ? kFirstSlots : slots_.size() * kGrowth));
        const std::size_t mask = slots_.size() - 1;
        for (const Slot& slot : old) {
            if (slot.number == kNone) continue;
            std::size_t at = slot.hash & mask;
            while (slots_[at].number != kNone) at = (at + 1) & mask;
            slots_[at] = slot;
        }
    }
};
