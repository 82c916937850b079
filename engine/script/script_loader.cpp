#include <cstdio>
#include <string>

#include "engine/actions/resource_path.h"
#include "engine/script/script.h"
#include "engine/shell/binary_file.h"

namespace engine {

std::unique_ptr<Script> loadScript(const String& name) {
    const String path = resourcePath(name, ".RCS");
    BinaryFile file(path);
    if (!file.valid()) {
        std::fprintf(stderr, "vrama: no script file %s\n", path.text());
        return std::make_unique<Script>();
    }
    const std::uint32_t length = file.remaining();
    if (length > kMaxScriptBytes) {
        std::fprintf(stderr, "vrama: script file %s is too large to be a script\n", path.text());
        return std::make_unique<Script>();
    }
    std::string bytes(length, '\0');
    bytes.resize(file.read(bytes.data(), length));
    file.close();
    return parseScript(bytes);
}

}  // namespace engine
