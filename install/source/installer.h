#pragma once
// The installation: reads the installation script, copies (or decompresses) every file it names
// into its destination directory, logs each file, writes the batch file that starts the game and
// runs the sound set-up.
//
// The script is a list of pairs of whitespace-separated tokens: a source pattern, relative to
// the script's own directory (wildcards allowed, e.g. DATA\*.BOB), and a destination directory
// (e.g. C:\ZEPH). Each pattern is walked twice: once for the plain files, once for the compressed
// ones, whose extension ends in "_" in place of its last character.

#include <cstdint>
#include <string>

#include "install/contain/unbounded_sequence.h"
#include "install/lzss/decoder.h"
#include "install/source/file_name.h"
#include "install/source/file_processor.h"
#include "install/source/slide_show.h"
#include "install/source/stream.h"

namespace install {

class Installer {
  public:
    // Loads the pictures, reads the script and opens the log in the first destination.
    // `showProgress` also prints a line per file on standard output.
    explicit Installer(const FileName& dataFileName, bool showProgress = false);
    ~Installer();
    Installer(const Installer&) = delete;
    Installer& operator=(const Installer&) = delete;

    // Installs every pair in script order; the first file that fails ends it.
    void install();
    // "zeph.bat" in the first destination.
    void writeBatchFile();
    // Runs "setsound" in the first destination, which stays the current directory.
    void runSoundSetup();

    std::int32_t status() const { return status_; }
    std::string resultMessage() const;

    const BC_TUnbounded<FileName>& sources() const { return sources_; }
    const BC_TUnbounded<FileName>& destinations() const { return destinations_; }

  private:
    void readScript(const FileName& installFile);
    std::int32_t walk(const FileName& pattern);
    std::int32_t installOneFile(const FileInfo& info);
    void log(const std::string& text);

    BC_TUnbounded<FileName> sources_;
    BC_TUnbounded<FileName> destinations_;
    FileName dataFile_;
    std::int32_t status_ = 0;

    // The pair being installed.
    FileName currentDestination_;
    std::string patternExtension_;
    // What the compressed files decoded so far left in the decoder's window.
    lzss::DecoderWindow decoderWindow_;

    Stream installLog_;
    SlideShow slides_;
    bool showProgress_;
};

}  // namespace install
