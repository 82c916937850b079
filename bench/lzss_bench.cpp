// The lzss tool beside gzip on the same game-like data: script text, 8-bit sound, and pictures.
// Each program runs as a process on files, as an author would run it; times are the child's
// processor time (user + system), the best of several runs, so other work on the machine counts
// for little. Usage: lzss_bench [LZSS_PROGRAM] [MEGABYTES_PER_KIND]
// The last line sums up the mixed data for scripts/bench: "mixed bytes=N lzss_size=N
// lzss_pack=S lzss_unpack=S gzip_size=N gzip_pack=S gzip_unpack=S" (seconds).
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/spawn_program.h"

namespace {

namespace fs = std::filesystem;

// Each program is run this many times per measurement and the fastest run is kept; best() gives up
// at the first failed run.
constexpr int kRuns = 3;

// A 32-bit xorshift generator; a state of zero would stay zero forever, so every seed used below
// is nonzero, and fixed seeds make each kind's data the same on every run.
struct Random {
    std::uint32_t state;
    std::uint32_t next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
};

// Script-like lines: a small vocabulary, names, numbers and CR LF line ends.
std::string scriptText(std::size_t size) {
    static const char* const words[] = {
        "object",      "region",    "cursor", "when",  "then",
        "journey",     "flic",      "sound",  "voice", "global",
        "timer",       "inventory", "hand",   "door",  "lantern",
        "north",       "south",     "key",    "stone", "hall",
        "garden",      "if",        "not",    "set",   "add",
        "turn",        "entry",     "frame",  "(",     ")",
        "{",           "}",         ";",      "=",     "0",
        "1",           "90",        "180",    "270",   "\"a dusty scroll\"",
        "\"the gate\""};
    Random random{12345};
    std::string text;
    int depth = 0;
    while (text.size() < size) {
        // Indents each line by four spaces per depth level, from 0 to 3 levels, taken from the
        // previous iteration.
        text.append(static_cast<std::size_t>(depth) * 4, ' ');
        // Each line holds 2 to 8 words, joined by single spaces with none after the last.
        const int count = 2 + static_cast<int>(random.next() % 7);
        for (int i = 0; i < count; ++i) {
            text += words[random.next() % std::size(words)];
            text += i + 1 < count ? " " : "";
        }
        text += "\r\n";
        depth = static_cast<int>(random.next() % 4);
    }
    // Cuts the text to exactly `size` bytes, which may end it in the middle of a line.
    text.resize(size);
    return text;
}

// 8-bit unsigned mono at 11 025 Hz: notes with harmonics and a decay, over a little noise.
std::string sound(std::size_t size) {
    Random random{777};
    std::string bytes(size, '\0');
    double frequency = 220.0;
    std::size_t noteStart = 0;
    for (std::size_t i = 0; i < size; ++i) {
        // A new note starts every 5501 samples, about half a second at 11 025 Hz; the first note
        // is 220 Hz.
        if (i - noteStart > 5500) {
            noteStart = i;
            // Picks one of 24 semitones over two octaves from 110 Hz: k = 12 gives 220 Hz, and k =
            // 23 gives about 415 Hz.
            frequency = 110.0 * std::pow(2.0, static_cast<double>(random.next() % 24) / 12.0);
        }
        const double t = static_cast<double>(i - noteStart) / 11025.0;
        const double wave = std::sin(2 * M_PI * frequency * t) +
                            0.4 * std::sin(4 * M_PI * frequency * t) +
                            0.2 * std::sin(6 * M_PI * frequency * t);
        const double noise = static_cast<double>(random.next() % 9) - 4.0;
        // Centred on 128 and fading as e^(-3t); at the start of a note every sine is 0, so the
        // value is 128 plus noise in -4..4, giving 124..132, and it is clamped to 0..255 before
        // rounding.
        const double value = 128.0 + 70.0 * std::exp(-3.0 * t) * wave + noise;
        bytes[i] = static_cast<char>(std::lround(std::fmax(0.0, std::fmin(255.0, value))));
    }
    return bytes;
}

// 320 x 200 palette pictures: a sky gradient, dithered hills, flat walls and window frames.
std::string pictures(std::size_t size) {
    Random random{99};
    std::string bytes;
    while (bytes.size() < size) {
        // Each 320 x 200 picture gets its own horizon (rows 60..119), wall start (columns 0..199)
        // and wall width (40..119).
        const int horizon = 60 + static_cast<int>(random.next() % 60);
        const int wallLeft = static_cast<int>(random.next() % 200);
        const int wallWidth = 40 + static_cast<int>(random.next() % 80);
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 320; ++x) {
                int colour;
                if (x >= wallLeft && x < wallLeft + wallWidth && y > 40) {
                    // The wall lies below row 40: colour 16 on every 20th column and every 24th
                    // row, otherwise 40..42 by band of 24 rows.
                    colour = (x - wallLeft) % 20 == 0 || y % 24 == 0 ? 16 : 40 + (y / 24) % 3;
                } else if (y < horizon) {
                    // The sky runs from 100 to 115 down to the horizon: with horizon 60, row 30
                    // gives 100 + 480 / 60 = 108; on every fourth row, pixels with odd x ^ y add 1
                    // as dither.
                    colour = 100 + y * 16 / horizon + (((x ^ y) & 1) != 0 && y % 4 == 0);
                } else {
                    // The hills repeat 12 colours along diagonals (160..171), with a random 0 or 1
                    // added, so they reach 172.
                    colour = 160 + ((x + y * 3) / 7) % 12 + static_cast<int>(random.next() % 2);
                }
                bytes += static_cast<char>(colour);
            }
        }
    }
    // Pictures come whole, 64 000 bytes each, so the last one is cut to make `size` bytes.
    bytes.resize(size);
    return bytes;
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A missing file gives an empty string rather than an error, so a failed unpack shows up as a
    // failed round trip.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs a program without a shell, standard output to `output`; returns the child's processor
