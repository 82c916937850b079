// Handles: open modes, reading, writing, seeking and how handle numbers are handed out.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <future>
#include <string>
#include <vector>

#include "platform/dos/file_system.h"
#include "tests/platform/dos/dos_fixture.h"

namespace platform::dos {
namespace {

// These wrappers record a failure when a call returns an error, and hand back only the handle,
// count, position or length. Each test then reads as a plain sequence of DOS calls.
class FileHandles : public DosTest {
  protected:
    Handle create(std::string_view path, std::uint8_t attributes = 0) {
        Handle handle = -1;
        EXPECT_EQ(files->create(path, attributes, handle), Error::none) << path;
        return handle;
    }
    Handle open(std::string_view path, OpenMode mode) {
        Handle handle = -1;
        EXPECT_EQ(files->open(path, mode, handle), Error::none) << path;
        return handle;
    }
    void write(Handle handle, std::string_view text) {
        std::uint32_t count = 0;
        // An ASSERT inside a void helper returns only from the helper; the test itself goes on.
        ASSERT_EQ(files->write(handle, text.data(), static_cast<std::uint32_t>(text.size()), count),
                  Error::none);
        EXPECT_EQ(count, text.size());
    }
    std::string read(Handle handle, std::uint32_t count) {
        std::string buffer(count, '\0');
        std::uint32_t done = 0;
        EXPECT_EQ(files->read(handle, buffer.data(), count, done), Error::none);
        // The buffer shrinks to the bytes actually read, so a read at the end of the file yields
        // an empty string.
        buffer.resize(done);
        return buffer;
    }
    std::uint32_t seek(Handle handle, std::int32_t offset, SeekOrigin origin) {
        std::uint32_t position = 0;
        EXPECT_EQ(files->seek(handle, offset, origin, position), Error::none);
        return position;
    }
    std::uint32_t length(Handle handle) {
        std::uint32_t bytes = 0;
        EXPECT_EQ(files->length(handle, bytes), Error::none);
        return bytes;
    }
};

// Each seek returns the new absolute position. 6 from the start gives 6. After reading five bytes
// the position is 11, so -5 from current gives 6 again. -11 from the end of the 11-byte file gives
// 0.
TEST_F(FileHandles, WritesReadsAndSeeks) {
    const Handle file = create("DATA.BIN");
    write(file, "HELLO WORLD");
    EXPECT_EQ(length(file), 11u);
    EXPECT_EQ(seek(file, 6, SeekOrigin::start), 6u);
    EXPECT_EQ(read(file, 5), "WORLD");
    EXPECT_EQ(read(file, 5), "");  // at the end: nothing, and no error
    EXPECT_EQ(seek(file, -5, SeekOrigin::current), 6u);
    EXPECT_EQ(seek(file, -11, SeekOrigin::end), 0u);
    EXPECT_EQ(read(file, 100), "HELLO WORLD");

    // Past the end is allowed; writing there fills the gap with zeros.
    EXPECT_EQ(seek(file, 2, SeekOrigin::end), 13u);
    // Seeking alone does not grow the file. The write at 13 makes it 14 bytes long, with bytes 11
    // and 12 set to zero.
    EXPECT_EQ(length(file), 11u);
    write(file, "!");
    EXPECT_EQ(length(file), 14u);
    ASSERT_EQ(files->close(file), Error::none);
    EXPECT_EQ(c.read("DATA.BIN"), std::string("HELLO WORLD\0\0!", 14));
}

// Each origin gets an offset one byte before the start: -1 from the start, -5 from position 4, and
// -11 from the end of ten bytes. The position stays at 4, as the read of "4" shows.
TEST_F(FileHandles, SeekBeforeTheStartFailsAndKeepsThePosition) {
    const Handle file = create("DATA.BIN");
    write(file, "0123456789");
    EXPECT_EQ(seek(file, 4, SeekOrigin::start), 4u);
    std::uint32_t position = 99;
    EXPECT_NE(files->seek(file, -1, SeekOrigin::start, position), Error::none);
    EXPECT_NE(files->seek(file, -5, SeekOrigin::current, position), Error::none);
    EXPECT_NE(files->seek(file, -11, SeekOrigin::end, position), Error::none);
    EXPECT_EQ(seek(file, 0, SeekOrigin::current), 4u);
    EXPECT_EQ(read(file, 1), "4");
}

// A zero-byte write cuts the file at the current position, here 4. count changes from its sentinel
// 99 to 0.
TEST_F(FileHandles, WritingNothingCutsTheFileAtThePosition) {
    const Handle file = create("CUT.DAT");
    write(file, "0123456789");
    seek(file, 4, SeekOrigin::start);
    std::uint32_t count = 99;
    ASSERT_EQ(files->write(file, nullptr, 0, count), Error::none);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(length(file), 4u);
    ASSERT_EQ(files->close(file), Error::none);
    EXPECT_EQ(c.read("CUT.DAT"), "0123");

    // Not through a handle that may only read.
    const Handle reader = open("CUT.DAT", OpenMode::read);
    // The refused cut leaves the length at 4.
    EXPECT_EQ(files->write(reader, nullptr, 0, count), Error::accessDenied);
    EXPECT_EQ(length(reader), 4u);
}

// Each handle may do only what its mode allows. The byte written through the write handle is seen
// by the later readWrite handle and in the host file.
TEST_F(FileHandles, OpenModesLimitWhatAHandleDoes) {
    c.write("F.TXT", "abc");
    char buffer[4];
    std::uint32_t count = 0;
    const Handle reader = open("F.TXT", OpenMode::read);
    EXPECT_EQ(files->write(reader, "x", 1, count), Error::accessDenied);
    const Handle writer = open("F.TXT", OpenMode::write);
    EXPECT_EQ(files->read(writer, buffer, 1, count), Error::accessDenied);
    write(writer, "X");
    const Handle both = open("F.TXT", OpenMode::readWrite);
    EXPECT_EQ(read(both, 3), "Xbc");
    EXPECT_EQ(c.read("F.TXT"), "Xbc");  // opening does not truncate
}

// Opening or creating a directory is refused. So is write access to a read-only file, in any
// letter case of the path. The file keeps its content and still opens for reading.
TEST_F(FileHandles, DirectoriesAndReadOnlyFilesRefuseWriting) {
    makeHostDirectory(c, "DIR");
    c.write("RO.TXT", "keep");
    ASSERT_EQ(files->setAttributes("RO.TXT", attribute::readOnly), Error::none);
    Handle handle = -1;
    EXPECT_EQ(files->open("DIR", OpenMode::read, handle), Error::accessDenied);
    EXPECT_EQ(files->create("DIR", 0, handle), Error::accessDenied);
    EXPECT_EQ(files->open("RO.TXT", OpenMode::write, handle), Error::accessDenied);
    EXPECT_EQ(files->open("ro.txt", OpenMode::readWrite, handle), Error::accessDenied);
    EXPECT_EQ(files->create("RO.TXT", 0, handle), Error::accessDenied);
    EXPECT_EQ(c.read("RO.TXT"), "keep");
    const Handle reader = open("RO.TXT", OpenMode::read);
    EXPECT_EQ(read(reader, 10), "keep");
}

// Opening a FIFO waits for its other end and a device may act or wait when opened or read; none
// holds data a DOS program could use, and asking must not hang it.
TEST_F(FileHandles, OnlyRegularFilesOpenAndNothingWaits) {
    // A host path inside the C: directory, which the DOS file system sees as C:\PIPE.
    const std::string fifo = c / "PIPE";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    // Mounting /dev as E: exposes device files. start() rebuilds the file system so it sees the
    // new mount.
    drives.mount('E', "/dev");
    start();
    for (const char* path : {"PIPE", "c:\\pipe", "E:\\NULL", "E:\\ZERO"}) {
        for (const OpenMode mode : {OpenMode::read, OpenMode::write, OpenMode::readWrite}) {
            SCOPED_TRACE(std::string(path) + " mode " + std::to_string(static_cast<int>(mode)));
            // Each open runs on its own thread, so an open that blocks trips the five-second
            // timeout instead of hanging the test run.
            auto attempt = std::async(std::launch::async, [&] {
                Handle handle = -1;
                return files->open(path, mode, handle);
            });
            if (attempt.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
                ADD_FAILURE() << "open waited";
                // Giving the FIFO both ends lets the stuck open return, so the test can end.
                const int other = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
                attempt.wait();
                ::close(other);
            }
            // FIFOs and devices are refused with accessDenied in every mode, and create refuses
            // them as well.
            EXPECT_EQ(attempt.get(), Error::accessDenied);
        }
        Handle handle = -1;
        EXPECT_EQ(files->create(path, 0, handle), Error::accessDenied) << path;
    }
}

// create empties an existing file.
TEST_F(FileHandles, CreateTruncatesAndCanMakeAReadOnlyFile) {
    c.write("OLD.TXT", "old content");
    const Handle old = create("OLD.TXT");
    EXPECT_EQ(length(old), 0u);

    // The creating handle may still write, as under DOS; later opens may not.
    const Handle locked = create("LOCKED.TXT", attribute::readOnly);
    write(locked, "sealed");
    ASSERT_EQ(files->close(locked), Error::none);
    std::uint8_t attributes = 0;
    ASSERT_EQ(files->getAttributes("LOCKED.TXT", attributes), Error::none);
    // The new file gets archive added to the read-only bit it was created with.
    EXPECT_EQ(attributes, attribute::readOnly | attribute::archive);
    Handle handle = -1;
    EXPECT_EQ(files->open("LOCKED.TXT", OpenMode::write, handle), Error::accessDenied);
    EXPECT_EQ(c.read("LOCKED.TXT"), "sealed");

    // create refuses the directory attribute, and a missing parent directory gives pathNotFound.
    // Neither leaves a file behind.
    EXPECT_EQ(files->create("NEW.TXT", attribute::directory, handle), Error::accessDenied);
    EXPECT_EQ(files->create("C:\\NODIR\\NEW.TXT", 0, handle), Error::pathNotFound);
    EXPECT_FALSE(hostExists(c, "NEW.TXT"));
}

// Handles 0 to 4 are taken, so files get 5 upward. After 6 and then 5 are closed, the next opens
// take 5, then 6, then 8, because 7 is still open. The lowest free number wins, not the order the
// handles were freed.
TEST_F(FileHandles, HandlesStartAfterTheStandardOnesAndReuseTheLowest) {
    c.write("F.TXT", "");
    const Handle first = open("F.TXT", OpenMode::read);
    const Handle second = open("F.TXT", OpenMode::read);
    const Handle third = open("F.TXT", OpenMode::read);
    EXPECT_EQ(first, 5);
    EXPECT_EQ(second, 6);
    EXPECT_EQ(third, 7);
    ASSERT_EQ(files->close(second), Error::none);
    ASSERT_EQ(files->close(first), Error::none);
    EXPECT_EQ(open("F.TXT", OpenMode::read), 5);
    EXPECT_EQ(open("F.TXT", OpenMode::read), 6);
    EXPECT_EQ(open("F.TXT", OpenMode::read), 8);
}

// Every call refuses a closed handle, as well as 0, 4, a negative number and the unused 99.
TEST_F(FileHandles, UnknownHandlesAreRefused) {
    c.write("F.TXT", "");
    const Handle closed = open("F.TXT", OpenMode::readWrite);
    ASSERT_EQ(files->close(closed), Error::none);
    char buffer[1];
    std::uint32_t count = 0;
    for (const Handle handle : {closed, 0, 4, -1, 99}) {
        SCOPED_TRACE(handle);
        EXPECT_EQ(files->close(handle), Error::invalidHandle);
        EXPECT_EQ(files->read(handle, buffer, 1, count), Error::invalidHandle);
        EXPECT_EQ(files->write(handle, buffer, 1, count), Error::invalidHandle);
        EXPECT_EQ(files->seek(handle, 0, SeekOrigin::start, count), Error::invalidHandle);
        EXPECT_EQ(files->length(handle, count), Error::invalidHandle);
    }
}

// Opens repeat until one is refused, and 10000 guards against there being no limit. At the limit
// both open and create report tooManyOpenFiles. Closing one handle frees its number for the next
// open.
TEST_F(FileHandles, OpenFilesAreLimited) {
    c.write("F.TXT", "");
    std::vector<Handle> handles;
    Handle handle = -1;
    while (files->open("F.TXT", OpenMode::read, handle) == Error::none) {
        handles.push_back(handle);
        ASSERT_LT(handles.size(), 10000u) << "no limit on open files";
    }
    EXPECT_EQ(files->open("F.TXT", OpenMode::read, handle), Error::tooManyOpenFiles);
    EXPECT_EQ(files->create("G.TXT", 0, handle), Error::tooManyOpenFiles);
    EXPECT_GE(handles.size(), 20u);  // DOS programs count on at least FILES=20
    ASSERT_EQ(files->close(handles[3]), Error::none);
    EXPECT_EQ(files->open("F.TXT", OpenMode::read, handle), Error::none);
    EXPECT_EQ(handle, handles[3]);
}

}  // namespace
}  // namespace platform::dos
