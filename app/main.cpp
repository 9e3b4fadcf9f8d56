#include "platform/foundation/Object.h"
#include "platform/uikit/UIApplication.h"

#include <string>
#include <vector>

// Until the game's own application delegate exists, a placeholder shows the main interface
// file's first screen (or an empty window of the device profile).
int main(int argc, char** argv) {
    // "--device NAME" is accepted beside "--device=NAME".
    std::vector<std::string> arguments(argv, argv + argc);
    for (std::size_t i = 1; i + 1 < arguments.size(); ++i)
        if (arguments[i] == "--device") {
            arguments[i] += "=" + arguments[i + 1];
            arguments.erase(arguments.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        }
    std::vector<char*> pointers;
    for (auto& argument : arguments)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);

    const std::string delegate =
        ClassRegistry::shared().find("AppDelegate") ? "AppDelegate" : "PlaceholderAppDelegate";
    return UIApplicationMain(static_cast<int>(arguments.size()), pointers.data(), "", delegate);
}
