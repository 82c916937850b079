#include <string>

#include "engine/base/binary_file.h"
#include "engine/base/resource_path.h"
#include "engine/script/script.h"
#include "platform/console/console.h"
#include "platform/context.h"

namespace engine {

namespace {

ScriptLoadObserver* loadObserver = nullptr;

// Parses the file's text; the observer hears of its first error (or of none) while the context
// that holds it is still there.
std::unique_ptr<Script> parseLoaded(const String& path, std::string_view bytes) {
    ParseContext context(bytes);
    std::unique_ptr<Script> script = parseScript(context);
    if (loadObserver != nullptr) {
        loadObserver->afterLoad(path, context.noError() ? nullptr : &context);
    }
    return script;
}

// A file that could not be read has no errors to show: an earlier one is gone.
std::unique_ptr<Script> emptyScript(const String& path) {
    if (loadObserver != nullptr) {
        loadObserver->afterLoad(path, nullptr);
    }
    return std::make_unique<Script>();
}

}  // namespace

void setScriptLoadObserver(ScriptLoadObserver* observer) {
    loadObserver = observer;
}

std::unique_ptr<Script> loadScript(const String& name) {
    const String path = resourcePath(name, ".RCS");
    if (loadObserver != nullptr) {
        loadObserver->beforeLoad(path);
    }
    BinaryFile file(path);
    if (!file.valid()) {
        // Where every file that will not open is named already, once is enough.
        if (platform::context().missingFiles == nullptr) {
            platform::reportProblem("vrama: no script file " + std::string(path.view()));
        }
        return emptyScript(path);
    }
    const std::uint32_t length = file.remaining();
    if (length > kMaxScriptBytes) {
        platform::reportProblem("vrama: script file " + std::string(path.view()) +
                                " is too large to be a script");
        return emptyScript(path);
    }
    std::string bytes(length, '\0');
    bytes.resize(file.read(bytes.data(), length));
    file.close();
    return parseLoaded(path, bytes);
}

}  // namespace engine
