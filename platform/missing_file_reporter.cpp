/*
 * Prints a line for each game file that could not be opened, skipping any whose key has already
 * been seen. The key is the path's full DOS form from the file system when one can be had;
 * otherwise it is the path with ASCII letters upper-cased. The printed name is the spelling first
 * asked for, with control bytes masked.
 */
#include "platform/missing_file_reporter.h"

#include "platform/context.h"

namespace platform {

namespace {

std::string reason(dos::Error error) {
    switch (error) {
        case dos::Error::fileNotFound:
            return "file not found";
        case dos::Error::pathNotFound:
            return "directory not found";
        case dos::Error::accessDenied:
            return "access denied";
        case dos::Error::tooManyOpenFiles:
            return "too many open files";
        case dos::Error::invalidDrive:
            return "no such drive";
        default:
            // Errors without a wording are shown by number.
            return "DOS error " + std::to_string(static_cast<unsigned>(error));
    }
}

// The name comes from game files: nothing in it may steer the terminal.
std::string printable(std::string_view path) {
    std::string shown;
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes below 0x20 and 0x7F become '?'; bytes from 0x80 up pass unchanged.
        shown += byte < 0x20 || byte == 0x7f ? '?' : c;
    }
    return shown;
}

std::string sameFileKey(std::string_view path) {
    std::string key(path);
    for (char& c : key) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return key;
}

}  // namespace

void MissingFileReporter::report(std::string_view path, dos::Error error) {
    reportOnce(path, error, sameFileKey(path));
}

void MissingFileReporter::report(std::string_view path, dos::Error error,
                                 const dos::FileSystem& files) {
    std::string full;
    if (files.fullPath(path, full) != dos::Error::none) {
        full = sameFileKey(path);
    }
    reportOnce(path, error, std::move(full));
}

void MissingFileReporter::reportOnce(std::string_view path, dos::Error error, std::string key) {
    // insert reports false for a key already in the set, so a repeat prints nothing.
    if (!reported_.insert(std::move(key)).second) {
        return;
    }
    out_ << prefix_ << "cannot open game file \"" << printable(path) << "\": " << reason(error)
         << '\n'
         << std::flush;
}

void reportUnopenedFile(std::string_view path, dos::Error error) {
    if (MissingFileReporter* reporter = context().missingFiles) {
        // When the context has a file system, the fuller key from it is used.
        if (context().files != nullptr) {
            reporter->report(path, error, *context().files);
        } else {
            reporter->report(path, error);
        }
    }
}

}  // namespace platform
