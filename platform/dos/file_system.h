#pragma once
// The DOS file services as the game code sees them: drive letters, backslash paths, handles,
// attributes and find first/next, mapped onto the host file system through a drive table.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/dos/drive_table.h"

namespace platform::dos {

// DOS error codes (the values DOS returns in AX with the carry flag set).
enum class Error : std::uint16_t {
    none = 0,
    fileNotFound = 2,
    pathNotFound = 3,
    tooManyOpenFiles = 4,
    accessDenied = 5,
    invalidHandle = 6,
    invalidDrive = 15,
    currentDirectory = 16,  // attempt to remove the current directory
    noMoreFiles = 18,
    fileExists = 80,
};

// Directory entry attribute bits.
namespace attribute {
inline constexpr std::uint8_t readOnly = 0x01;
inline constexpr std::uint8_t hidden = 0x02;
inline constexpr std::uint8_t system = 0x04;
inline constexpr std::uint8_t volumeLabel = 0x08;
inline constexpr std::uint8_t directory = 0x10;
inline constexpr std::uint8_t archive = 0x20;
}  // namespace attribute

enum class OpenMode { read, write, readWrite };
enum class SeekOrigin { start, current, end };

using Handle = int;

// DOS packed date and time as stored in directory entries.
struct DateTime {
    std::uint16_t year = 1980;
    std::uint8_t month = 1, day = 1, hour = 0, minute = 0, second = 0, hundredths = 0;
    std::uint8_t dayOfWeek = 0;  // 0 = Sunday
};

// The disk transfer area of a search: what find first/next report, plus the search's own state.
struct FindData {
    std::string name;  // a valid 8.3 name, in upper case as DOS reports it
    std::uint8_t attributes = 0;
    std::uint32_t size = 0;
    std::uint16_t date = 0;  // DOS packed date: (year-1980)<<9 | month<<5 | day
    std::uint16_t time = 0;  // DOS packed time: hour<<11 | minute<<5 | second/2

    struct Search;
    std::shared_ptr<Search> search;  // private to FileSystem
};

struct Located;
enum class EntryKind;

class FileSystem {
  public:
    // Current drive: C: when its root holds the host's current directory (always so with the
    // standard table); else the drive whose root holds it (the deepest root, then the lowest
    // letter); else C:, or the first mounted drive when C: is not. Current directory of each
    // drive: where the host's current directory lies inside that drive's root, else the root.
    explicit FileSystem(DriveTable drives = DriveTable::standard());
    ~FileSystem();
    FileSystem(const FileSystem&) = delete;
    FileSystem& operator=(const FileSystem&) = delete;

    // Every call that takes a path reads each name in it as DOS does: the part before the dot is
    // cut to 8 characters and the extension to 3 ("strgarden.RCS" is "strgarde.RCS"). A host entry
    // of the whole name is still found first, so host paths with long names keep working.
    //
    // A drive that holds a disc image is a CD-ROM drive: its files open for reading only, and
    // every change to it (opening for writing, create, delete, rename, attributes, directories)
    // is refused with accessDenied, as DOS refuses it on a CD. Its entries show as read-only.
    //
    // Handles. Only regular files open: anything else is accessDenied at once, never a wait.
    // `create` makes a new file or truncates an existing one, opened for reading and writing; a
    // created name keeps the case the caller gave it, cut to 8.3 when longer.
    Error open(std::string_view path, OpenMode mode, Handle& handle);
    Error create(std::string_view path, std::uint8_t attributes, Handle& handle);
    Error read(Handle handle, void* buffer, std::uint32_t count, std::uint32_t& transferred);
    Error write(Handle handle, const void* buffer, std::uint32_t count, std::uint32_t& transferred);
    Error seek(Handle handle, std::int32_t offset, SeekOrigin origin, std::uint32_t& position);
    Error close(Handle handle);
    // Length of an open file (without moving its position).
    Error length(Handle handle, std::uint32_t& bytes);

