/*
 * Converts between authors' WAV recordings and the game's raw sounds. decodeWav walks the RIFF
 * chunks, takes the sample layout from readFormat and the sound from the data chunk, turning each
 * sample into a float with sampleAt and averaging the channels into one. toGameSound then
 * resamples that mono sound to the game rate through libspeexdsp and quantises it to unsigned
 * bytes, and encodeWav8 wraps such bytes in a minimal WAV header.
 */
#include "tools/convert/sound_file.h"

#include <speex/speex_resampler.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "tools/convert/convert_error.h"
#include "tools/convert/little_endian.h"

namespace tools::convert {

namespace {

// WAVE format tags: plain integer PCM, IEEE float, and the extensible form whose real tag sits in
// its sub-format.
constexpr std::uint16_t integerFormat = 1;
constexpr std::uint16_t floatFormat = 3;
constexpr std::uint16_t extensibleFormat = 0xfffe;
// Streaming writers put 0xFFFFFFFF or a little under 2 GiB (0x7FFFF000 and the like) in the size
// of a data chunk they could not finish.
constexpr std::uint32_t streamedDataSize = 0x7fff0000;

// The fmt chunk's fields the decoder uses; once readFormat has accepted it, `tag` is the resolved
// integer or float tag, never the extensible one.
struct Format {
    std::uint16_t tag = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
};

// Reads one sample at `at` as a float near -1 to 1; the caller must make sure bits / 8 bytes are
// there. Non-finite float samples become silence rather than spreading through the mix and the
// resampler.
float sampleAt(const std::string& bytes, std::size_t at, const Format& format) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[at + i]); };
    if (format.tag == floatFormat) {
        if (format.bits == 32) {
            float value;
            std::uint32_t raw = getU32(bytes, at);
            std::memcpy(&value, &raw, sizeof value);
            return std::isfinite(value) ? value : 0.0f;
        }
        const std::uint64_t raw = getU32(bytes, at) | std::uint64_t{getU32(bytes, at + 4)} << 32;
        double value;
        std::memcpy(&value, &raw, sizeof value);
        return std::isfinite(value) ? static_cast<float>(value) : 0.0f;
    }
    switch (format.bits) {
        case 8:
            // 8-bit samples are unsigned with 128 as zero: 0 gives -1 and 255 gives 127/128.
            return (byte(0) - 128) / 128.0f;
        case 16:
            return static_cast<std::int16_t>(getU16(bytes, at)) / 32768.0f;
        case 24: {
            // The three bytes go into the top of a 32-bit word, and the signed division by 256
            // brings them back down with their sign: FF FF FF becomes -256 / 256 = -1.
            const std::int32_t value = static_cast<std::int32_t>(std::uint32_t{byte(0)} << 8 |
                                                                 std::uint32_t{byte(1)} << 16 |
                                                                 std::uint32_t{byte(2)} << 24) /
                                       256;
            return static_cast<float>(value) / 8388608.0f;
        }
        default:
            return static_cast<float>(static_cast<std::int32_t>(getU32(bytes, at)) / 2147483648.0);
    }
}

// Takes tag, channels and rate from offsets 0, 2 and 4 and bits per sample from offset 14; the
// byte rate and block alignment are not read, since the frame size is worked out from bits and
// channels later.
Format readFormat(const std::string& bytes, std::size_t at, std::size_t size,
                  const std::string& name) {
    if (size < 16) {
        throw ConvertError(name + " has a format chunk too short to read");
    }
    Format format{getU16(bytes, at), getU16(bytes, at + 2), static_cast<int>(getU32(bytes, at + 4)),
                  getU16(bytes, at + 14)};
    if (format.tag == extensibleFormat && size >= 26) {
        format.tag = getU16(bytes, at + 24);  // the first two bytes of the sub-format's GUID
    }
    const bool integer = format.tag == integerFormat && (format.bits == 8 || format.bits == 16 ||
                                                         format.bits == 24 || format.bits == 32);
    const bool floating = format.tag == floatFormat && (format.bits == 32 || format.bits == 64);
    if (!integer && !floating) {
        throw ConvertError(name + " holds sound coded as format " + std::to_string(format.tag) +
                           " with " + std::to_string(format.bits) +
                           " bits; only plain integer or float samples are read");
    }
    if (format.channels < 1 || format.rate < 1000 || format.rate > 768000) {
        throw ConvertError(name + " claims " + std::to_string(format.channels) + " channels at " +
                           std::to_string(format.rate) + " samples a second");
    }
    return format;
}

struct ResamplerDeleter {
    void operator()(SpeexResamplerState* state) const { speex_resampler_destroy(state); }
};

