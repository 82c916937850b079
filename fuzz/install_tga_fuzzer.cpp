// Slide-show pictures (.tga): read by the installer's picture loader and shown. A picture of a
// kind the installer does not show ends the installer, which is its answer, not a fault.
#include <cstddef>
#include <cstdint>

#include "fuzz/support/fuzz_machine.h"
#include "install/source/bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzMachine::get().write("INST/install.tga", data, size);
    fuzz::allowingProgramEnd([] {
        const install::Bitmap bitmap("C:\\INST\\install.tga");
        install::showBitmap(bitmap);
    });
    return 0;
}
