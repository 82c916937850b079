#pragma once
// Files and streams for the coder's tests: a scratch directory reached through the DOS layer,
// memory streams, and an independent reader and writer of the token format, so that a stream can
// be checked or built token by token without trusting the coder's own bit handling.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "install/lzss/byte_stream.h"
#include "platform/console/console.h"
#include "platform/context.h"
#include "platform/dos/file_system.h"
#include "tests/support/temp_directory.h"

namespace install::lzss::testing {

struct Token {
    enum Kind { literal, match, end } kind = literal;
    std::uint32_t value = 0;  // the byte of a literal, the position of a match
    int length = 1;           // bytes a match copies (3 to 18)

    bool operator==(const Token&) const = default;
};
Token Literal(char byte);
Token Match(std::uint32_t position, int length);
Token End();
void PrintTo(const Token& token, std::ostream* out);

// Packs tokens most significant bit first; the bits after the last token are 0s, or 1s.
std::string encodeTokens(const std::vector<Token>& tokens, bool padWithOnes = false);
// What a stream of these tokens decodes to, byte by byte in the plainest way, as an oracle.
std::string referenceDecode(const std::vector<Token>& tokens);
// The encoder written out step by step in the plainest way (modular indexes, one byte compared at
// a time, one bit written at a time), as an oracle for the exact bytes.
std::string referenceEncode(const std::string& input);
// Reads tokens up to and including the end code; stops early, without an end token, when the
// bits run out.
std::vector<Token> decodeTokens(const std::string& stream);

class MemorySource final : public ByteSource {
  public:
    explicit MemorySource(std::string bytes) : bytes_(std::move(bytes)) {}
    std::uint32_t read(std::uint8_t* buffer, std::uint32_t count) override;
    bool failed() const override { return false; }

  private:
    std::string bytes_;
    std::size_t next_ = 0;
};

// Takes bytes until `capacity` is reached, then takes no more (a full disk).
class MemorySink final : public ByteSink {
  public:
    explicit MemorySink(std::size_t capacity = SIZE_MAX) : capacity_(capacity) {}
    std::uint32_t write(const std::uint8_t* buffer, std::uint32_t count) override;
    const std::string& bytes() const { return bytes_; }
    std::size_t offered() const { return offered_; }

  private:
    std::size_t capacity_;
    std::string bytes_;
    std::size_t offered_ = 0;
};

// Deterministic test data.
std::string randomBytes(std::size_t count, std::uint32_t seed);
std::string textBytes(std::size_t count);

class LzssTest : public ::testing::Test {
  protected:
    LzssTest();

    // Through EncodeFile into a file, and back through DecodeFile from a file.
    std::string compress(const std::string& input);
    std::string expand(const std::string& compressed, int* result = nullptr);

    testing_support::TempDirectory dir;
    platform::dos::FileSystem files;
    platform::CapturedConsole console;
    platform::ContextScope scope;
};

}  // namespace install::lzss::testing
