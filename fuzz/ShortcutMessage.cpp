// Whatever a peer sends to the quick-action socket, the type taken from it is a plain word that
// the message held whole, optionally ended by one line break; nothing else is taken.
#include "platform/desktop/DesktopEntry.h"
#include "platform/desktop/ShortcutSocket.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using platform::desktop::DesktopEntry;
    using platform::desktop::ShortcutSocket;
    const std::string bytes(data, data + size);
    auto type = ShortcutSocket::parseMessage(bytes);
    if (type && (!DesktopEntry::isPlainType(*type) || (bytes != *type && bytes != *type + "\n")))
        __builtin_trap();
    std::string word = bytes;
    if (!word.empty() && word.back() == '\n')
        word.pop_back();
    if (!type && DesktopEntry::isPlainType(word))
        __builtin_trap();
    return 0;
}
