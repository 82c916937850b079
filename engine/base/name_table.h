#pragma once
// Ordered name/value entries with a default value: variables, timers, verb icons. Tables hold a
// few dozen names, so a linear scan from the oldest entry is all the lookup needs; the first
// match wins.

#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/base/string.h"

namespace engine {

template <typename T>
class NameTable {
  public:
    struct Entry {
        String name;
        T value;
    };

    explicit NameTable(T defaultValue = T{}) : default_(defaultValue) {}

    // The value of the first entry named `name`, or the default; the table is not changed.
    T find(const String& name) const {
        const Entry* entry = locate(name);
        return entry != nullptr ? entry->value : default_;
    }

    // The value of the entry named `name`, appended with the default value when there is none.
    T& lookupOrAppend(const String& name) {
        if (Entry* entry = locate(name)) {
            return entry->value;
        }
        entries_.push_back(Entry{name, default_});
        return entries_.back().value;
    }

    void clear() { entries_.clear(); }
    void resize(std::uint32_t count) { entries_.resize(count, Entry{String(), default_}); }

    // Counts timers down: every value above zero loses one; zero and negatives stay.
    void decrementPositive() requires std::is_arithmetic_v<T> {
        for (Entry& entry : entries_) {
            if (entry.value > 0) {
                entry.value = static_cast<T>(entry.value - 1);
            }
        }
    }

    std::uint32_t count() const { return static_cast<std::uint32_t>(entries_.size()); }
    const T& defaultValue() const { return default_; }
    std::vector<Entry>& entries() { return entries_; }
    const std::vector<Entry>& entries() const { return entries_; }

  private:
    const Entry* locate(const String& name) const {
        for (const Entry& entry : entries_) {
            if (entry.name == name) {
                return &entry;
            }
        }
        return nullptr;
    }
    Entry* locate(const String& name) {
        return const_cast<Entry*>(static_cast<const NameTable*>(this)->locate(name));
    }

    std::vector<Entry> entries_;
    T default_;
};

using ValueTable = NameTable<std::int16_t>;

}  // namespace engine
