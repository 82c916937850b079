/*
 * Test helpers for the LZSS coder. encodeTokens packs hand-written tokens into the coder's bit
 * layout, and decodeTokens parses a stream back into tokens. referenceDecode and ReferenceEncoder
 * serve as oracles for what a stream should decode to and for the exact bytes an encoder should
 * produce. The layout is a 1 flag plus 8 literal bits, or a 0 flag plus a 14-bit position and 4
 * bits of length less 3, where position 0 is the end code. Memory streams, deterministic sample
 * data and a fixture that runs EncodeFile and DecodeFile through scratch files complete the set.
 */
#include "tests/install/lzss/lzss_fixture.h"

#include <algorithm>
#include <cstring>
#include <ostream>

#include "install/lzss/bit_file.h"
#include "install/lzss/decoder.h"
#include "install/lzss/encoder.h"

namespace install::lzss::testing {

Token Literal(char byte) {
    // The char passes through uint8_t so that bytes from 0x80 up become 128..255 rather than
    // sign-extended values.
    return {Token::literal, static_cast<std::uint8_t>(byte), 1};
}
Token Match(std::uint32_t position, int length) {
    return {Token::match, position, length};
}
Token End() {
    return {Token::end, 0, 0};
}

// gtest calls this to print tokens in failed expectations; a literal's byte prints as a number.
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
    // Appends the low `count` bits of value, highest first; put(5, 4) appends 0, 1, 0, 1.
    void put(std::uint32_t value, int count) {
        for (int bit = count - 1; bit >= 0; --bit) {
            bits_.push_back(((value >> bit) & 1) != 0);
        }
    }
    std::string bytes(bool padWithOnes) const {
        std::vector<bool> bits = bits_;
        // The last partial byte is filled with the chosen bit; with ones, the leftover bits look
        // like a literal flag instead of more zeros.
        while (bits.size() % 8 != 0) {
            bits.push_back(padWithOnes);
        }
        std::string out(bits.size() / 8, '\0');
        for (std::size_t i = 0; i < bits.size(); ++i) {
            if (bits[i]) {
                // Bit i lands in byte i/8 under mask 0x80 >> (i % 8), so the first bit written is
                // the top bit of the first byte.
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
            // Running out of bytes returns false and leaves the bits read so far in value.
            if (next_ / 8 >= bytes_.size()) {
                return false;
            }
            const auto byte = static_cast<std::uint8_t>(bytes_[next_ / 8]);
            value = (value << 1) | ((byte >> (7 - next_ % 8)) & 1);
        }
        return true;
    }

  private:
    // Only a reference is kept, so the string must outlive the reader, as it does inside
    // decodeTokens.
    const std::string& bytes_;
    std::size_t next_ = 0;
};

}  // namespace

std::string encodeTokens(const std::vector<Token>& tokens, bool padWithOnes) {
    BitWriter writer;
    for (const Token& token : tokens) {
        switch (token.kind) {
            case Token::literal:
                // Flag 1 and the byte in one 9-bit write: Literal('A') is 0x141, bits 1 0100 0001,
                // which pads to bytes 0xA0 0x80.
                writer.put(0x100 | token.value, 9);
                break;
            case Token::match:
                writer.put(0, 1);
                writer.put(token.value, 14);
                // The 4-bit field stores length 3..18 as 0..15; Match(5, 4) writes 0, then 5 in 14
                // bits, then 0001.
                writer.put(static_cast<std::uint32_t>(token.length - 3), 4);
                break;
            case Token::end:
                // A 0 flag followed by a 14-bit position of 0, which no match can use.
                writer.put(0, 15);
                break;
        }
    }
    return writer.bytes(padWithOnes);
}

std::string referenceDecode(const std::vector<Token>& tokens) {
    std::vector<std::uint8_t> window(16384, 0);
    // Writing starts at 1 because position 0 is the end code; the encoder's first byte also goes
    // to index 1.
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
                // Copying one byte at a time lets a match overlap what it writes: after
                // Literal('a') at 1, Match(1, 3) reads 1, 2 and 3 as each is filled, giving
                // "aaaa".
                put(window[(token.value + static_cast<std::uint32_t>(i)) % 16384]);
            }
        }
    }
    return out;
}

