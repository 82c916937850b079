#pragma once
// The encoder's match finder: a binary search tree over the window positions, each keyed by the
// 18 bytes that start there. One descent both inserts a position and finds its longest match.

#include <array>
#include <cstdint>

#include "install/lzss/format.h"

namespace install::lzss {

// The window with its first bytes repeated past its end, so that the 18 bytes from any position
// can be compared without wrapping, eight at a time.
class EncoderWindow {
  public:
    static constexpr std::uint32_t kMirrored = 24;

    std::uint8_t operator[](std::uint32_t position) const { return bytes_[position]; }
    const std::uint8_t* at(std::uint32_t position) const { return bytes_.data() + position; }
    void set(std::uint32_t position, std::uint8_t byte) {
        bytes_[position] = byte;
        if (position < kMirrored) {
            bytes_[position + kWindowSize] = byte;
        }
    }

  private:
    std::array<std::uint8_t, kWindowSize + kMirrored> bytes_{};
};

class MatchTree {
  public:
    explicit MatchTree(const EncoderWindow& window) : window_(window) {}

    // Makes `position` the tree's only node.
    void start(std::int32_t position);

    // Puts `position` into the tree and returns the length of its longest match (0 to 18) among
    // the positions met on the way down, with that match's position in `matchPosition`; of equally
    // long matches the one met last wins. A position whose 18 bytes equal a node's takes over that
    // node. Position 0 is never inserted: it returns 0 and leaves `matchPosition` alone.
    int insert(std::int32_t position, std::int32_t& matchPosition);

    // Takes `position` out of the tree; nothing happens when it is not in it.
    void remove(std::int32_t position);

  private:
    static constexpr std::int32_t kEmpty = 0;  // window position 0 is never a node
    static constexpr std::int32_t kRoot = static_cast<std::int32_t>(kWindowSize);

    struct Node {
        std::int32_t parent = kEmpty;
        std::int32_t smaller = kEmpty;
        std::int32_t larger = kEmpty;
    };

    void contract(std::int32_t oldNode, std::int32_t newNode);
    void replace(std::int32_t oldNode, std::int32_t newNode);

    const EncoderWindow& window_;
    // Node 0 is never in the tree, but the link updates write its parent like anyone's; the
    // encoder's output depends on that, so it is kept as a real slot. Of the root sentinel only
    // `larger` matters: it points to the top node.
    std::array<Node, kWindowSize + 1> nodes_{};
};

}  // namespace install::lzss
