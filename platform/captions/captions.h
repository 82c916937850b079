#pragma once
// Captions: what a sound says, for a player who cannot hear it. A sound file NAME.RAW may have a
// caption file NAME.CAP beside it: UTF-8 text, one or more lines. The host shows it while the
// sound plays, and for at least as long as it takes to read; several stack. The game itself
// never knows: captions are the host's, like the window's other overlays.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::dos {
class FileSystem;
}

namespace platform::captions {

// More than any caption needs; a longer file is read this far (cut at a whole character).
inline constexpr std::uint32_t kMaxCaptionBytes = 4096;
// Lines beyond these are left out: a caption is read in passing.
inline constexpr std::size_t kMaxLines = 6;
// Sounds play 11 025 one-byte samples a second.
inline constexpr std::uint32_t kSoundBytesPerSecond = 11025;

struct Caption {
    std::vector<std::string> lines;       // never empty for a caption that shows
    std::uint32_t soundMilliseconds = 0;  // how long the sound plays
    bool operator==(const Caption&) const = default;
};

// The caption file's DOS path for a sound's: the extension of the last name replaced by .CAP.
std::string captionPath(std::string_view soundPath);

// The lines of a caption file's bytes: a byte-order mark is skipped, CR LF and CR end lines as
// LF does, each line loses the spaces and tabs around it, blank lines are left out, and bytes
// that are not UTF-8 (or are control characters) show as U+FFFD.
std::vector<std::string> captionLines(std::string_view bytes);

// The caption of the sound at `soundPath`, read through the DOS file layer. False when there is
// no caption file or it holds no text.
bool loadCaption(dos::FileSystem& files, std::string_view soundPath, Caption& caption);

// How long a caption with these lines takes to read: a second and a half, and a little more for
// each character.
std::uint32_t readingMilliseconds(const std::vector<std::string>& lines);

// The captions on show at a moment, oldest first. Times are milliseconds on any steady clock.
class CaptionBoard {
  public:
    // At most this many show at once: one for each of the sound channels.
    static constexpr std::size_t kMaxShown = 4;

    // Shows `caption` from `now` for as long as its sound plays, and at least its reading time.
    // The same text already showing stays where it is and shows on until the new time.
    void add(const Caption& caption, std::uint64_t now);
    // Drops what has had its time; true when that changed what shows.
    bool expire(std::uint64_t now);
    // The lines of every caption showing, oldest caption first.
    std::vector<std::vector<std::string>> shown() const;
    bool empty() const { return entries_.empty(); }
    // True once after what shows has changed (by add or expire).
    bool takeChanged();

  private:
    struct Entry {
        std::vector<std::string> lines;
        std::uint64_t until = 0;
    };
    std::vector<Entry> entries_;
    bool changed_ = false;
};

}  // namespace platform::captions
