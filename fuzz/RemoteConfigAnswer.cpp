// Whatever the remote-configuration service answers, the values taken are those of a JSON object,
// and kept as JSON they read back the same, so what one launch activates the next one finds.
#include "platform/foundation/JSONSerialization.h"
#include "platform/services/RemoteConfig.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto values = RemoteConfig::valuesFromAnswer(Data(data, data + size));
    if (!values)
        return 0;
    auto kept = JSONSerialization::data(Value(Dictionary{{"activated", *values}}));
    if (!kept)
        __builtin_trap();
    auto reread = JSONSerialization::jsonObject(kept.value());
    const Dictionary* file = reread ? reread->asDictionary() : nullptr;
    if (!file || !file->count("activated") || file->at("activated") != Value(*values))
        __builtin_trap();
    return 0;
}
