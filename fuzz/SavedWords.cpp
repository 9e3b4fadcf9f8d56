// Whatever the stored custom words hold, decoding gives a list or an error; a list decoded is
// stored again as data that decodes to the same words, so a save after a load loses nothing.
#include "data/CustomWordModel.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto words = decodeWordList(Data(data, data + size));
    if (!words)
        return 0;
    auto stored = encodeWordList(words.value());
    if (!stored)
        __builtin_trap();
    auto again = decodeWordList(stored.value());
    if (!again || again->size() != words->size())
        __builtin_trap();
    for (std::size_t i = 0; i < words->size(); ++i)
        if ((*again)[i]->word != (*words)[i]->word)
            __builtin_trap();
    return 0;
}
