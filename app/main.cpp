#include "platform/uikit/UIApplication.h"

#include <string>
#include <vector>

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

    return UIApplicationMain(static_cast<int>(arguments.size()), pointers.data(), "", "AppDelegate");
}
