/*
 * A fixed table of 256 Colour entries whose indexing checks the index with require.
 */
#pragma once
// The 256 colours of a picture, all black until set.

#include <array>
#include <cstdint>

#include "install/source/colour.h"
#include "install/source/contract.h"

namespace install {

class Palette {
  public:
    static constexpr std::uint32_t N_PALETTE_ENTRIES_ = 256;

    Colour& operator[](std::uint32_t i) {
        require(i < N_PALETTE_ENTRIES_, "i < N_PALETTE_ENTRIES_");
        return palette_[i];
    }
    const Colour& operator[](std::uint32_t i) const {
        require(i < N_PALETTE_ENTRIES_, "i < N_PALETTE_ENTRIES_");
        return palette_[i];
    }
    bool operator==(const Palette&) const = default;

  private:
    // The {} value-initialises every entry.
    std::array<Colour, N_PALETTE_ENTRIES_> palette_{};
};

}  // namespace install
