#include "platform/sdl/palette_lookup.h"

#include <cstring>

#include "platform/video/vga.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define VRAMA_WIDE_CONVERSION 1
#endif

namespace platform::sdl {

namespace {

// Every pixel's alpha byte: the window shows no transparency.
constexpr std::uint32_t kOpaque = 0xFF000000u;

void convertPortable(const std::uint32_t* table, const std::uint8_t* frame, std::uint8_t* row,
                     int pitch, int rowCount) {
    for (int y = 0; y < rowCount; ++y) {
        std::uint32_t out[kScreenWidth];
        for (int x = 0; x < kScreenWidth; ++x) {
            out[x] = table[frame[x]];
        }
        // memcpy: the texture's rows need not be aligned for 32-bit stores.
        std::memcpy(row, out, sizeof out);
        frame += kScreenWidth;
        row += pitch;
    }
}

#ifdef VRAMA_WIDE_CONVERSION
static_assert(kScreenWidth % 64 == 0, "rows convert 64 pixels at a time");

#define VRAMA_WIDE_TARGET __attribute__((target("avx512f,avx512bw,avx512vbmi")))

// Where each 16-bit word of the first-stage registers takes its pixel from: word 8l + j of lane
// l holds pixel 4l + j (j < 4) or 16 + 4l + j - 4 (j >= 4), so that the 16-bit unpacks, which
// work within 128-bit lanes, leave whole pixels in order. As byte indexes into two registers:
// the low byte from the first (blue or red), the high byte from the second (green or alpha).
VRAMA_WIDE_TARGET inline __m512i pairOrder(int firstPixel) {
    alignas(64) std::uint8_t order[64];
    for (int w = 0; w < 32; ++w) {
        const int lane = w / 8;
        const int j = w % 8;
        const int pixel = firstPixel + (j < 4 ? 4 * lane + j : 16 + 4 * lane + j - 4);
        order[2 * w] = static_cast<std::uint8_t>(pixel);
        order[2 * w + 1] = static_cast<std::uint8_t>(64 + pixel);
    }
    return _mm512_load_si512(order);
}

// Looks up 64 indexes in a 256-entry byte plane held in four registers: each permute picks from
// two of them by the low seven bits of the index, the top bit chooses between the two pairs.
VRAMA_WIDE_TARGET inline __m512i lookUp(const __m512i (&plane)[4], __m512i index, __mmask64 upper) {
    const __m512i low = _mm512_permutex2var_epi8(plane[0], index, plane[1]);
    const __m512i high = _mm512_permutex2var_epi8(plane[2], index, plane[3]);
    return _mm512_mask_blend_epi8(upper, low, high);
}

// The shuffle unit is what limits this loop, so it is spent sparingly: three plane look-ups (the
// alpha byte is the same for every colour), then pairs of planes interleaved into 16-bit words
// by one permute each, in an order the 16-bit unpacks turn into pixels within 128-bit lanes.
VRAMA_WIDE_TARGET void convertWide(const std::uint8_t* planes, const std::uint8_t* frame,
                                   std::uint8_t* row, int pitch, int rowCount) {
    __m512i plane[3][4];
    for (int p = 0; p < 3; ++p) {
        for (int q = 0; q < 4; ++q) {
            plane[p][q] = _mm512_load_si512(planes + p * 256 + q * 64);
        }
    }
    const __m512i alphas = _mm512_set1_epi8(static_cast<char>(kOpaque >> 24));
    const __m512i firstHalf = pairOrder(0);
    const __m512i secondHalf = pairOrder(32);
    for (int y = 0; y < rowCount; ++y) {
        for (int x = 0; x < kScreenWidth; x += 64) {
            const __m512i index = _mm512_loadu_si512(frame + x);
            const __mmask64 upper = _mm512_movepi8_mask(index);
            const __m512i blue = lookUp(plane[0], index, upper);
            const __m512i green = lookUp(plane[1], index, upper);
            const __m512i red = lookUp(plane[2], index, upper);
            const __m512i bgLow = _mm512_permutex2var_epi8(blue, firstHalf, green);
            const __m512i raLow = _mm512_permutex2var_epi8(red, firstHalf, alphas);
            const __m512i bgHigh = _mm512_permutex2var_epi8(blue, secondHalf, green);
            const __m512i raHigh = _mm512_permutex2var_epi8(red, secondHalf, alphas);
            std::uint8_t* out = row + x * 4;
            _mm512_storeu_si512(out, _mm512_unpacklo_epi16(bgLow, raLow));
            _mm512_storeu_si512(out + 64, _mm512_unpackhi_epi16(bgLow, raLow));
            _mm512_storeu_si512(out + 128, _mm512_unpacklo_epi16(bgHigh, raHigh));
            _mm512_storeu_si512(out + 192, _mm512_unpackhi_epi16(bgHigh, raHigh));
        }
        frame += kScreenWidth;
        row += pitch;
    }
}
#endif

}  // namespace

bool PaletteLookup::update(const std::array<std::uint8_t, 768>& dac) {
    if (built_ && dac == dac_) {
        return false;
    }
    dac_ = dac;
    for (std::size_t i = 0; i < table_.size(); ++i) {
        // Widened as renderRgb does, so that the window and the screenshots agree.
        table_[i] = kOpaque | std::uint32_t{widenComponent(dac[i * 3])} << 16 |
                    std::uint32_t{widenComponent(dac[i * 3 + 1])} << 8 |
                    widenComponent(dac[i * 3 + 2]);
        for (std::size_t p = 0; p < 3; ++p) {
            planes_[p * 256 + i] = static_cast<std::uint8_t>(table_[i] >> (8 * p));
        }
    }
    built_ = true;
    ++rebuilds_;
    return true;
}

bool PaletteLookup::wideAvailable() {
#ifdef VRAMA_WIDE_CONVERSION
    static const bool available = __builtin_cpu_supports("avx512f") &&
                                  __builtin_cpu_supports("avx512bw") &&
                                  __builtin_cpu_supports("avx512vbmi");
    return available;
#else
    return false;
#endif
}

void PaletteLookup::convert(const std::uint8_t* frame, void* pixels, int pitch, int firstRow,
                            int rowCount) const {
    convertWith(wideAvailable() ? Method::kWide : Method::kPortable, frame, pixels, pitch, firstRow,
                rowCount);
}

void PaletteLookup::convertWith(Method method, const std::uint8_t* frame, void* pixels, int pitch,
                                int firstRow, int rowCount) const {
    if (firstRow < 0 || rowCount <= 0 || firstRow >= kScreenHeight) {
        return;
    }
    if (rowCount > kScreenHeight - firstRow) {
        rowCount = kScreenHeight - firstRow;
    }
    frame += firstRow * kScreenWidth;
    auto* row = static_cast<std::uint8_t*>(pixels);
#ifdef VRAMA_WIDE_CONVERSION
    if (method == Method::kWide && wideAvailable()) {
        convertWide(planes_.data(), frame, row, pitch, rowCount);
        return;
    }
#endif
    (void)method;
    convertPortable(table_.data(), frame, row, pitch, rowCount);
}

}  // namespace platform::sdl
