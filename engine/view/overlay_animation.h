#pragma once
// Overlay animations: moving pictures within a position. A `.PAN` file holds a frame count and
// then the frames, each a set of strip records (index, length, run-length coded rows) that differ
// from the clean picture, ended by the index FFFFh. Frames are read from the file while the game
// runs and placed into the panorama's animation strips, which the frame loop draws under the view.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/binary_file.h"
#include "engine/base/string.h"

namespace engine {

class Panorama;

class Animation {
  public:
    Animation(Panorama& owner, const String& name);
    virtual ~Animation() = default;
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;

    // Lets a cyclic animation finish at the end of its cycle; a one-shot ignores it.
    virtual void rest() {}
    // One game frame: the next animation frame goes into the panorama's animation strips.
    virtual void step() = 0;

    String name;
    std::unique_ptr<BinaryFile> file;
    std::int32_t frameCount = 0;
    std::int32_t frameCounter = 0;
    std::int32_t finished = 0;
    Panorama& owner;

  protected:
    // Opens the file and reads the frame count; a file that cannot be opened reads no frames.
    void open();
    // Reads strip records up to the end-of-frame marker. `keep` receives each stored strip index.
    template <typename Keep>
    void readFrame(Keep keep);
    void readFrame();
    void closeFile() { file.reset(); }
};

class OneShotAnimation final : public Animation {
  public:
    OneShotAnimation(Panorama& owner, const String& name);
    void step() override;
};

class CyclicAnimation final : public Animation {
  public:
    CyclicAnimation(Panorama& owner, const String& name);
    void rest() override { cycling = 0; }
    void step() override;

    struct KeptStrip {
        int index = 0;
        std::vector<std::uint8_t> data;
    };
    std::int32_t secondFramePosition = 0;
    std::int32_t cycling = 1;
    std::vector<KeptStrip> firstFrame;

  private:
    void placeFirstFrame();
};

// Reads one strip record's body (the 32-bit length and the data) into `data`, which holds at
// most 10 752 bytes. Answers the bytes stored, or -1 when the record is malformed (a length
// beyond a strip's buffer, or none at all) and the rest of the frame cannot be trusted; `whole`
// tells whether the file held all the bytes the record promised.
std::int64_t readStripBody(BinaryFile& file, std::uint8_t* data, bool& whole);

}  // namespace engine
