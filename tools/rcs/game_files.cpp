#include "tools/rcs/game_files.h"

#include <algorithm>
#include <filesystem>

#include "engine/base/game_directories.h"
#include "engine/base/resource_path.h"
#include "engine/language/parse_context.h"
#include "platform/context.h"
#include "tools/rcs/file_decoding.h"

namespace rcs {

namespace {

// Drive letters the engine's directory names resolve to while a GameFiles lives: the data
// directory becomes "D:" and the installation directory "I:".
constexpr char kDataDrive = 'D';
constexpr char kInstallDrive = 'I';

platform::dos::DriveTable gameDrives(const std::string& data, const std::string& install) {
    platform::dos::DriveTable drives;
    drives.mount(kDataDrive, data);
    drives.mount(kInstallDrive, install);
    return drives;
}

using Decoder = std::optional<std::string> (*)(const std::string& dosPath);

// `what` prefixes the problem's name ("panorama" + " hall"); `extension` is given to the engine's
// naming rule to build the DOS path.
struct FileKind {
    const char* what;
    const char* extension;
    Decoder damage;  // nullptr: any bytes will do (a sound, a saved game the game checks itself)
};

// The files a name of each kind stands for; none for names that open no file.
std::vector<FileKind> filesOf(engine::ResourceKind kind) {
    using engine::ResourceKind;
    // A position stands for two files; its script has no reader here because it is parsed as a
    // script of its own. A written-only saved game and an item fall through to the empty list.
    switch (kind) {
        case ResourceKind::position:
            return {{"position script", ".RCS", nullptr}, {"panorama", ".BOB", panoramaDamage}};
        case ResourceKind::film:
            return {{"film", ".FLC", filmDamage}};
        case ResourceKind::icon:
            return {{"icon", ".MIC", iconDamage}};
        case ResourceKind::animation:
            return {{"animation", ".PAN", animationDamage}};
        case ResourceKind::sound:
            return {{"sound", ".RAW", nullptr}};
        case ResourceKind::savedGame:
            return {{"saved game", ".SAV", nullptr}};
        case ResourceKind::savedGameWritten:
        case ResourceKind::item:
            break;
    }
    return {};
}

// Only letters and digits pass, so a name holding a path separator or ".." never reaches the file
// layer; an empty name passes, as the loop never runs.
bool isPlainName(std::string_view name) {
    for (const char c : name) {
        if (!engine::isScriptLetter(c) && !engine::isScriptDigit(c)) {
            return false;
        }
    }
    return true;
}

}  // namespace

GameFiles::GameFiles(const std::string& dataDirectory, const std::string& installDirectory)
    : files_(gameDrives(dataDirectory, installDirectory)),
      installDirectory_(installDirectory),
      previousFiles_(platform::context().files) {
    // From here the engine's naming rule resolves data names under "D:" and installation names
    // under "I:", both served by files_.
    engine::dataDirectory = std::string{kDataDrive, ':'}.c_str();
    engine::installDirectory = std::string{kInstallDrive, ':'}.c_str();
    // previousFiles_ was taken in the initializer before this swap, so the destructor can put the
    // earlier layer back.
    platform::context().files = &files_;
}

// Undoes the constructor: the directory names go empty and the context's file layer returns to the
// one found at construction.
GameFiles::~GameFiles() {
    engine::dataDirectory = "";
    engine::installDirectory = "";
    platform::context().files = previousFiles_;
}

// A failed lookup and a directory with the file's name both count as absent, since neither can be
// opened as the file.
bool GameFiles::exists(const std::string& dosPath) {
    std::uint8_t attributes = 0;
    return files_.getAttributes(dosPath, attributes) == platform::dos::Error::none &&
           (attributes & platform::dos::attribute::directory) == 0;
}

std::string GameFiles::hostPathOf(const std::string& dosPath) const {
    std::string hostPath;
    // When the drive table cannot map the path, the DOS path itself is kept, so a problem still
    // names where it was looked for.
    if (files_.hostPath(dosPath, hostPath) != platform::dos::Error::none) {
        hostPath = dosPath;
    }
    return hostPath;
}

std::vector<FileProblem> GameFiles::problems(const engine::ResourceReference& reference) {
    std::vector<FileProblem> problems;
    // A script that parses names its files by identifiers; anything else (a separator, "..")
    // is never turned into a path.
    if (!isPlainName(reference.name.view())) {
        return problems;
    }
    for (const FileKind& file : filesOf(reference.kind)) {
        const std::string dosPath(engine::resourcePath(reference.name, file.extension).view());
        const std::string what = std::string(file.what) + " " + reference.name.text();
        // A missing file is reported with no damage; a reader only ever runs on a file that
        // exists.
        if (!exists(dosPath)) {
            problems.push_back({what, hostPathOf(dosPath), std::nullopt});
        } else if (file.damage != nullptr) {
            if (std::optional<std::string> damage = file.damage(dosPath)) {
                problems.push_back({what, hostPathOf(dosPath), std::move(damage)});
            }
        }
    }
    return problems;
}

std::optional<std::string> GameFiles::scriptOf(const std::string& position) {
    if (!isPlainName(position)) {
        return std::nullopt;
    }
    // A position's script is the position name with ".RCS", by the same rule problems() uses for
    // the script entry.
    const std::string dosPath(engine::resourcePath(position.c_str(), ".RCS").view());
    if (!exists(dosPath)) {
        return std::nullopt;
    }
    return hostPathOf(dosPath);
}

std::vector<std::string> GameFiles::installedScripts() const {
    std::vector<std::string> scripts;
    std::error_code error;
    // The error_code overload leaves the loop empty when the directory cannot be listed, so the
    // result is then an empty list rather than an exception.
    for (const auto& entry : std::filesystem::directory_iterator(installDirectory_, error)) {
        std::string extension = entry.path().extension().string();
        // Upper-cased in place so "hall.rcs", "Hall.Rcs" and "HALL.RCS" all match ".RCS", as the
        // DOS layer ignores case.
        for (char& c : extension) {
            c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        }
        if (extension == ".RCS" && entry.is_regular_file(error)) {
            scripts.push_back(entry.path().string());
        }
    }
    // Sorted so the report lists unreached scripts in a stable order whatever the directory order
    // is.
    std::sort(scripts.begin(), scripts.end());
    return scripts;
}

}  // namespace rcs
