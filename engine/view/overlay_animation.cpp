#include "engine/view/overlay_animation.h"

#include <algorithm>

#include "engine/base/binary_record.h"
#include "engine/base/resource_path.h"
#include "engine/state/strip.h"
#include "engine/view/panorama.h"

namespace engine {

namespace {

constexpr std::uint16_t kEndOfFrame = 0xFFFF;

}  // namespace

std::int64_t readStripBody(BinaryFile& file, std::uint8_t* data, bool& whole) {
    whole = false;
    std::int32_t length = 0;
    if (!readInt32(file, length)) {
        return -1;
    }
    const auto bytes = static_cast<std::uint32_t>(length);
    if (bytes > kStripCapacity) {
        return -1;
    }
    // A file that ends inside the strip keeps what was read: the strip decoder stops at a run
    // cut short.
    const std::uint32_t stored = file.read(data, bytes);
    whole = stored == bytes;
    return stored;
}

Animation::Animation(Panorama& owner, const String& name) : name(name), owner(owner) {}

void Animation::open() {
    file = std::make_unique<BinaryFile>(resourcePath(name, ".PAN"));
    if (!file->valid()) {
        // Shows nothing, never finishes, keeps its slot: what the game has always done.
        file.reset();
        return;
    }
    readInt32(*file, frameCount);
}

template <typename Keep>
void Animation::readFrame(Keep keep) {
    if (!file) {
        return;
    }
    // A frame is every record up to its end marker, however many there are: a frame that
    // changes all 48 strips still has its marker to read. Every record takes at least six bytes
    // of the file and the reader never goes back except to a cycle's start, so a damaged file
    // costs no more than its length per pass.
    for (;;) {
        std::int16_t index = 0;
        if (!readInt16(*file, index) || static_cast<std::uint16_t>(index) == kEndOfFrame) {
            return;
        }
        const auto strip = static_cast<std::uint16_t>(index);
        if (strip >= kStripCount) {
            return;
        }
        Strip& target = owner.animationStrips.strips[strip];
        bool whole = false;
        const std::int64_t stored = readStripBody(*file, target.data.data(), whole);
        if (stored < 0) {
            return;
        }
        target.length = static_cast<std::uint32_t>(stored);
        owner.animationStrips.flags[strip] = 1;
        keep(strip);
        if (!whole) {
            return;  // the file ended inside this frame: the frame ends here
        }
    }
}

void Animation::readFrame() {
    readFrame([](int) {});
}

OneShotAnimation::OneShotAnimation(Panorama& owner, const String& name) : Animation(owner, name) {
    open();
    readFrame();
    if (frameCount == 1) {
        closeFile();
    }
}

void OneShotAnimation::step() {
    if (finished != 0) {
        return;
    }
    ++frameCounter;
    if (frameCounter != frameCount) {
        readFrame();
    } else {
        finished = 1;
    }
}

CyclicAnimation::CyclicAnimation(Panorama& owner, const String& name) : Animation(owner, name) {
    open();
    readFrame([this](int strip) {
        const Strip& read = this->owner.animationStrips.strips[strip];
        std::vector<std::uint8_t> data(read.data.data(), read.data.data() + read.length);
        // A strip named twice keeps what it was given last, as the animation strips do; the
        // kept frame so never holds more than the 48 strips, whatever the file repeats.
        const auto same =
            std::find_if(firstFrame.begin(), firstFrame.end(),
                         [strip](const KeptStrip& kept) { return kept.index == strip; });
        if (same != firstFrame.end()) {
            same->data = std::move(data);
        } else {
            firstFrame.push_back(KeptStrip{strip, std::move(data)});
        }
    });
    placeFirstFrame();
    if (file) {
        secondFramePosition = static_cast<std::int32_t>(file->position());
    }
    if (frameCount == 1) {
        closeFile();
    }
}

void CyclicAnimation::placeFirstFrame() {
    for (const KeptStrip& kept : firstFrame) {
        Strip& target = owner.animationStrips.strips[kept.index];
        target.length = static_cast<std::uint32_t>(kept.data.size());
        std::copy(kept.data.begin(), kept.data.end(), target.data.data());
        owner.animationStrips.flags[kept.index] = 1;
    }
}

void CyclicAnimation::step() {
    if (finished != 0) {
        return;
    }
    ++frameCounter;
    if (frameCounter == frameCount) {
        frameCounter = 0;
        finished = cycling == 0 ? 1 : 0;
        if (finished != 0) {
            return;
        }
    }
    if (frameCounter == 0) {
        placeFirstFrame();
        return;
    }
    if (frameCounter == 1 && file) {
        file->seek(static_cast<std::uint32_t>(secondFramePosition));
    }
    readFrame();
}

}  // namespace engine
