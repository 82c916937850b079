#pragma once
// An ordered list of names, such as the inventory.

#include <cstdint>
#include <vector>

#include "engine/base/string.h"

namespace engine {

class StringList {
  public:
    std::uint32_t count() const { return static_cast<std::uint32_t>(entries_.size()); }
    bool empty() const { return entries_.empty(); }

    // New slots are empty, or copies of `fill`.
    void resize(std::uint32_t count, const String& fill = String());
    // Removes `count` entries at `index`; later entries move down.
    void erase(std::uint32_t index, std::uint32_t count = 1);
    void append(const String& value, std::uint32_t count = 1);
    void clear() { entries_.clear(); }

    String& operator[](std::uint32_t index) { return entries_[index]; }
    const String& operator[](std::uint32_t index) const { return entries_[index]; }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

  private:
    std::vector<String> entries_;
};

}  // namespace engine
