#include "platform/services/IIOAccelerometer.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double standardGravity = 9.80665; // m/s² in one g
constexpr const char* axes[3] = {"x", "y", "z"};

std::optional<double> readNumber(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string text;
    if (!in || !std::getline(in, text))
        return std::nullopt;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (end == text.c_str())
        return std::nullopt;
    return value;
}

// "x1, y1, z1; x2, y2, z2; x3, y3, z3"; nothing unless all nine numbers are there.
std::optional<std::array<std::array<double, 3>, 3>> readMatrix(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string text;
    if (!in || !std::getline(in, text))
        return std::nullopt;
    for (char& c : text)
        if (c == ',' || c == ';')
            c = ' ';
    std::istringstream numbers(text);
    std::array<std::array<double, 3>, 3> m{};
    for (auto& row : m)
        for (double& v : row)
            if (!(numbers >> v))
                return std::nullopt;
    return m;
}

} // namespace

IIOAccelerometer::IIOAccelerometer(std::filesystem::path root)
    : root_(std::move(root)) {}

void IIOAccelerometer::discover() const {
    if (discovered_)
        return;
    discovered_ = true;
    std::error_code ec;
    std::vector<std::filesystem::path> devices;
    for (const auto& entry : std::filesystem::directory_iterator(root_, ec))
        if (std::filesystem::exists(entry.path() / "in_accel_x_raw", ec))
            devices.push_back(entry.path());
    if (devices.empty())
        return;
    std::sort(devices.begin(), devices.end());
    device_ = devices.front();
    double sharedScale = readNumber(device_ / "in_accel_scale").value_or(1);
    double sharedOffset = readNumber(device_ / "in_accel_offset").value_or(0);
    for (int i = 0; i < 3; ++i) {
        std::string axis = axes[i];
        calibration_.scale[i] = readNumber(device_ / ("in_accel_" + axis + "_scale")).value_or(sharedScale);
        calibration_.offset[i] =
            readNumber(device_ / ("in_accel_" + axis + "_offset")).value_or(sharedOffset);
    }
    if (auto m = readMatrix(device_ / "in_accel_mount_matrix"))
        calibration_.matrix = *m;
    else if (auto m2 = readMatrix(device_ / "mount_matrix"))
        calibration_.matrix = *m2;
}

bool IIOAccelerometer::isAvailable() const {
    discover();
    return !device_.empty();
}

const std::filesystem::path& IIOAccelerometer::device() const {
    discover();
    return device_;
}

std::optional<CMAcceleration> IIOAccelerometer::read() {
    if (!isAvailable())
        return std::nullopt;
    std::array<double, 3> sensor{};
    for (int i = 0; i < 3; ++i) {
        auto raw = readNumber(device_ / ("in_accel_" + std::string(axes[i]) + "_raw"));
        if (!raw)
            return std::nullopt;
        sensor[i] = (*raw + calibration_.offset[i]) * calibration_.scale[i];
    }
    std::array<double, 3> screen{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            screen[i] += calibration_.matrix[i][j] * sensor[j];
    // The kernel reports the force holding the device up (face up z = +9.8 m/s²); the
    // platform reports gravity itself, in g.
    return CMAcceleration{-screen[0] / standardGravity, -screen[1] / standardGravity,
                          -screen[2] / standardGravity};
}
