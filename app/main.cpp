#include "platform/desktop/ShortcutSocket.h"
#include "platform/uikit/UIApplication.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
    // A quick action chosen in the launcher goes to the game that already runs, if one does.
    if (platform::desktop::handOffShortcutToRunningGame(argc, argv))
        return 0;
    // "--device NAME" and "--shortcut TYPE" are accepted beside "--device=NAME" and "--shortcut=TYPE".
    std::vector<std::string> arguments(argv, argv + argc);
    for (std::size_t i = 1; i + 1 < arguments.size(); ++i)
        if (arguments[i] == "--device" || arguments[i] == "--shortcut") {
            arguments[i] += "=" + arguments[i + 1];
            arguments.erase(arguments.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        }
    std::vector<char*> pointers;
    for (auto& argument : arguments)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);

    return UIApplicationMain(static_cast<int>(arguments.size()), pointers.data(), "", "AppDelegate");
}
