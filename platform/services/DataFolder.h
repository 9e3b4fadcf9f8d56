#pragma once

#include <filesystem>

// Where the backend clients keep what they write on this device (event log, activated
// configuration, crash reports): <data home>/<bundle identifier>/.
class DataFolder {
public:
    // The folder that stands for the user's data home: the one set here, else $ZB_DATA_HOME,
    // else $XDG_DATA_HOME, else ~/.local/share. An empty path clears the setting.
    static void setDataHome(const std::filesystem::path& folder);
    static std::filesystem::path dataHome();
    // The application's own folder inside the data home.
    static std::filesystem::path applicationFolder();
};