    // Names. Of the attributes only read-only has a host meaning: a file's write bits. It is left
    // alone on directories, and the directory and volume label bits cannot be set.
    Error getAttributes(std::string_view path, std::uint8_t& attributes);
    Error setAttributes(std::string_view path, std::uint8_t attributes);
    Error fileLength(std::string_view path, std::uint32_t& bytes);
    Error remove(std::string_view path);
    Error rename(std::string_view from, std::string_view to);
    // Puts the file `from` in the place of `to`, which may exist, in one step: the new file's
    // data goes to the disk first, then one host rename swaps the names, then the directory's
    // entry goes to the disk too. At every instant, whatever ends the program or the machine,
    // `to` names either the old file whole or the new one whole. An existing `to` that DOS could
    // not delete (read-only, or no regular file) is refused with accessDenied, and both files
    // stay as they were; so they do when any step before the rename fails.
    Error replace(std::string_view from, std::string_view to);

    // Called with a step's name ("write", "replace: rename", ...) just before each step that
    // changes a file on the host: create, write, remove, rename and each step of replace. Lets a
    // test end the process at any of them; nothing is called while none is set.
    using StepObserver = std::function<void(std::string_view step)>;
    void setStepObserver(StepObserver observer) { stepObserver_ = std::move(observer); }

    // Find first/next: only host entries whose names are valid 8.3 DOS names are seen, one for each
    // DOS name however many host spellings it has. A pattern's name and extension use DOS
    // wildcards, and what goes past 8 or 3 characters is dropped. Ordinary files (read-only and
    // archive too) always match; hidden, system and directory entries only when their bit is in
    // `attributeMask`.
    Error findFirst(std::string_view pattern, std::uint8_t attributeMask, FindData& data);
    Error findNext(FindData& data);

    // Directories and drives. Drives are numbered 0 = A:, 1 = B:, 2 = C: ...
    Error makeDirectory(std::string_view path);
    Error removeDirectory(std::string_view path);
    Error changeDirectory(std::string_view path);
    int currentDrive() const { return currentDrive_; }
    Error setCurrentDrive(int drive);
    // The current directory of a drive without drive and leading backslash ("GAMES\ZEPH"), in
    // upper case as DOS reports it; `drive` -1 means the current drive.
    Error currentDirectory(int drive, std::string& directory) const;
    // The absolute DOS path of a name in upper case: drive, backslashes, "." and ".." resolved, a
    // trailing dot dropped. The name need not exist. Long names are left whole: they may be host
    // names that only the whole name reaches, and opening the result cuts them as any call does.
    // Fails for a missing drive or a ".." above the root.
    Error fullPath(std::string_view path, std::string& full) const;

    // The host path a DOS path names, with every existing component matched to the host's case;
    // a last component that does not exist is the name a create would make. A name on a disc
    // image has none: accessDenied.
    Error hostPath(std::string_view path, std::string& host) const;

    static DateTime now();

    const DriveTable& drives() const { return drives_; }
    // Whether a drive's root holds the host directory the program started in. When none does, the
    // program starts at the root of C: (or of its first drive), and every name it means relative to
    // where it was started leads somewhere else.
    bool startedOnADrive() const { return startedOnADrive_; }

  private:
    struct OpenFile;
    // Resolves a DOS path against the drive table and the current directories, then on the host,
    // where its last name is looked for as the `wanted` kind.
    Error locate(std::string_view path, EntryKind wanted, Located& at) const;
    Error locateMove(std::string_view from, std::string_view to, EntryKind wanted, Located& source,
                     Located& target) const;
    Error openOnImage(const Located& at, OpenMode mode, Handle& handle);
    void step(std::string_view name) const {
        if (stepObserver_) {
            stepObserver_(name);
        }
    }

    DriveTable drives_;
    bool startedOnADrive_ = false;
    int currentDrive_ = 2;
    std::map<int, std::string> currentDirectories_;  // per drive, DOS form without leading '\'
    std::map<Handle, std::unique_ptr<OpenFile>> files_;
    StepObserver stepObserver_;
};

// For a program that started on no drive of its table, one sentence for standard error that says
// so, names the table and where the program works instead; "" for one that started on a drive.
std::string startedOffTheDrivesNotice(const FileSystem& files);

}  // namespace platform::dos
