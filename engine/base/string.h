#pragma once
// The engine's owned, growable byte string. Every name the engine handles is one of these; they
// compare exactly and case-sensitively, byte by byte.

#include <cstdint>
#include <string_view>

namespace engine {

class String {
  public:
    String() = default;
    String(const char* text);  // NOLINT(google-explicit-constructor): names are written as literals
    String(const char* text, std::uint32_t length);
    String(const String& other);
    String(String&& other) noexcept;
    ~String();

    String& operator=(const String& other);
    String& operator=(String&& other) noexcept;
    String& operator=(const char* text) { return assign(text); }

    String& assign(const char* text);
    String& assign(const char* text, std::uint32_t length);
    // The tail of `other` from `start` on (nothing when start is past its end).
    String& assign(const String& other, std::uint32_t start = 0);

    String& append(const char* text);
    String& append(const char* text, std::uint32_t length);
    // `count` characters of `other` from `start` (clipped to its end).
    String& append(const String& other, std::uint32_t start = 0, std::uint32_t count = UINT32_MAX);
    String& append(std::uint32_t count, char character);
    // Removes `count` characters at `position`; later characters move down.
    String& erase(std::uint32_t position, std::uint32_t count);

    // The characters followed by a zero byte; "" when nothing is allocated.
    const char* text() const { return text_ != nullptr ? text_ : ""; }
    std::string_view view() const { return {text(), length_}; }
    std::uint32_t length() const { return length_; }
    std::uint32_t capacity() const { return capacity_; }
    bool empty() const { return length_ == 0; }
    bool allocated() const { return text_ != nullptr; }
    char operator[](std::uint32_t index) const { return text()[index]; }

    // Unsigned byte-wise comparison of the common length; on a tie the shorter sorts first.
    int compare(const String& other) const;
    int compare(const char* text) const;

    friend bool operator==(const String& a, const String& b) { return a.compare(b) == 0; }
    friend bool operator==(const String& a, const char* b) { return a.compare(b) == 0; }

  private:
    // Makes room for `count` characters (the allocation is capacity + 1 bytes). Appending and
    // erasing never shrink; assigning may.
    void reserve(std::uint32_t count, bool shrinkAllowed);
    void assignBytes(const char* bytes, std::uint32_t count);
    void appendBytes(const char* bytes, std::uint32_t count);
    bool holds(const char* pointer) const;

    char* text_ = nullptr;
    std::uint32_t length_ = 0;
    std::uint32_t capacity_ = 0;
};

}  // namespace engine
