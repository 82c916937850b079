#include "tools/rcs/game_files.h"

#include "engine/base/game_directories.h"
#include "engine/base/resource_path.h"
#include "engine/script/parse_context.h"

namespace rcs {

namespace {

constexpr char kDataDrive = 'D';
constexpr char kInstallDrive = 'I';

platform::dos::DriveTable gameDrives(const std::string& data, const std::string& install) {
    platform::dos::DriveTable drives;
    drives.mount(kDataDrive, data);
    drives.mount(kInstallDrive, install);
    return drives;
}

struct FileKind {
    const char* what;
    const char* extension;
};

// The files a name of each kind stands for; none for names that open no file.
std::vector<FileKind> filesOf(engine::ResourceKind kind) {
    using engine::ResourceKind;
    switch (kind) {
        case ResourceKind::position:
            return {{"position script", ".RCS"}, {"panorama", ".BOB"}};
        case ResourceKind::film:
            return {{"film", ".FLC"}};
        case ResourceKind::icon:
            return {{"icon", ".MIC"}};
        case ResourceKind::animation:
            return {{"animation", ".PAN"}};
        case ResourceKind::sound:
            return {{"sound", ".RAW"}};
        case ResourceKind::savedGame:
            return {{"saved game", ".SAV"}};
        case ResourceKind::savedGameWritten:
        case ResourceKind::item:
            break;
    }
    return {};
}

bool isPlainName(const engine::String& name) {
    for (std::uint32_t i = 0; i < name.length(); ++i) {
        if (!engine::isScriptLetter(name[i]) && !engine::isScriptDigit(name[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

GameFiles::GameFiles(const std::string& dataDirectory, const std::string& installDirectory)
    : files_(gameDrives(dataDirectory, installDirectory)) {
    engine::dataDirectory = std::string{kDataDrive, ':'}.c_str();
    engine::installDirectory = std::string{kInstallDrive, ':'}.c_str();
}

GameFiles::~GameFiles() {
    engine::dataDirectory = "";
    engine::installDirectory = "";
}

bool GameFiles::exists(const std::string& dosPath) {
    std::uint8_t attributes = 0;
    return files_.getAttributes(dosPath, attributes) == platform::dos::Error::none &&
           (attributes & platform::dos::attribute::directory) == 0;
}

std::vector<MissingFile> GameFiles::missing(const engine::ResourceReference& reference) {
    std::vector<MissingFile> missing;
    // A script that parses names its files by identifiers; anything else (a separator, "..")
    // is never turned into a path.
    if (!isPlainName(reference.name)) {
        return missing;
    }
    for (const FileKind& file : filesOf(reference.kind)) {
        const std::string dosPath(engine::resourcePath(reference.name, file.extension).view());
        if (exists(dosPath)) {
            continue;
        }
        std::string hostPath;
        if (files_.hostPath(dosPath, hostPath) != platform::dos::Error::none) {
            hostPath = dosPath;
        }
        missing.push_back({std::string(file.what) + " " + reference.name.text(), hostPath});
    }
    return missing;
}

}  // namespace rcs
