// lzss IN OUT: compresses a file into the installer's compressed format.
// lzss -d IN OUT: expands one.
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "install/lzss/tools.h"
#include "platform/console/console.h"
#include "platform/context.h"
#include "platform/dos/drive_table.h"
#include "platform/dos/file_system.h"

int main(int argc, char** argv) {
    std::string error;
    const auto drives = platform::dos::DriveTable::find(".", error);
    if (!drives) {
        std::fprintf(stderr, "lzss: %s\n", error.c_str());
        return 1;
    }
    platform::dos::FileSystem files(*drives);
    if (const std::string notice = platform::dos::startedOffTheDrivesNotice(files);
        !notice.empty()) {
        std::fprintf(stderr, "lzss: %s\n", notice.c_str());
    }
    platform::TerminalConsole console;
    // A context built locally, holding only files and console. The scope is declared last, so it
    // is destroyed first at return, before the objects it points at.
    platform::Context services;
    services.files = &files;
    services.console = &console;
    platform::ContextScope scope(services);

    std::string_view program = argc > 0 ? argv[0] : "lzss";
    // Keeps only the base name, so usage messages read "lzss" rather than a full path.
    if (const auto slash = program.rfind('/'); slash != std::string_view::npos) {
        program.remove_prefix(slash + 1);
    }
    std::span<const char* const> arguments(argv, static_cast<std::size_t>(argc));
    // Drops argv[0] when there is one. With argc 0 the span stays empty.
    arguments = arguments.subspan(arguments.empty() ? 0 : 1);
    const std::string expander = std::string(program) + " -d";
    // "-d" counts only as the first argument; anywhere else it is passed to the compression tool.
    if (!arguments.empty() && std::string_view(arguments[0]) == "-d") {
        return install::lzss::runExpansionTool(expander, arguments.subspan(1));
    }
    const int status = install::lzss::runCompressionTool(program, arguments);
    // After a usage error from compression, the expansion tool is run with no arguments only for
    // its usage text. Its own status is ignored, and compression's is returned.
    if (status == install::lzss::kUsageStatus) {
        // The other command line's usage too, so the user learns both.
        install::lzss::runExpansionTool(expander, {});
    }
    return status;
}
