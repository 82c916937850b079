// Stored scripts (.RCS): the whole parser, from the scrambled bytes to the statements and objects,
// and the walk over every game file the script names.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/language/parse_context.h"
#include "engine/language/resource_reference.h"
#include "engine/script/script.h"
#include "platform/large_stack.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // On the stack the programs give their scripts: the deepest nesting the parser accepts needs
    // more than the fuzzer's own thread has.
    return platform::runWithStack(
        engine::kScriptStackBytes,
        [&] {
            const auto script = engine::parseScript(bytes);
            engine::ResourceReferences references;
            script->collectResources(references);
            return 0;
        },
        "script_rcs_fuzzer", 0);
}
