/*
 * Drives FLIC playback. open reads the header and positions the file at the first frame. play then
 * runs through the header's frame count, calling showNextFrame, which reads one frame's chunks
 * into a reused buffer, hands them to decodeFrame and leaves presenting to play. ok_ is the flag
 * the calls share: open sets it, any failed frame read clears it, and play stops once it is clear.
 */
#include "engine/actions/film/film_player.h"

#include <utility>

#include "engine/actions/film/film_area.h"
#include "engine/actions/film/frame_decoder.h"
#include "engine/actions/media.h"
#include "engine/state/frame_timer.h"
#include "platform/context.h"
#include "platform/input/keyboard_buffer.h"

namespace engine {

namespace {

constexpr std::uint32_t kFrameHeaderSize = 16;
constexpr std::uint32_t kFirstFrameOffsetField = 80;
constexpr double kPacedPeriodSeconds = 0.1;

std::uint32_t littleEndian32(const std::uint8_t* bytes) {
    return static_cast<std::uint32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16) |
           static_cast<std::uint32_t>(bytes[3]) << 24;
}

FilmStopRequest& filmStopRequest() {
    static FilmStopRequest request;
    return request;
}

bool keyWaiting() {
    platform::KeyboardBuffer* keyboard = platform::context().keyboard;
    return keyboard != nullptr && keyboard->keyWaiting();
}

}  // namespace

void setFilmStopRequest(FilmStopRequest request) {
    filmStopRequest() = std::move(request);
}

void FilmPlayer::open(const String& path) {
    close();
    header_.fill(0);
    x_ = 0;
    y_ = 0;
    ok_ = 0;
    name_ = path;
    file_.emplace(path);
    // A file that is too short for the header leaves ok_ at 0, so play shows no frame.
    if (!file_->valid() || file_->read(header_.data(), kHeaderSize) != kHeaderSize) {
        return;
    }
    ok_ = 1;
    const std::uint16_t magic = headerWord(4);
    // A FLC header gives the offset of its first frame. An FLI file is read on from the end of its
    // header.
    if (magic == kFlcMagic) {
        file_->seek(littleEndian32(header_.data() + kFirstFrameOffsetField));
    } else if (magic != kFliMagic) {
        ok_ = 0;
    }
}

void FilmPlayer::close() {
    if (file_) {
        file_->close();
        file_.reset();
    }
}

bool FilmPlayer::showNextFrame() {
    std::uint8_t frameHeader[kFrameHeaderSize];
    if (!file_ || file_->read(frameHeader, kFrameHeaderSize) != kFrameHeaderSize ||
        static_cast<std::uint16_t>(frameHeader[4] | frameHeader[5] << 8) != kFrameType) {
        ok_ = 0;
        return false;
    }
    const std::uint32_t size = littleEndian32(frameHeader);
    if (size <= kFrameHeaderSize) {
        return true;  // no chunks: the frame is shown unchanged
    }
    // The frame's size is only believed as far as the file bears it out, so a damaged size can
    // neither allocate more than the file holds nor wait for data that will never come.
    const std::uint32_t chunkBytes = size - kFrameHeaderSize;
    if (chunkBytes > file_->remaining()) {
        ok_ = 0;
        return false;
    }
    frame_.resize(chunkBytes);
    if (file_->read(frame_.data(), chunkBytes) != chunkBytes) {
        ok_ = 0;
        return false;
    }
    const film::FilmArea area{screen_.view(), x_, y_, width(), height()};
    const auto chunkCount = static_cast<std::uint16_t>(frameHeader[6] | frameHeader[7] << 8);
    film::decodeFrame(frame_.data(), frame_.size(), chunkCount, screen_, area);
    return true;
}

bool FilmPlayer::play(Pace pace) {
    std::optional<FrameTimer> timer;
    // Without a clock, paced and skippable films run unpaced.
    if (pace != Pace::unpaced && platform::context().clock != nullptr) {
        timer.emplace(*platform::context().clock);
        timer->start(kPacedPeriodSeconds);
    }
    // ok_ is tested on every pass, so a film opened badly never enters the loop. Reaching
    // frameCount without a stop returns false.
    for (std::uint32_t frame = 0; ok_ == 1 && frame < frameCount(); ++frame) {
        serviceSound();
        if (!showNextFrame()) {
            break;
        }
        // The timer starts with a period of 0.1 s and is waited on before each present, which
        // gives the 10 frames a second.
        if (timer) {
            timer->wait();
        }
        screen_.present();
        // The key is only tested, never read, so it stays for the game. The host's request is
        // consulted only when one has been set.
        if ((pace == Pace::skippable && keyWaiting()) ||
            (filmStopRequest() && filmStopRequest()())) {
            stopAllSounds();
            return true;
        }
    }
    return false;
}

void FilmPlayer::playUnpaced() {
    play(Pace::unpaced);
}

void FilmPlayer::playPaced() {
    play(Pace::paced);
}

bool FilmPlayer::playSkippable() {
    return play(Pace::skippable);
}

}  // namespace engine
