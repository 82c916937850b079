#include "platform/sdl/palette_lookup.h"

#include <cstring>

#include "platform/video/vga.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define VRAMA_WIDE_CONVERSION 1
#endif

namespace platform::sdl {

namespace {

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

// The 128-bit lanes of two registers picked by kOrder (as vshufi32x4 does); the masked form,
// because the unmasked one trips a false "uninitialised" warning in GCC's own header.
template <int kOrder>
VRAMA_WIDE_TARGET inline __m512i lanes(__m512i a, __m512i b) {
    return _mm512_maskz_shuffle_i32x4(0xFFFF, a, b, kOrder);
}

VRAMA_WIDE_TARGET void convertWide(const std::uint8_t* planes, const std::uint8_t* frame,
                                   std::uint8_t* row, int pitch, int rowCount) {
    // Each plane in four registers of 64 entries: the permute picks from two of them by the low
    // seven bits of the index, the top bit chooses between the two pairs.
    __m512i plane[4][4];
    for (int p = 0; p < 4; ++p) {
        for (int q = 0; q < 4; ++q) {
            plane[p][q] = _mm512_load_si512(planes + p * 256 + q * 64);
        }
    }
    for (int y = 0; y < rowCount; ++y) {
        for (int x = 0; x < kScreenWidth; x += 64) {
            const __m512i index = _mm512_loadu_si512(frame + x);
            const __mmask64 upper = _mm512_movepi8_mask(index);
            __m512i bytes[4];
            for (int p = 0; p < 4; ++p) {
                const __m512i low = _mm512_permutex2var_epi8(plane[p][0], index, plane[p][1]);
                const __m512i high = _mm512_permutex2var_epi8(plane[p][2], index, plane[p][3]);
                bytes[p] = _mm512_mask_blend_epi8(upper, low, high);
            }
            // Interleaving works within 128-bit lanes: lane l of r0..r3 ends up holding pixels
            // 16l..16l+3, 16l+4..16l+7 and so on, which the lane shuffles put back in order.
            const __m512i bgLow = _mm512_unpacklo_epi8(bytes[0], bytes[1]);
            const __m512i bgHigh = _mm512_unpackhi_epi8(bytes[0], bytes[1]);
            const __m512i raLow = _mm512_unpacklo_epi8(bytes[2], bytes[3]);
            const __m512i raHigh = _mm512_unpackhi_epi8(bytes[2], bytes[3]);
            const __m512i r0 = _mm512_unpacklo_epi16(bgLow, raLow);
            const __m512i r1 = _mm512_unpackhi_epi16(bgLow, raLow);
            const __m512i r2 = _mm512_unpacklo_epi16(bgHigh, raHigh);
            const __m512i r3 = _mm512_unpackhi_epi16(bgHigh, raHigh);
            const __m512i t0 = lanes<0x44>(r0, r1);
            const __m512i t1 = lanes<0x44>(r2, r3);
            const __m512i t2 = lanes<0xEE>(r0, r1);
            const __m512i t3 = lanes<0xEE>(r2, r3);
            std::uint8_t* out = row + x * 4;
            _mm512_storeu_si512(out, lanes<0x88>(t0, t1));
            _mm512_storeu_si512(out + 64, lanes<0xDD>(t0, t1));
            _mm512_storeu_si512(out + 128, lanes<0x88>(t2, t3));
            _mm512_storeu_si512(out + 192, lanes<0xDD>(t2, t3));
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
        table_[i] = 0xFF000000u | std::uint32_t{widenComponent(dac[i * 3])} << 16 |
                    std::uint32_t{widenComponent(dac[i * 3 + 1])} << 8 |
                    widenComponent(dac[i * 3 + 2]);
        for (std::size_t p = 0; p < 4; ++p) {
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
