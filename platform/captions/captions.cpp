/*
 * Derives a caption file's path from a sound's path and reads that file through the DOS file
 * layer. It cleans the bytes into at most kMaxLines UTF-8 lines and times how long they show.
 * loadCaption trims an over-long read back to a character start, passes the bytes to captionLines,
 * and takes the sound's duration from its file size. CaptionBoard keeps up to kMaxShown entries in
 * arrival order, each with its end time. It also keeps a changed flag that add and expire raise
 * and takeChanged clears.
 */
#include "platform/captions/captions.h"

#include <algorithm>
#include <utility>

#include "platform/dos/file_system.h"

namespace platform::captions {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
constexpr std::uint32_t kBaseReadingMilliseconds = 1500;
constexpr std::uint32_t kMillisecondsPerCharacter = 60;

// Length of the well-formed UTF-8 sequence at the start of `text`, 0 when there is none.
std::size_t sequenceLength(std::string_view text) {
    // The caller must pass non-empty text, because byte 0 is read before any size check.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(0);
    std::size_t length = 0;
    // The second byte's allowed range narrows only for some three- and four-byte leads. So E0 80
    // 80 (overlong) and ED A0 80 (a surrogate) fail, while E0 A0 80 passes.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (first < 0x80) {
        return 1;
    } else if (first >= 0xC2 && first <= 0xDF) {
        length = 2;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3;
        low = first == 0xE0 ? 0xA0 : 0x80;   // no overlong forms
        high = first == 0xED ? 0x9F : 0xBF;  // no surrogates
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4;
        low = first == 0xF0 ? 0x90 : 0x80;
        high = first == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // A sequence cut short by the end of the text fails here, before any byte past the end is
    // read.
    if (text.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

std::string trimmed(const std::string& line) {
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {};
    }
    return line.substr(first, line.find_last_not_of(" \t") - first + 1);
}

// Counts characters, not bytes: reading time goes by what the eye sees.
std::size_t characters(const std::string& line) {
    return static_cast<std::size_t>(std::count_if(line.begin(), line.end(), [](char c) {
        // Continuation bytes (10xxxxxx) are not counted, so C3 A9 is one character, and so are the
        // three bytes of U+FFFD.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

}  // namespace

std::string captionPath(std::string_view soundPath) {
    // For C:\SND\DOOR.RAW the result is C:\SND\DOOR.CAP. In C:\A.B\DOOR the only dot lies before
    // nameStart, so .CAP is appended to the whole path.
    const std::size_t nameStart = soundPath.find_last_of("\\/:") + 1;  // npos + 1 is 0
    const std::size_t dot = soundPath.rfind('.');
    const std::size_t stem =
        dot != std::string_view::npos && dot >= nameStart ? dot : soundPath.size();
    return std::string(soundPath.substr(0, stem)) + ".CAP";
}

std::vector<std::string> captionLines(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        bytes.remove_prefix(3);
    }
    std::vector<std::string> lines;
    std::string line;
    const auto endLine = [&] {
        // Blank lines never count toward kMaxLines; once the limit is reached, later lines are
        // still scanned but discarded.
        if (std::string text = trimmed(line); !text.empty() && lines.size() < kMaxLines) {
            lines.push_back(std::move(text));
        }
        line.clear();
    };
    while (!bytes.empty()) {
        const char c = bytes.front();
        if (c == '\n' || c == '\r') {
            endLine();
            bytes.remove_prefix(c == '\r' && bytes.substr(1, 1) == "\n" ? 2 : 1);
            continue;
        }
        const std::size_t length = sequenceLength(bytes);
        // Only the first byte of a bad sequence is replaced, and scanning resumes at the next
        // byte. E2 82 41 yields U+FFFD twice (for E2, then the stray 82) and then A.
        if (length == 0 ||
            (length == 1 && c != '\t' && (static_cast<unsigned char>(c) < 0x20 || c == 0x7F))) {
            line += kReplacement;
            bytes.remove_prefix(1);
            continue;
        }
        line.append(bytes.substr(0, length));
        bytes.remove_prefix(length);
    }
    endLine();
    return lines;
}

bool loadCaption(dos::FileSystem& files, std::string_view soundPath, Caption& caption) {
    caption = {};
    dos::Handle handle = -1;
    if (files.open(captionPath(soundPath), dos::OpenMode::read, handle) != dos::Error::none) {
        return false;
    }
    std::string bytes(kMaxCaptionBytes, '\0');
    std::uint32_t count = 0;
    if (files.read(handle, bytes.data(), kMaxCaptionBytes, count) != dos::Error::none) {
        count = 0;
    }
    files.close(handle);
    bytes.resize(count);
    // A read that fills the buffer may have split the last character. Trailing continuation bytes
    // are popped, then their lead byte, so a final multi-byte character goes whole while a final
    // ASCII byte stays.
    if (count == kMaxCaptionBytes) {
        // Cut at a character's start, so the cut does not show as a broken character.
        while (!bytes.empty() && (static_cast<unsigned char>(bytes.back()) & 0xC0) == 0x80) {
            bytes.pop_back();
        }
        if (!bytes.empty() && static_cast<unsigned char>(bytes.back()) >= 0xC0) {
            bytes.pop_back();
        }
    }
    caption.lines = captionLines(bytes);
    if (caption.lines.empty()) {
        return false;
    }
    std::uint32_t length = 0;
    // The sound's length is optional. If the sound cannot be opened or measured, length stays 0
    // and the reading time alone decides the showing time.
    if (files.open(soundPath, dos::OpenMode::read, handle) == dos::Error::none) {
        if (files.length(handle, length) != dos::Error::none) {
            length = 0;
        }
        files.close(handle);
    }
    caption.soundMilliseconds =
        static_cast<std::uint32_t>(std::uint64_t{length} * 1000 / kSoundBytesPerSecond);
    return true;
}

std::uint32_t readingMilliseconds(const std::vector<std::string>& lines) {
    std::size_t count = 0;
    for (const std::string& line : lines) {
        count += characters(line);
    }
    // The character count is capped at kMaxCaptionBytes. Two lines of 20 characters give 1500 + 40
    // × 60 = 3900 ms.
    return kBaseReadingMilliseconds +
           static_cast<std::uint32_t>(std::min<std::size_t>(count, kMaxCaptionBytes)) *
               kMillisecondsPerCharacter;
}

void CaptionBoard::add(const Caption& caption, std::uint64_t now) {
    if (caption.lines.empty()) {
        return;
    }
    // A 2000 ms sound with 3900 ms of reading time shows until now + 3900.
    const std::uint64_t until =
        now + std::max(caption.soundMilliseconds, readingMilliseconds(caption.lines));
    const auto same = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        return entry.lines == caption.lines;
    });
    // A repeat only lengthens the entry, never shortens it, and keeps its place. changed_ is left
    // alone because the lines shown stay the same.
    if (same != entries_.end()) {
        same->until = std::max(same->until, until);
        return;
    }
    if (entries_.size() == kMaxShown) {
        entries_.erase(entries_.begin());
    }
    entries_.push_back({caption.lines, until});
    changed_ = true;
}

bool CaptionBoard::expire(std::uint64_t now) {
    const auto size = entries_.size();
    // An entry whose until equals now has had its time and goes.
    std::erase_if(entries_, [now](const Entry& entry) { return entry.until <= now; });
    const bool dropped = entries_.size() != size;
    changed_ = changed_ || dropped;
    return dropped;
}

std::vector<std::vector<std::string>> CaptionBoard::shown() const {
    std::vector<std::vector<std::string>> lines;
    for (const Entry& entry : entries_) {
        lines.push_back(entry.lines);
    }
    return lines;
}

bool CaptionBoard::takeChanged() {
    return std::exchange(changed_, false);
}

}  // namespace platform::captions
