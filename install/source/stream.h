#pragma once
// The installer's file streams over the DOS file layer: binary streams, and text streams whose
// line ends are written as CR LF and which, read, end at the end-of-file mark 1Ah, with the error
// and end-of-file indicators of C streams.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/dos/file_system.h"

namespace install {

enum class StreamMode {
    readBinary,   // an existing file, read from its start
    readText,     // likewise, up to its first end-of-file mark (1Ah) or its end
    writeBinary,  // created, or emptied when it exists
    writeText,    // likewise; each "\n" written is stored as CR LF
};

class Stream {
  public:
    Stream() = default;
    ~Stream() { close(); }
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    bool open(std::string_view dosPath, StreamMode mode);
    bool isOpen() const { return handle_ >= 0; }
    void close();

    // Returns the bytes read; fewer than asked at the end of the file (the end indicator is set)
    // or on an error (the error indicator is set).
    std::size_t read(void* buffer, std::size_t count);
    // Returns how many of the given bytes were written.
    std::size_t write(const void* bytes, std::size_t count);
    std::size_t write(std::string_view text) { return write(text.data(), text.size()); }

    bool seek(std::uint32_t position);
    bool seekToEnd();
    std::uint32_t position();

    bool error() const { return error_; }
    bool atEnd() const { return atEnd_; }

  private:
    std::size_t writeRaw(const void* bytes, std::size_t count);
    bool findTextEnd();

    platform::dos::Handle handle_ = -1;
    StreamMode mode_ = StreamMode::readBinary;
    bool error_ = false;
    bool atEnd_ = false;
    // Read as text: where the text ends, and where the next read starts (kept here so that a
    // read need not ask the system).
    std::uint32_t textEnd_ = 0;
    std::uint32_t textPosition_ = 0;
};

}  // namespace install
