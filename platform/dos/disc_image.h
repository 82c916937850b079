#pragma once
// A CD-ROM drive whose disc is an ISO 9660 image file on the host. Only the primary directory
// tree is read, so names are the 8.3 names the disc records; nothing is ever written.
//
// The image is untrusted: every extent a directory record claims is checked against the image's
// size before it is read, so a damaged image gives errors, not a crash or a huge allocation.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/file_system.h"

namespace platform::dos {

class DiscImage {
  public:
    struct Entry {
        std::string name;      // as DOS shows it: upper case, no ";1" version, no lone dot
        std::string discName;  // as the directory record spells it, to reach the entry again
        bool directory = false;
        std::uint32_t size = 0;
        std::uint32_t firstBlock = 0;
        std::int64_t modified = 0;  // seconds since 1970, UTC
    };

    // Opens the image at a host path. Nothing, and why in `error`, when it is no regular file, or
    // holds no ISO 9660 volume of 2048-byte sectors whose root directory lies inside it.
    static std::shared_ptr<DiscImage> open(const std::string& hostPath, std::string& error);
    ~DiscImage();
    DiscImage(const DiscImage&) = delete;
    DiscImage& operator=(const DiscImage&) = delete;

    const Entry& root() const { return root_; }

    // The entries of the directory reached through `path` (entries this image listed, from the
    // root down; empty for the root itself), "." and ".." left out. Entries whose names no DOS
    // directory could hold are left out too. pathNotFound when the directory cannot be read.
    Error list(const std::vector<const Entry*>& path, const std::vector<Entry>*& entries) const;

    // Reads up to `count` bytes of a file from `offset`; fewer at its end. accessDenied when the
    // image cannot give the bytes (a file recorded past the image's end, a host read error).
    Error read(const Entry& file, std::uint32_t offset, void* buffer, std::uint32_t count,
               std::uint32_t& transferred) const;

  private:
    struct Library;
    DiscImage() = default;
    bool insideImage(const Entry& entry) const;

    std::unique_ptr<Library> library_;
    std::uint64_t blocks_ = 0;  // whole 2048-byte sectors the image holds
    Entry root_;
    // Directories already read, by their path of disc names: the disc never changes.
    mutable std::map<std::string, std::vector<Entry>> directories_;
};

}  // namespace platform::dos
