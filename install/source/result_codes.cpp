/*
 * Turns a result code into the message that is shown and logged for it; a code without a case of
 * its own, such as 7, comes out as "Unknown error 7".
 */
#include "install/source/result_codes.h"

#include "install/source/output.h"

namespace install {

std::string resultMessage(std::int32_t code) {
    switch (code) {
        case kInstalled:
            return "Installation successful";
        case kDiskFull:
            return "Disk full";
        case kSourceFileError:
            return "Source file error";
        case kDestinationFileError:
            return "Destination file error";
        case kSourceError:
            return "Source error";
        case kCouldNotCreateFile:
            return "Could not create file";
        default:
            // The cast to long matches %ld, whatever type std::int32_t is on the platform.
            return format("Unknown error %ld", static_cast<long>(code));
    }
}

}  // namespace install
