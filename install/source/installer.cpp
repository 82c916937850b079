/*
 * Carries out the installation a script describes. The constructor loads the slide show, reads the
 * script into source patterns and destination directories appended side by side, and opens the log
 * in the first destination. install walks each pattern once as written and, when that succeeds,
 * once more with the compressed extension. Every match goes through installOneFile, which copies
 * or decompresses it, moves the slide show on and logs the result. The first nonzero result is
 * kept in status_ and ends the run, and a script that could not be read stops install before it
 * starts.
 */
#include "install/source/installer.h"

#include "install/source/const_string.h"
#include "install/source/contract.h"
#include "install/source/file_metrics.h"
#include "install/source/file_transfer.h"
#include "install/source/output.h"
#include "install/source/result_codes.h"
#include "install/source/tokeniser.h"
#include "platform/context.h"
#include "platform/input/keyboard_buffer.h"

namespace install {

namespace {

// isWhitespace negated, in a form Tokeniser::readWhile can take as its predicate.
bool notWhitespace(char c) {
    return !isWhitespace(c);
}

}  // namespace

Installer::Installer(const FileName& dataFileName, bool showProgress)
    : showProgress_(showProgress) {
    require(FileMetrics::exists(dataFileName.pathname()),
            "FileMetrics::exists( dataFile.pathname() )");
    slides_.loadBitmaps();
    dataFile_ = dataFileName;
    readScript(dataFile_);
    // A script with no pairs leaves no log file; log then writes only to standard output, and only
    // with showProgress.
    if (destinations_.length() > 0) {
        FileName logName = destinations_[0];
        logName.appendName("install.log");
        // The destination may not exist yet. The result is ignored, and a log that cannot open
        // leaves installLog_ closed, which log checks.
        makeDirectories(logName.directory());
        installLog_.open(logName.pathname(), StreamMode::writeText);
    }
}

Installer::~Installer() {
    installLog_.close();
    slides_.freeBitmaps();
}

void Installer::readScript(const FileName& installFile) {
    Stream script;
    if (!script.open(installFile.pathname(), StreamMode::readText)) {
        // Nothing to install is not an installation: the run must not end as a success.
        status_ = kSourceError;
        return;
    }
    Tokeniser tokeniser{ConstString(script)};
    tokeniser.setSkipWhitespace(true);
    while (!tokeniser.atEnd()) {
        // Any whitespace, newlines included, separates the tokens, so pairs are taken two tokens
        // at a time rather than line by line.
        const CheckedString source = tokeniser.readWhile(notWhitespace);
        const CheckedString destination = tokeniser.readWhile(notWhitespace);
        // Sets atEnd when only whitespace remains, so the loop stops instead of reading another
        // pair.
        tokeniser.readWhile(isWhitespace);
        // Sources are taken relative to the script's directory; destinations stand as written.
        FileName sourceName(installFile.directory());
        sourceName.appendName(source.view());
        sources_.append(sourceName);
        destinations_.append(FileName(destination.view()));
    }
}

void Installer::install() {
    if (status_ != 0) {
        return;
    }
    for (std::uint32_t i = 0; i < sources_.length(); ++i) {
        const FileName& source = sources_[i];
        // installOneFile reads these two members from inside the walk's callback, so they are set
        // before each walk.
        currentDestination_ = destinations_[i];
        patternExtension_ = source.extension();
        std::int32_t result = walk(source);
        // The compressed walk runs only when the plain one succeeded.
        if (result == 0) {
            // The last extension character becomes '_', so DATA\*.BOB is walked again as
            // DATA\*.BO_; a pattern with no extension is walked a second time unchanged.
            FileName compressed = source;
            std::string extension = compressed.extension();
            if (!extension.empty()) {
                extension.back() = '_';
                compressed.setExtension(extension);
            }
            result = walk(compressed);
        }
        if (result != 0) {
            status_ = result;
            return;
        }
    }
}

std::int32_t Installer::walk(const FileName& pattern) {
    if (!pattern.valid()) {
        return 0;  // a refused name matches no file
    }
    FileProcessor processor;
    processor.setPathname(pattern.pathname().c_str());
    // Each match is handed to installOneFile, and whatever process() returns is the walk's result.
    processor.setCallback([this](const FileInfo& info) { return installOneFile(info); });
    return processor.process();
}

std::int32_t Installer::installOneFile(const FileInfo& info) {
    const FileName found(info.name.view());
    FileName destination = currentDestination_;
    destination.appendName(found.fileName());
    std::int32_t result = 0;
    const std::string& extension = found.extension();
    // A trailing '_' marks a compressed file. Its destination gets the pattern's extension back,
    // so A.BO_ found by *.BOB lands as A.BOB.
    if (!extension.empty() && extension.back() == '_') {
        destination.setExtension(patternExtension_);
        log(format("Decompress file from %s to %s\n", found.pathname().c_str(),
                   destination.pathname().c_str()));
        // decoderWindow_ is passed by reference, so what one decompression leaves in it is still
        // there for the next.
        result = decompressFile(found, destination, true, decoderWindow_);
    } else {
        log(format("Copy file from %s to %s\n", found.pathname().c_str(),
                   destination.pathname().c_str()));
        result = copyFile(found, destination, true);
    }
    // The show moves on for every file, whether or not it was installed.
    slides_.showNextBitmap();
    if (platform::KeyboardBuffer* keyboard = platform::context().keyboard) {
        keyboard->keyWaiting();  // keeps a window answering while files are copied
    }
    log(result == 0 ? std::string("File installed successfully\n")
                    : install::resultMessage(result) + "\n");
    return result;
}

void Installer::log(const std::string& text) {
    if (installLog_.isOpen()) {
        installLog_.write(text);
    }
    if (showProgress_) {
        printOut(text);
    }
}

// The message for status_: 0 gives "Installation successful".
std::string Installer::resultMessage() const {
    return install::resultMessage(status_);
}

}  // namespace install