// seconds, or a negative value when it failed.
double run(const std::vector<std::string>& argv, const fs::path& output) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output goes to `output`, created or truncated; gzip -c writes its
    // result there, while lzss writes its own files and its output only fills the log.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    // spawnProgram destroys `actions` whether or not the child starts.
    if (bench::spawnProgram(argv, actions, pid) != 0) {
        return -1;
    }
    int status = 0;
    rusage usage{};
    // wait4 returns the child's own resource use; a signal or a nonzero exit status counts as a
    // failure.
    if (wait4(pid, &status, 0, &usage) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return -1;
    }
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double best(const std::vector<std::string>& argv, const fs::path& output) {
    double fastest = -1;
    for (int i = 0; i < kRuns; ++i) {
        const double t = run(argv, output);
        if (t < 0) {
            return -1;
        }
        // The first successful run sets `fastest`, and later runs can only lower it.
        fastest = fastest < 0 ? t : std::fmin(fastest, t);
    }
    return fastest;
}

struct Result {
    std::size_t size = 0;
    // -1 means not measured; print then shows 0 MB/s for it.
    double pack = -1, unpack = -1;
    bool same = false;
};

void print(const char* name, std::size_t input, const Result& r) {
    // Speeds are in decimal megabytes of input per second: 1.5 MB packed in 0.05 s shows 30 MB/s.
    const double mb = static_cast<double>(input) / 1e6;
    std::printf("  %-6s %9zu bytes %5.1f%%   pack %7.2f MB/s   unpack %7.2f MB/s   %s\n", name,
                r.size, 100.0 * static_cast<double>(r.size) / static_cast<double>(input),
                r.pack > 0 ? mb / r.pack : 0.0, r.unpack > 0 ? mb / r.unpack : 0.0,
                r.same ? "round trip ok" : "ROUND TRIP FAILED");
}

}  // namespace

int main(int argc, char** argv) {
    const std::string lzss = argc > 1 ? argv[1] : LZSS_BINARY;
    // The default of 1.5 gives 1 500 000 bytes of each kind, and three times that for the mixed
    // data.
    const double megabytes = argc > 2 ? std::atof(argv[2]) : 1.5;
    const auto size = static_cast<std::size_t>(megabytes * 1e6);

    // The process id keeps runs that happen at the same time out of each other's files.
    const fs::path dir = fs::temp_directory_path() / ("lzss-bench-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const struct {
        const char* name;
        std::string bytes;
    } kinds[] = {{"script text", scriptText(size)},
                 {"8-bit sound", sound(size)},
                 {"pictures", pictures(size)},
                 {"all three", scriptText(size) + sound(size) + pictures(size)}};

    bool allSame = true;
    std::printf("processor time, best of %d runs; sizes and ratios of the compressed files\n",
                kRuns);
    for (const auto& kind : kinds) {
        const fs::path in = dir / "in.dat", packed = dir / "in.da_", back = dir / "back.dat";
        const fs::path gz = dir / "in.gz", log = dir / "out.txt";
        writeFile(in, kind.bytes);
        std::printf("%s: %zu bytes\n", kind.name, kind.bytes.size());

        Result mine;
        mine.pack = best({lzss, in.string(), packed.string()}, log);
        mine.unpack = best({lzss, "-d", packed.string(), back.string()}, log);
        mine.size = fs::exists(packed) ? fs::file_size(packed) : 0;
        // `back` still holds lzss's output here, because gzip overwrites it only afterwards.
        mine.same = readFile(back) == kind.bytes;
        print("lzss", kind.bytes.size(), mine);

        Result gzip;
        gzip.pack = best({"gzip", "-6", "-c", in.string()}, gz);
        gzip.unpack = best({"gzip", "-d", "-c", gz.string()}, back);
        gzip.size = fs::exists(gz) ? fs::file_size(gz) : 0;
        gzip.same = readFile(back) == kind.bytes;
        print("gzip", kind.bytes.size(), gzip);
        allSame = allSame && mine.same && gzip.same;
        // Comparing addresses finds the last kind, the mixed data, which alone gets the summary
        // line for scripts/bench.
        if (&kind == &kinds[std::size(kinds) - 1]) {
            std::printf(
                "mixed bytes=%zu lzss_size=%zu lzss_pack=%.4f lzss_unpack=%.4f "
                "gzip_size=%zu gzip_pack=%.4f gzip_unpack=%.4f\n",
                kind.bytes.size(), mine.size, mine.pack, mine.unpack, gzip.size, gzip.pack,
                gzip.unpack);
        }
    }
    fs::remove_all(dir);
    // Only a failed round trip sets exit status 1; a failed timing shows as -1 seconds in the
    // summary line and 0 MB/s in the table.
    return allSame ? 0 : 1;
}
