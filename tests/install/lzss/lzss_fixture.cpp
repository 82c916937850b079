#include "tests/install/lzss/lzss_fixture.h"

#include <algorithm>
#include <cstring>
#include <ostream>

#include "install/lzss/bit_file.h"
#include "install/lzss/decoder.h"
#include "install/lzss/encoder.h"

namespace install::lzss::testing {

Token Literal(char byte) {
    return {Token::literal, static_cast<std::uint8_t>(byte), 1};
}
Token Match(std::uint32_t position, int length) {
    return {Token::match, position, length};
}
Token End() {
    return {Token::end, 0, 0};
}

void PrintTo(const Token& token, std::ostream* out) {
    switch (token.kind) {
        case Token::literal:
            *out << "Literal(" << token.value << ")";
            break;
        case Token::match:
            *out << "Match(" << token.value << ", " << token.length << ")";
            break;
        case Token::end:
            *out << "End()";
            break;
    }
}

namespace {

class BitWriter {
  public:
    void put(std::uint32_t value, int count) {
        for (int bit = count - 1; bit >= 0; --bit) {
            bits_.push_back(((value >> bit) & 1) != 0);
        }
    }
    std::string bytes(bool padWithOnes) const {
        std::vector<bool> bits = bits_;
        while (bits.size() % 8 != 0) {
            bits.push_back(padWithOnes);
        }
        std::string out(bits.size() / 8, '\0');
        for (std::size_t i = 0; i < bits.size(); ++i) {
            if (bits[i]) {
                out[i / 8] = static_cast<char>(out[i / 8] | (0x80 >> (i % 8)));
            }
        }
        return out;
    }

  private:
    std::vector<bool> bits_;
};

class BitReader {
  public:
    explicit BitReader(const std::string& bytes) : bytes_(bytes) {}
    bool get(int count, std::uint32_t& value) {
        value = 0;
        for (int i = 0; i < count; ++i, ++next_) {
            if (next_ / 8 >= bytes_.size()) {
                return false;
            }
            const auto byte = static_cast<std::uint8_t>(bytes_[next_ / 8]);
            value = (value << 1) | ((byte >> (7 - next_ % 8)) & 1);
        }
        return true;
    }

  private:
    const std::string& bytes_;
    std::size_t next_ = 0;
};

}  // namespace

std::string encodeTokens(const std::vector<Token>& tokens, bool padWithOnes) {
    BitWriter writer;
    for (const Token& token : tokens) {
        switch (token.kind) {
            case Token::literal:
                writer.put(0x100 | token.value, 9);
                break;
            case Token::match:
                writer.put(0, 1);
                writer.put(token.value, 14);
                writer.put(static_cast<std::uint32_t>(token.length - 3), 4);
                break;
            case Token::end:
                writer.put(0, 15);
                break;
        }
    }
    return writer.bytes(padWithOnes);
}

std::string referenceDecode(const std::vector<Token>& tokens) {
    std::vector<std::uint8_t> window(16384, 0);
    std::uint32_t write = 1;
    std::string out;
    auto put = [&](std::uint8_t byte) {
        out += static_cast<char>(byte);
        window[write] = byte;
        write = (write + 1) % 16384;
    };
    for (const Token& token : tokens) {
        if (token.kind == Token::end) {
            break;
        }
        if (token.kind == Token::literal) {
            put(static_cast<std::uint8_t>(token.value));
        } else {
            for (int i = 0; i < token.length; ++i) {
                put(window[(token.value + static_cast<std::uint32_t>(i)) % 16384]);
            }
        }
    }
    return out;
}

std::vector<Token> decodeTokens(const std::string& stream) {
    std::vector<Token> tokens;
    BitReader reader(stream);
    std::uint32_t flag = 0;
    std::uint32_t value = 0;
    std::uint32_t length = 0;
    while (reader.get(1, flag)) {
        if (flag == 1) {
            if (!reader.get(8, value)) {
                break;
            }
            tokens.push_back({Token::literal, value, 1});
        } else if (!reader.get(14, value)) {
            break;
        } else if (value == 0) {
            tokens.push_back(End());
            break;
        } else if (!reader.get(4, length)) {
            break;
        } else {
            tokens.push_back(Match(value, static_cast<int>(length) + 3));
        }
    }
    return tokens;
}

std::uint32_t MemorySource::read(std::uint8_t* buffer, std::uint32_t count) {
    const std::size_t n = std::min<std::size_t>(count, bytes_.size() - next_);
    std::memcpy(buffer, bytes_.data() + next_, n);
    next_ += n;
    return static_cast<std::uint32_t>(n);
}

std::uint32_t MemorySink::write(const std::uint8_t* buffer, std::uint32_t count) {
    offered_ += count;
    const std::size_t n = std::min<std::size_t>(count, capacity_ - bytes_.size());
    bytes_.append(reinterpret_cast<const char*>(buffer), n);
    return static_cast<std::uint32_t>(n);
}

std::string randomBytes(std::size_t count, std::uint32_t seed) {
    std::string bytes(count, '\0');
    std::uint32_t state = seed * 2654435761u + 1;
    for (char& byte : bytes) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}

std::string textBytes(std::size_t count) {
    static const char* const words[] = {"the ",    "lantern ", "hall ",  "door ",  "opens ",
                                        "slowly ", "and ",     "a ",     "voice ", "says\r\n",
                                        "key ",    "under ",   "stone ", "north ", "west "};
    std::string text;
    std::uint32_t state = 7;
    while (text.size() < count) {
        state = state * 1103515245u + 12345u;
        text += words[(state >> 16) % std::size(words)];
    }
    text.resize(count);
    return text;
}

LzssTest::LzssTest() : scope(platform::Context{&files, nullptr, &console}) {}

std::string LzssTest::compress(const std::string& input) {
    dir.write("input", input);
    platform::dos::Handle handle = -1;
    EXPECT_EQ(files.open(dir / "input", platform::dos::OpenMode::read, handle),
              platform::dos::Error::none);
    auto output = OpenBitFileForOutput(dir / "packed");
    EXPECT_NE(output, nullptr);
    DosFileSource source(handle);
    EXPECT_EQ(EncodeFile(source, *output), 0);
    CloseBitFile(std::move(output));
    files.close(handle);
    return dir.read("packed");
}

std::string LzssTest::expand(const std::string& compressed, int* result) {
    dir.write("packed", compressed);
    auto input = OpenBitFileForInput(dir / "packed");
    EXPECT_NE(input, nullptr);
    platform::dos::Handle handle = -1;
    EXPECT_EQ(files.create(dir / "output", 0, handle), platform::dos::Error::none);
    DosFileSink sink(handle);
    const int decoded = DecodeFile(*input, sink);
    if (result != nullptr) {
        *result = decoded;
    }
    CloseBitFileForInput(std::move(input));
    files.close(handle);
    return dir.read("output");
}

}  // namespace install::lzss::testing
