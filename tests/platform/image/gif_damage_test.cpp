// The GIF decoder on files that are not GIFs, are cut short, corrupt or unreadable: it must end
// cleanly, say what went wrong and keep to what it really decoded.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/platform/image/gif_decode_fixture.h"
#include "tests/platform/image/gif_encoder.h"

namespace platform::image::fixtures {
namespace {

using GifDamageTest = GifDecodeTest;

// A failed decode must have delivered no colour table and no row at all.
void expectNothingDelivered(const DecodedGif& decoded) {
    EXPECT_TRUE(decoded.colourTables.empty());
    EXPECT_TRUE(decoded.rows.empty());
}

// What holds for any input: one colour table at most, before any row; rows within the size that
// table announced, each once and as long as the picture is wide.
void expectConsistent(const DecodedGif& decoded) {
    ASSERT_LE(decoded.colourTables.size(), 1u);
    if (decoded.rows.empty()) {
        return;
    }
    ASSERT_EQ(decoded.colourTables.size(), 1u);
    EXPECT_EQ(decoded.rowsBeforeColourTable[0], 0u);
    // Width and height come from fields of the delivered table record itself, so the checks below
    // need nothing from the encoded file.
    const int width = static_cast<int>(field32(decoded.colourTables[0], 4));
    const int height = static_cast<int>(field32(decoded.colourTables[0], 8));
    // Row numbers go into a set, so a row delivered twice fails the insert.
    std::set<int> seen;
    for (const DecodedRow& row : decoded.rows) {
        EXPECT_EQ(row.length, width);
        EXPECT_GE(row.number, 0);
        EXPECT_LT(row.number, height);
        EXPECT_TRUE(seen.insert(row.number).second) << "row " << row.number << " twice";
    }
}

// Returns everything the encoder wrote before the first image descriptor: a screen with no
// picture, used as the base for the damaged cases below.
std::string screenOnly() {
    GifPicture picture = patternPicture(4, 4);
    const std::string bytes = encodeGif(picture);
    return bytes.substr(0, firstImageDescriptor(picture));
}

TEST_F(GifDamageTest, FilesThatAreNotGifsAreRecognised) {
    // The last case is a valid file with its first three bytes replaced, so only the signature
    // check can turn it away.
    const std::string valid = encodeGif(patternPicture(8, 8));
    const std::string cases[] = {
        "",
        "G",
        "GIF8",
        "GIF89",
        std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
        "Just some text that happens to be in a file with the wrong name.",
        "JIF" + valid.substr(3),
    };
    for (const std::string& bytes : cases) {
        SCOPED_TRACE("file of " + std::to_string(bytes.size()) + " bytes");
        const DecodedGif decoded = decodeBytes(bytes);
        EXPECT_EQ(decoded.result, GifResult::notGif);
        expectNothingDelivered(decoded);
    }
}

TEST_F(GifDamageTest, FilesWithoutAPictureAreDamaged) {
    // Each case keeps a whole or partial screen after the signature, so it must be damaged rather
    // than notGif. Nothing may be delivered, not even a colour table, when no picture follows.
    const std::string cases[] = {
        screenOnly() + ";",                  // trailer straight away
        screenOnly() + "\x99",               // no such record
        screenOnly() + "!\xfe\x05" + "abc",  // extension cut short
        screenOnly(),                        // nothing after the screen
        screenOnly().substr(0, 10),          // screen descriptor cut short
    };
    for (const std::string& bytes : cases) {
        SCOPED_TRACE("file of " + std::to_string(bytes.size()) + " bytes");
        const DecodedGif decoded = decodeBytes(bytes);
        EXPECT_EQ(decoded.result, GifResult::damaged);
        expectNothingDelivered(decoded);
    }
}

TEST_F(GifDamageTest, EmptyOrAbsurdImageSizesAreDamaged) {
    const GifPicture picture = patternPicture(16, 16);
    const std::string valid = encodeGif(picture);
    const std::size_t descriptor = firstImageDescriptor(picture);
    // The descriptor starts with ','. Its width and height are the little-endian 16-bit fields at
    // offsets 5 to 8 from there, after the left and top positions.
    ASSERT_EQ(valid[descriptor], ',');
    // Zero width or height, and sides of 16385 or more, must be refused before anything is
    // delivered.
    const std::pair<int, int> sizes[] = {
        {0, 16}, {16, 0}, {0, 0}, {16385, 16}, {16, 16385}, {65535, 65535},
    };
    for (const auto& [width, height] : sizes) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        std::string bytes = valid;
        bytes[descriptor + 5] = static_cast<char>(width & 0xff);
        bytes[descriptor + 6] = static_cast<char>(width >> 8);
        bytes[descriptor + 7] = static_cast<char>(height & 0xff);
        bytes[descriptor + 8] = static_cast<char>(height >> 8);
        const DecodedGif decoded = decodeBytes(bytes);
        EXPECT_EQ(decoded.result, GifResult::damaged);
        expectNothingDelivered(decoded);
    }
}

TEST_F(GifDamageTest, CutFilesKeepTheRowsDecodedBeforeTheCut) {
    for (const bool interlaced : {false, true}) {
        SCOPED_TRACE(interlaced ? "interlaced" : "sequential");
        const GifPicture picture = patternPicture(40, 24, interlaced);
        const GifFrame& frame = picture.frames[0];
        const std::string bytes = encodeGif(picture);
        // The row order from the whole file is the reference. Interlaced pictures deliver rows out
        // of numeric order, so a cut file must deliver a leading part of this same order.
        const std::vector<int> fullOrder = decodeBytes(bytes).rowNumbers();
        ASSERT_EQ(fullOrder.size(), 24u);

        bool someRowsBeforeACut = false;
        // Every prefix is tried, from empty up to one byte short of the whole file.
        for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
            SCOPED_TRACE("cut at " + std::to_string(cut) + " of " + std::to_string(bytes.size()));
            const DecodedGif decoded = decodeBytes(bytes.substr(0, cut));
            // The trailer after the picture's data is the one byte the decoder does not need.
            const GifResult expected = cut < 6                   ? GifResult::notGif
                                       : cut == bytes.size() - 1 ? GifResult::ok
                                                                 : GifResult::damaged;
            // Fewer than six bytes cannot hold the signature and version, hence notGif. Every
            // other cut except the missing trailer is damaged.
            ASSERT_EQ(decoded.result, expected);
            expectConsistent(decoded);
            const std::vector<int> order = decoded.rowNumbers();
            ASSERT_LE(order.size(), fullOrder.size());
            // The delivered rows must be the start of the full order, and the loop below checks
            // each row's bytes against the source picture's pixels.
            ASSERT_TRUE(std::equal(order.begin(), order.end(), fullOrder.begin()));
            for (const DecodedRow& row : decoded.rows) {
                const auto from = frame.pixels.begin() + row.number * frame.width;
                ASSERT_EQ(row.bytes, std::vector<std::uint8_t>(from, from + frame.width));
            }
            // Notes that at least one damaged cut still delivered rows, which proves partial
            // output is kept and not only that nothing breaks.
            someRowsBeforeACut =
                someRowsBeforeACut || (expected != GifResult::ok && !order.empty());
        }
        EXPECT_TRUE(someRowsBeforeACut);
    }
}

