#pragma once
// The installer's sequence: a doubly linked list of elements held by value, with a cursor on the
// element reached last, so that walking the sequence by rising (or falling) index costs one step
// per element instead of a walk from the first node each time.

#include <cstdint>

#include "install/source/contract.h"

namespace install {

template <typename Item>
class BC_TUnbounded {
  public:
    BC_TUnbounded() = default;
    ~BC_TUnbounded() { clear(); }
    BC_TUnbounded(const BC_TUnbounded& other) {
        for (Node* node = other.first_; node != nullptr; node = node->next) {
            append(node->item);
        }
    }
    BC_TUnbounded& operator=(const BC_TUnbounded& other) {
        if (this != &other) {
            clear();
            for (Node* node = other.first_; node != nullptr; node = node->next) {
                append(node->item);
            }
        }
        return *this;
    }

    void append(const Item& i) {
        const std::uint32_t old_length = length();
        Node* node = new Node{i, last_, nullptr};
        (last_ == nullptr ? first_ : last_->next) = node;
        last_ = node;
        ++count_;
        cursor_ = node;
        cursorIndex_ = count_ - 1;
        require(length() == old_length + 1, "length() == old_length + 1");
    }

    std::uint32_t length() const { return count_; }

    // Indexes at or past the length are a fault of the caller: they stop the installer.
    Item& operator[](std::uint32_t i) {
        require(i < length(), "i < length()");
        if (i == 0) {
            cursor_ = first_;
            cursorIndex_ = 0;
        } else if (cursor_ == nullptr ||
                   (i != cursorIndex_ && i + 1 != cursorIndex_ && i != cursorIndex_ + 1)) {
            cursor_ = first_;
            cursorIndex_ = 0;
            ++walksFromFirst_;
        }
        while (cursorIndex_ < i) {
            cursor_ = cursor_->next;
            ++cursorIndex_;
        }
        while (cursorIndex_ > i) {
            cursor_ = cursor_->previous;
            --cursorIndex_;
        }
        Item& result = cursor_->item;
        // The node reached is the element at i as far as its links tell: the first exactly when
        // i is 0, the last exactly when i is the last index.
        require(cursorIndex_ == i && (cursor_->previous == nullptr) == (i == 0) &&
                    (cursor_->next == nullptr) == (i + 1 == count_),
                "&result == &sequence_[ i ]");
        return result;
    }
    const Item& operator[](std::uint32_t i) const { return const_cast<BC_TUnbounded&>(*this)[i]; }

    void clear() {
        while (first_ != nullptr) {
            Node* next = first_->next;
            delete first_;
            first_ = next;
        }
        last_ = cursor_ = nullptr;
        count_ = cursorIndex_ = 0;
    }

    // How often an indexed access had to start again from the first node.
    std::uint64_t walksFromFirst() const { return walksFromFirst_; }

  private:
    struct Node {
        Item item;
        Node* previous;
        Node* next;
    };

    Node* first_ = nullptr;
    Node* last_ = nullptr;
    std::uint32_t count_ = 0;
    Node* cursor_ = nullptr;
    std::uint32_t cursorIndex_ = 0;
    std::uint64_t walksFromFirst_ = 0;
};

}  // namespace install
