#include "install/source/install_main.h"

#include "install/source/file_metrics.h"
#include "install/source/file_name.h"
#include "install/source/installer.h"
#include "install/source/output.h"
#include "install/source/stream.h"
#include "platform/context.h"
#include "platform/video/vga.h"

namespace install {

int installMain(int argc, const char* const argv[], const InstallOptions& options) {
    FileName dataFile;
    std::string shownName;
    if (argc == 2) {
        dataFile = argv[1];
        shownName = dataFile.valid() ? dataFile.pathname() : std::string(argv[1]);
    } else {
        dataFile = options.programPath.empty() && argc > 0 ? argv[0] : options.programPath;
        dataFile.setFileName("install.dat");
        shownName = dataFile.pathname();
    }
    if (!dataFile.valid() || !FileMetrics::exists(dataFile.pathname())) {
        printOut("Data file '" + shownName + "' not found\n");
        return 0;
    }
    // A directory of that name, or a file we may not read, would install nothing and still end
    // in success: turn it away before the screen is touched, as a missing script is.
    if (Stream script; !script.open(dataFile.pathname(), StreamMode::readText)) {
        printOut("Data file '" + shownName + "' cannot be read\n");
        return 0;
    }

    platform::Vga* vga = platform::context().vga;
    const std::uint8_t startMode = vga != nullptr ? vga->mode() : platform::kModeText;
    if (vga != nullptr) {
        vga->setMode(platform::kModeGraphics);
        vga->setBorderColour(0);
    }
    {
        Installer installer(dataFile, options.showProgress);
        installer.install();
        installer.writeBatchFile();
        if (vga != nullptr) {
            vga->setMode(startMode);
        }
        installer.runSoundSetup();
        printOut(installer.resultMessage() + "\n");
    }
    return 0;
}

}  // namespace install