TEST_F(GifDamageTest, CorruptBytesNeverBreakTheCallbackContract) {
    // A frame smaller than the screen, with its own colours, plus extensions and global colours,
    // so corruption can land in every kind of record the encoder writes.
    GifPicture picture;
    picture.screenWidth = 30;
    picture.screenHeight = 12;
    picture.globalColours = distinctColours(32);
    picture.extensions = true;
    picture.frames.push_back({2, 1, 24, 10, true, distinctColours(16), patternPixels(24, 10, 16)});
    const std::string valid = encodeGif(picture);

    for (std::size_t at = 0; at < valid.size(); ++at) {
        const std::uint8_t original = static_cast<std::uint8_t>(valid[at]);
        // Each byte in turn gets four replacements: all bits flipped, the low bit flipped, zero,
        // and 0xff.
        for (const std::uint8_t value : {std::uint8_t(original ^ 0xff), std::uint8_t(original ^ 1),
                                         std::uint8_t(0), std::uint8_t(0xff)}) {
            SCOPED_TRACE("byte " + std::to_string(at) + " set to " + std::to_string(value));
            std::string bytes = valid;
            bytes[at] = static_cast<char>(value);
            const DecodedGif decoded = decodeBytes(bytes);
            // Whatever the outcome, corrupt data must never be reported as readFailed, which is
            // kept for handles that cannot be read.
            EXPECT_NE(decoded.result, GifResult::readFailed);
            expectConsistent(decoded);
        }
    }
}

TEST_F(GifDamageTest, HandlesThatCannotBeReadFail) {
    directory.write("PIC.GIF", encodeGif(patternPicture(8, 8)));
    // The file is opened for writing only, so reading from it fails. The handle ten above it
    // stands for one not open in this test.
    dos::Handle writeOnly = 0;
    ASSERT_EQ(files->open("C:\\PIC.GIF", dos::OpenMode::write, writeOnly), dos::Error::none);
    const dos::Handle neverOpened = writeOnly + 10;

    for (const dos::Handle handle : {writeOnly, neverOpened}) {
        SCOPED_TRACE("handle " + std::to_string(handle));
        const DecodedGif decoded = decodeHandle(handle);
        EXPECT_EQ(decoded.result, GifResult::readFailed);
        expectNothingDelivered(decoded);
    }
    // The write-only handle is still open after the failed reads and must close without error.
    EXPECT_EQ(files->close(writeOnly), dos::Error::none);
}

}  // namespace
}  // namespace platform::image::fixtures
