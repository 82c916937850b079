#pragma once
// Plays a FLIC film (.FLC, or the older .FLI) into the screen's view and palette, one frame read
// from the file at a time. A film that cannot be opened or is not a FLIC file plays no frame; a
// frame that cannot be read, or is not a frame, ends the film there. Nothing is ever reported:
// the caller carries on as if the film had ended.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/base/binary_file.h"
#include "engine/base/string.h"
#include "engine/state/screen.h"

namespace engine {

// Asked after every frame of every film, skippable or not: true stops the film there as a key
// stops a skippable one. No key the game reads can stop the films it wants seen whole; this is
// for the host, whose player has closed the game's window and must not wait for them to end.
using FilmStopRequest = std::function<bool()>;
void setFilmStopRequest(FilmStopRequest request);

class FilmPlayer {
  public:
    static constexpr std::uint32_t kHeaderSize = 128;
    static constexpr std::uint16_t kFlcMagic = 0xAF12;
    static constexpr std::uint16_t kFliMagic = 0xAF11;
    static constexpr std::uint16_t kFrameType = 0xF1FA;

    explicit FilmPlayer(Screen& screen) : screen_(screen) {}
    // Opens `path` at once.
    FilmPlayer(const String& path, Screen& screen) : screen_(screen) { open(path); }
    ~FilmPlayer() { close(); }
    FilmPlayer(const FilmPlayer&) = delete;
    FilmPlayer& operator=(const FilmPlayer&) = delete;

    // Reads the header and moves to the first frame; ok() tells whether there is a film to play.
    void open(const String& path);
    void close();

    // Every frame as fast as presenting allows (one display refresh each).
    void playUnpaced();
    // 10 frames a second, whatever the film's own speed; no key stops it.
    void playPaced();
    // As playPaced, but a key waiting after a frame stops the film there (the key stays for the
    // game to read) and silences every sound. True when a key (or the host) stopped it.
    bool playSkippable();

    bool ok() const { return ok_ != 0; }
    std::uint16_t frameCount() const { return headerWord(6); }
    std::uint16_t width() const { return headerWord(8); }
    std::uint16_t height() const { return headerWord(10); }
    const String& name() const { return name_; }

  private:
    enum class Pace { unpaced, paced, skippable };

    // Returns true when a key or the host's stop request stopped the film.
    bool play(Pace pace);
    // Reads the next frame and decodes it into the screen; false (and ok() false) when the film
    // ends here.
    bool showNextFrame();
    std::uint16_t headerWord(std::size_t offset) const {
        return static_cast<std::uint16_t>(header_[offset] | header_[offset + 1] << 8);
    }

    std::array<std::uint8_t, kHeaderSize> header_{};
    std::optional<BinaryFile> file_;
    String name_;
    std::int32_t x_ = 0;
    std::int32_t y_ = 0;
    std::int32_t ok_ = 0;
    Screen& screen_;
    std::vector<std::uint8_t> frame_;  // the frame being decoded; reused from frame to frame
};

}  // namespace engine
