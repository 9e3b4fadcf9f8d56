// Whatever the document database answers, the documents taken are those the answer listed, in
// its order, each with its identifier and fields; an answer of another shape gives none.
#include "platform/foundation/JSONSerialization.h"
#include "platform/services/CollectionReference.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Data body(data, data + size);
    auto snapshot = CollectionReference::documentsFromAnswer(body);
    if (!snapshot)
        return 0;
    auto json = JSONSerialization::jsonObject(body);
    const Array* listed = json ? json->asDictionary()->at("documents").asArray() : nullptr;
    if (!listed || listed->size() != snapshot->count())
        __builtin_trap();
    for (std::size_t i = 0; i < listed->size(); ++i) {
        const Dictionary& document = *(*listed)[i].asDictionary();
        const auto& taken = snapshot->documents[i];
        if (*document.at("id").asString() != taken.documentID || document.at("fields") != Value(taken.data()))
            __builtin_trap();
    }
    return 0;
}
