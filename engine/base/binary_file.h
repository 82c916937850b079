#pragma once
// A file opened in binary mode through the DOS file layer. A failed open is not reported: the
// handle stays invalid while the file still counts as open, and every read from it transfers
// nothing, so a missing file reads as an empty one.
//
// A file opened for reading is read ahead a block at a time: the readers take their files a
// field of a few bytes at a time, and each would otherwise be a call into the file layer.

#include <cstdint>
#include <vector>

#include "engine/base/string.h"

namespace engine {

class BinaryFile {
  public:
    enum class Mode { read, write };  // write creates the file, or empties it when it exists

    explicit BinaryFile(const String& path, Mode mode = Mode::read);
    ~BinaryFile();
    BinaryFile(const BinaryFile&) = delete;
    BinaryFile& operator=(const BinaryFile&) = delete;

    // True from construction until close(), whether or not the open succeeded.
    bool isOpen() const { return open_; }
    // True when the open succeeded and the file is not closed yet.
    bool valid() const { return handle_ >= 0; }
    void close();

    // Bytes actually transferred; 0 on an invalid handle.
    std::uint32_t read(void* buffer, std::uint32_t count);
    std::uint32_t write(const void* buffer, std::uint32_t count);
    std::uint32_t position();
    void seek(std::uint32_t position);
    // Bytes between the current position and the end: the most any count read from the file
    // can honestly describe.
    std::uint32_t remaining();

  private:
    std::uint32_t readAhead(void* buffer, std::uint32_t count);

    int handle_ = -1;
    bool open_ = false;
    // Read mode only. The handle stands at readStart_ + ahead_.size(); the reader at
    // readStart_ + taken_.
    bool readsAhead_ = false;
    std::vector<std::uint8_t> ahead_;
    std::uint32_t readStart_ = 0;
    std::uint32_t taken_ = 0;
};

}  // namespace engine