// Returns `input` unchanged at the game rate; otherwise the output always has round(n * 11025 /
// rate) samples, for example 250 for 1000 samples at 44 100, cut or zero-padded to that length
// whatever the resampler made.
std::vector<float> resample(const std::vector<float>& input, int rate) {
    if (rate == gameSampleRate) {
        return input;
    }
    int error = 0;
    const std::unique_ptr<SpeexResamplerState, ResamplerDeleter> state(speex_resampler_init(
        1, static_cast<spx_uint32_t>(rate), gameSampleRate, SPEEX_RESAMPLER_QUALITY_MAX, &error));
    if (!state) {
        throw ConvertError(std::string("cannot start the resampler: ") +
                           speex_resampler_strerror(error));
    }
    // Skipping the filter's leading delay and feeding its length of silence at the end keeps
    // the sound where it was and its length exact.
    speex_resampler_skip_zeros(state.get());
    std::vector<float> padded = input;
    padded.resize(input.size() + std::size_t(speex_resampler_get_input_latency(state.get())), 0);
    const auto wanted = static_cast<std::size_t>(std::llround(
        static_cast<double>(input.size()) * gameSampleRate / static_cast<double>(rate)));
    // The resampler runs once over the whole padded input; the 64 extra output slots are dropped
    // by the resizes below.
    std::vector<float> output(wanted + 64);
    spx_uint32_t taken = static_cast<spx_uint32_t>(padded.size());
    spx_uint32_t made = static_cast<spx_uint32_t>(output.size());
    speex_resampler_process_float(state.get(), 0, padded.data(), &taken, output.data(), &made);
    output.resize(std::min<std::size_t>(made, wanted));
    output.resize(wanted, 0);
    return output;
}

}  // namespace

Sound decodeWav(const std::string& bytes, const std::string& name) {
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        throw ConvertError(name + " is not a WAV file");
    }
    Format format;
    bool haveFormat = false;
    std::size_t dataAt = 0;
    std::size_t dataSize = 0;
    bool haveData = false;
    // A chunk header needs 8 bytes; the break at the end of the loop keeps `at` from passing the
    // end of the file, which would make this unsigned subtraction wrap round.
    for (std::size_t at = 12; bytes.size() - at >= 8;) {
        const std::string id = bytes.substr(at, 4);
        const std::size_t available = bytes.size() - at - 8;
        const std::uint32_t declared = getU32(bytes, at + 4);
        // Recorders that stream cannot go back to write the size: they leave 0 or the largest
        // size there, and the sound is whatever follows. Any other size longer than the file
        // means the file was cut, and converting the rest would lose the sound without a word.
        const bool streamed = id == "data" && (declared == 0 || declared >= streamedDataSize);
        if (declared > available && !streamed) {
            throw ConvertError(name + " is cut short: its " +
                               (id == "data" ? "sound" : "'" + id + "' chunk") + " should hold " +
                               std::to_string(declared) + " bytes, the file has " +
                               std::to_string(available));
        }
        // A streamed data chunk takes everything up to the end of the file.
        const std::size_t size = streamed ? available : std::min<std::size_t>(declared, available);
        if (id == "fmt ") {
            format = readFormat(bytes, at + 8, size, name);
            haveFormat = true;
        } else if (id == "data") {
            dataAt = at + 8;
            dataSize = size;
            haveData = true;
            if (haveFormat) {
                break;
            }
        }
        // A chunk with an odd size is followed by one pad byte.
        at += 8 + size + (size & 1);
        if (at > bytes.size()) {
            break;
        }
    }
    if (!haveFormat || !haveData) {
        throw ConvertError(name + " has no " + (haveFormat ? "data" : "format") + " chunk");
    }
    const std::size_t sampleBytes = std::size_t(format.bits) / 8;
    const std::size_t frameBytes = sampleBytes * std::size_t(format.channels);
    // A trailing partial frame is dropped: 1002 bytes of 16-bit stereo, at 4 bytes a frame, give
    // 250 frames.
    const std::size_t frames = dataSize / frameBytes;
    if (frames == 0) {
        throw ConvertError(name + " holds no sound");
    }
    Sound sound{format.rate, std::vector<float>(frames)};
    for (std::size_t f = 0; f < frames; ++f) {
        float sum = 0;
        for (int c = 0; c < format.channels; ++c) {
            sum += sampleAt(bytes, dataAt + f * frameBytes + std::size_t(c) * sampleBytes, format);
        }
        // Channels are averaged, so stereo 0.5 and -0.5 mix to 0, and the result stays within the
        // channels' range.
        sound.samples[f] = sum / static_cast<float>(format.channels);
    }
    return sound;
}

std::string encodeWav8(const std::string& samples, int rate) {
    std::string bytes = "RIFF";
    // The RIFF size counts "WAVE" (4), the fmt chunk (8 + 16) and the data chunk header (8), 36 in
    // all, plus the samples and any pad byte.
    putU32(bytes, static_cast<std::uint32_t>(36 + samples.size() + (samples.size() & 1)));
    bytes += "WAVEfmt ";
    putU32(bytes, 16);
    putU16(bytes, integerFormat);
    putU16(bytes, 1);  // mono
    putU32(bytes, static_cast<std::uint32_t>(rate));
    // One byte a frame makes the byte rate equal to the sample rate.
    putU32(bytes, static_cast<std::uint32_t>(rate));  // bytes a second
    putU16(bytes, 1);                                 // bytes per sample frame
    putU16(bytes, 8);
    bytes += "data";
    // The data size leaves out the pad byte.
    putU32(bytes, static_cast<std::uint32_t>(samples.size()));
    bytes += samples;
    if (samples.size() & 1) {
        bytes.push_back('\0');  // chunks keep an even length
    }
    return bytes;
}

std::string toGameSound(const Sound& sound) {
    const std::vector<float> samples = resample(sound.samples, sound.rate);
    std::string bytes(samples.size(), '\0');
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Maps -1 to 0, 0 to 128 and 0.5 to 192; 1.0 gives 256, and resampler overshoot can go
        // further, so the clamp keeps every value within a byte.
        const long value = std::lround(samples[i] * 128.0f) + 128;
        bytes[i] = static_cast<char>(std::clamp(value, 0L, 255L));
    }
    return bytes;
}

}  // namespace tools::convert
