/*
 * Keeps a binary search tree of window positions ordered by the 18 bytes at each one, and finds
 * the longest earlier match during an insert. Nodes live in an array indexed by position: slot 0
 * serves as the empty link, and slot kWindowSize is the root sentinel whose larger link holds the
 * top node. insert descends from the top node, comparing bytes read through EncoderWindow. remove
 * unlinks a node with contract when it has at most one child; otherwise it moves the node's
 * predecessor into its place with replace.
 */
#include "install/lzss/match_tree.h"

#include <bit>
#include <cstring>

namespace install::lzss {

namespace {

std::uint64_t eightBytes(const std::uint8_t* bytes) {
    std::uint64_t value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// How many of the 18 bytes from `a` and `b` agree before the first difference.
int commonLength(const std::uint8_t* a, const std::uint8_t* b) {
    // Compares eight-byte words at offsets 0 and 8. The index of the first differing byte is the
    // count of zero bits below the XOR's lowest set bit on little-endian machines, or above its
    // highest on big-endian ones. For example, on little-endian, words that first differ in byte 3
    // give a count from 24 to 31, and so 3.
    for (int offset = 0; offset + 8 <= kLongestMatch; offset += 8) {
        if (const std::uint64_t differ = eightBytes(a + offset) ^ eightBytes(b + offset)) {
            const int bits = std::endian::native == std::endian::little ? std::countr_zero(differ)
                                                                        : std::countl_zero(differ);
            return offset + bits / 8;
        }
    }
    // kLongestMatch / 8 * 8 is 16, so bytes 16 and 17 are compared one at a time.
    int length = kLongestMatch / 8 * 8;
    while (length < kLongestMatch && a[length] == b[length]) {
        ++length;
    }
    return length;
}

}  // namespace

void MatchTree::start(std::int32_t position) {
    nodes_[kRoot].larger = position;
    nodes_[position] = Node{kRoot, kEmpty, kEmpty};
}

int MatchTree::insert(std::int32_t position, std::int32_t& matchPosition) {
    if (position == static_cast<std::int32_t>(kEndOfStream)) {
        return 0;
    }
    std::int32_t test = nodes_[kRoot].larger;
    if (test == kEmpty) {
        // Only a tree emptied by its own bookkeeping gets here; a descent from the empty link
        // would offer position 0, the end code, as a match.
        start(position);
        return 0;
    }
    const std::uint8_t* key = window_.at(static_cast<std::uint32_t>(position));
    int best = 0;
    for (;;) {
        const std::uint8_t* candidate = window_.at(static_cast<std::uint32_t>(test));
        const int length = commonLength(key, candidate);
        // With >= a node met later with an equally long match replaces the earlier one.
        if (length >= best) {
            best = length;
            matchPosition = test;
            if (best >= kLongestMatch) {
                // The old position is left with parent kEmpty, so its later remove does nothing.
                replace(test, position);
                return best;
            }
        }
        Node& node = nodes_[test];
        // The byte at index length is the first that differs, so it alone decides the side taken.
        std::int32_t& child = key[length] >= candidate[length] ? node.larger : node.smaller;
        if (child == kEmpty) {
            child = position;
            nodes_[position] = Node{test, kEmpty, kEmpty};
            return best;
        }
        test = child;
    }
}

void MatchTree::remove(std::int32_t position) {
    const Node node = nodes_[position];
    // A position with no parent is not in the tree, and this includes one that was displaced by an
    // equal key.
    if (node.parent == kEmpty) {
        return;
    }
    if (node.larger == kEmpty) {
        contract(position, node.smaller);
    } else if (node.smaller == kEmpty) {
        contract(position, node.larger);
    } else {
        // The next smaller key takes the place of the removed one.
        std::int32_t predecessor = node.smaller;
        while (nodes_[predecessor].larger != kEmpty) {
            predecessor = nodes_[predecessor].larger;
        }
        // The predecessor has no larger child, so its own removal takes the contract path before
        // it moves into the removed node's place.
        remove(predecessor);
        replace(position, predecessor);
    }
}

void MatchTree::contract(std::int32_t oldNode, std::int32_t newNode) {
    const std::int32_t parent = nodes_[oldNode].parent;
    nodes_[newNode].parent = parent;
    if (nodes_[parent].larger == oldNode) {
        nodes_[parent].larger = newNode;
    } else {
        nodes_[parent].smaller = newNode;
    }
    nodes_[oldNode].parent = kEmpty;
}

void MatchTree::replace(std::int32_t oldNode, std::int32_t newNode) {
    const std::int32_t parent = nodes_[oldNode].parent;
    if (nodes_[parent].smaller == oldNode) {
        nodes_[parent].smaller = newNode;
    } else {
        nodes_[parent].larger = newNode;
    }
    // The new node takes the old one's parent and both children, and the children are pointed back
    // at it; an empty child makes that write land on slot 0.
    nodes_[newNode] = nodes_[oldNode];
    nodes_[nodes_[newNode].smaller].parent = newNode;
    nodes_[nodes_[newNode].larger].parent = newNode;
    nodes_[oldNode].parent = kEmpty;
}

}  // namespace install::lzss