namespace {

// A binary search tree over window positions, ordered by the 18 bytes starting at each; nodes are
// window indexes, 0 means none, and index 16384 is the root.
class ReferenceEncoder {
  public:
    explicit ReferenceEncoder(const std::string& input) : input_(input) {}

    std::string run() {
        int lookAhead = 0;
        // Preloads up to 18 bytes of lookahead at window indexes 1 to 18.
        for (int byte = 0; lookAhead < 18 && (byte = nextByte()) >= 0; ++lookAhead) {
            window_[1 + lookAhead] = static_cast<std::uint8_t>(byte);
        }
        int current = 1;
        larger_[root] = 1;
        parent_[1] = root;
        smaller_[1] = larger_[1] = 0;
        int length = 0;
        int position = 0;
        while (lookAhead > 0) {
            // Near the end of input a match may reach into stale window bytes, so it is cut to the
            // bytes really left.
            length = std::min(length, lookAhead);
            int replace = 1;
            // A match costs 19 bits and a literal 9, so a match of 2 would cost more than two
            // literals.
            if (length <= 2) {
                writer_.put(1, 1);
                writer_.put(window_[current], 8);
            } else {
                writer_.put(0, 1);
                writer_.put(static_cast<std::uint32_t>(position), 14);
                writer_.put(static_cast<std::uint32_t>(length - 3), 4);
                replace = length;
            }
            for (int i = 0; i < replace; ++i) {
                // The slot about to take the new lookahead byte holds the oldest string, which
                // must leave the tree before its bytes change.
                deleteNode((current + 18) % 16384);
                const int byte = nextByte();
                if (byte < 0) {
                    // With no byte to read, the window slot keeps its old byte and only the
                    // lookahead shrinks.
                    --lookAhead;
                } else {
                    window_[(current + 18) % 16384] = static_cast<std::uint8_t>(byte);
                }
                current = (current + 1) % 16384;
                if (lookAhead != 0) {
                    // Inserts the new string and returns the longest match with its position in
                    // `position`; it is skipped once the lookahead is empty.
                    length = addNode(current, position);
                }
            }
        }
        // Empty input skips the loop and yields only this code, two zero bytes.
        writer_.put(0, 15);
        return writer_.bytes(false);
    }

  private:
    static constexpr int root = 16384;

    int nextByte() {
        return next_ < input_.size() ? static_cast<std::uint8_t>(input_[next_++]) : -1;
    }

    int addNode(int node, int& match) {
        // Position 0 is never inserted, so no match can point at it and be taken for the end code.
        if (node == 0) {
            return 0;
        }
        int test = larger_[root];
        int best = 0;
        for (;;) {
            int k = 0;
            int delta = 0;
            for (; k < 18; ++k) {
                delta = window_[(node + k) % 16384] - window_[(test + k) % 16384];
                if (delta != 0) {
                    break;
                }
            }
            // `>=` makes a tie go to the node deeper in the search.
            if (k >= best) {
                best = k;
                match = test;
                if (best >= 18) {
                    // A full 18-byte match puts the new position in place of the old one, so the
                    // tree never holds two positions with the same 18 bytes.
                    replaceNode(test, node);
                    return best;
                }
            }
            // Equal bytes through all 18 have returned above, so delta decides the side.
            int& child = delta >= 0 ? larger_[test] : smaller_[test];
            if (child == 0) {
                child = node;
                parent_[node] = test;
                larger_[node] = smaller_[node] = 0;
                return best;
            }
            test = child;
        }
    }

    void deleteNode(int q) {
        // A parent of 0 marks a position not in the tree; nodes in the tree have the root or
        // another node as parent.
        if (parent_[q] == 0) {
            return;
        }
        if (larger_[q] == 0) {
            contractNode(q, smaller_[q]);
        } else if (smaller_[q] == 0) {
            contractNode(q, larger_[q]);
        } else {
            // With two children, the largest node of the smaller subtree is detached and moved
            // into q's place.
            int r = smaller_[q];
            while (larger_[r] != 0) {
                r = larger_[r];
            }
            deleteNode(r);
            replaceNode(q, r);
        }
    }

