#include <string>

#include "engine/base/binary_file.h"
#include "engine/base/resource_path.h"
#include "engine/script/script.h"
#include "platform/console/console.h"
#include "platform/context.h"

namespace engine {

std::unique_ptr<Script> loadScript(const String& name) {
    const String path = resourcePath(name, ".RCS");
    BinaryFile file(path);
    if (!file.valid()) {
        // Where every file that will not open is named already, once is enough.
        if (platform::context().missingFiles == nullptr) {
            platform::reportProblem("vrama: no script file " + std::string(path.view()));
        }
        return std::make_unique<Script>();
    }
    const std::uint32_t length = file.remaining();
    if (length > kMaxScriptBytes) {
        platform::reportProblem("vrama: script file " + std::string(path.view()) +
                                " is too large to be a script");
        return std::make_unique<Script>();
    }
    std::string bytes(length, '\0');
    bytes.resize(file.read(bytes.data(), length));
    file.close();
    return parseScript(bytes);
}

}  // namespace engine