    void contractNode(int oldNode, int newNode) {
        parent_[newNode] = parent_[oldNode];
        if (larger_[parent_[oldNode]] == oldNode) {
            larger_[parent_[oldNode]] = newNode;
        } else {
            smaller_[parent_[oldNode]] = newNode;
        }
        parent_[oldNode] = 0;
    }

    void replaceNode(int oldNode, int newNode) {
        const int parent = parent_[oldNode];
        // The root only uses larger_, so it falls into the else branch.
        if (smaller_[parent] == oldNode) {
            smaller_[parent] = newNode;
        } else {
            larger_[parent] = newNode;
        }
        parent_[newNode] = parent_[oldNode];
        smaller_[newNode] = smaller_[oldNode];
        larger_[newNode] = larger_[oldNode];
        parent_[smaller_[newNode]] = newNode;
        parent_[larger_[newNode]] = newNode;
        parent_[oldNode] = 0;
    }

    const std::string& input_;
    std::size_t next_ = 0;
    std::vector<std::uint8_t> window_ = std::vector<std::uint8_t>(16384, 0);
    // One slot beyond the window's 16384 holds the root.
    std::vector<int> parent_ = std::vector<int>(16385, 0);
    std::vector<int> smaller_ = std::vector<int>(16385, 0);
    std::vector<int> larger_ = std::vector<int>(16385, 0);
    BitWriter writer_;
};

}  // namespace

std::string referenceEncode(const std::string& input) {
    return ReferenceEncoder(input).run();
}

std::vector<Token> decodeTokens(const std::string& stream) {
    std::vector<Token> tokens;
    BitReader reader(stream);
    std::uint32_t flag = 0;
    std::uint32_t value = 0;
    std::uint32_t length = 0;
    // Reads until an end code or until the bits run out; ones padding ends the loop because an
    // 8-bit literal cannot be read.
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
    // At the end of the bytes this returns 0.
    const std::size_t n = std::min<std::size_t>(count, bytes_.size() - next_);
    std::memcpy(buffer, bytes_.data() + next_, n);
    next_ += n;
    return static_cast<std::uint32_t>(n);
}

std::uint32_t MemorySink::write(const std::uint8_t* buffer, std::uint32_t count) {
    // offered_ counts every byte asked for, including refused ones, while the return value tells
    // the caller how many were taken.
    offered_ += count;
    const std::size_t n = std::min<std::size_t>(count, capacity_ - bytes_.size());
    bytes_.append(reinterpret_cast<const char*>(buffer), n);
    return static_cast<std::uint32_t>(n);
}

std::string randomBytes(std::size_t count, std::uint32_t seed) {
    std::string bytes(count, '\0');
    // The +1 means seed 0 starts at state 1, not 0, where these shifts would only produce zeros.
    std::uint32_t state = seed * 2654435761u + 1;
    for (char& byte : bytes) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Each byte is the top 8 bits of the state after three xorshift steps.
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}

std::string textBytes(std::size_t count) {
    static const char* const words[] = {"the ",    "lantern ", "hall ",  "door ",  "opens ",
                                        "slowly ", "and ",     "a ",     "voice ", "says\r\n",
                                        "key ",    "under ",   "stone ", "north ", "west "};
    std::string text;
    // A fixed start makes every call with the same count return the same text.
    std::uint32_t state = 7;
    while (text.size() < count) {
        state = state * 1103515245u + 12345u;
        text += words[(state >> 16) % std::size(words)];
    }
    // The last word may be cut part way through, so the size is exactly `count`.
    text.resize(count);
    return text;
}

// The scope is declared after dir, files and console, so it is built after them and destroyed
// before them.
LzssTest::LzssTest() : scope(platform::Context{&files, nullptr, &console}) {}

std::string LzssTest::compress(const std::string& input) {
    dir.write("input", input);
    platform::dos::Handle handle = -1;
    // EXPECT rather than ASSERT, so a failure is reported and the helper still returns a string.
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
    // DecodeFile's result is only stored when asked for; the output file is returned either way,
    // so partial output can be checked.
    const int decoded = DecodeFile(*input, sink);
    if (result != nullptr) {
        *result = decoded;
    }
    CloseBitFileForInput(std::move(input));
    files.close(handle);
    return dir.read("output");
}

}  // namespace install::lzss::testing
