/*
 * Finds an accelerometer in sysfs once, on first use, and turns its raw counts into gravity in g
 * along the screen's axes. Discovery picks the device and caches its offsets, scales and mount
 * matrix; each later read opens only the three raw files and applies that cached calibration.
 * Attribute text passes through the two public parsers, so a missing or malformed file becomes an
 * empty optional, not an exception.
 */
#include "platform/services/IIOAccelerometer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double standardGravity = 9.80665; // m/s² in one g
constexpr const char* axes[3] = {"x", "y", "z"};

std::optional<std::string> firstLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string text;
    if (!in || !std::getline(in, text))
        return std::nullopt;
    return text;
}

std::optional<double> readNumber(const std::filesystem::path& file) {
    auto text = firstLine(file);
    return text ? IIOAccelerometer::parseNumber(*text) : std::nullopt;
}

std::optional<IIOAccelerometer::Matrix> readMatrix(const std::filesystem::path& file) {
    auto text = firstLine(file);
    return text ? IIOAccelerometer::parseMountMatrix(*text) : std::nullopt;
}

} // namespace

std::optional<double> IIOAccelerometer::parseNumber(std::string_view text) {
    // The copy gives strtod the terminating null that a string_view need not have. Text after the
    // number is ignored, so "12 abc" reads as 12.
    const std::string line(text.substr(0, text.find('\n')));
    char* end = nullptr;
    double value = std::strtod(line.c_str(), &end);
    // strtod also takes "nan" and "inf", and overflows to infinity; none of them is a reading.
    if (end == line.c_str() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<IIOAccelerometer::Matrix> IIOAccelerometer::parseMountMatrix(std::string_view text) {
    std::string line(text.substr(0, text.find('\n')));
    // Separators become blanks, so stream extraction sees nine plain numbers in row order.
    for (char& c : line)
        if (c == ',' || c == ';')
            c = ' ';
    std::istringstream numbers(line);
    Matrix m{};
    for (auto& row : m)
        for (double& v : row)
            if (!(numbers >> v))
                return std::nullopt;
    return m;
}

IIOAccelerometer::IIOAccelerometer(std::filesystem::path root)
    : root_(std::move(root)) {}

void IIOAccelerometer::discover() const {
    if (discovered_)
        return;
    // Set before the search, so a machine without a device is not scanned again on each call.
    discovered_ = true;
    std::error_code ec;
    std::vector<std::filesystem::path> devices;
    for (const auto& entry : std::filesystem::directory_iterator(root_, ec))
        if (std::filesystem::exists(entry.path() / "in_accel_x_raw", ec))
            devices.push_back(entry.path());
    if (devices.empty())
        return;
    // Directory order is unspecified; sorting makes the choice repeatable when several devices
    // qualify. Paths compare as text, so a name ending in 10 comes before one ending in 2.
    std::sort(devices.begin(), devices.end());
    device_ = devices.front();
    double sharedScale = readNumber(device_ / "in_accel_scale").value_or(1);
    double sharedOffset = readNumber(device_ / "in_accel_offset").value_or(0);
    // An axis's own scale or offset wins over the shared one, which itself falls back to 1 or 0.
    for (int i = 0; i < 3; ++i) {
        std::string axis = axes[i];
        calibration_.scale[i] = readNumber(device_ / ("in_accel_" + axis + "_scale")).value_or(sharedScale);
        calibration_.offset[i] =
            readNumber(device_ / ("in_accel_" + axis + "_offset")).value_or(sharedOffset);
    }
    // A file that does not parse counts as absent; if both fail, the identity matrix stays and
    // sensor axes are taken as screen axes.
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
        // The offset is in raw counts, so it is added before scaling: raw 990, offset 10 and scale
        // 0.00980665 give 9.80665 m/s², which ends as -1 g.
        sensor[i] = (*raw + calibration_.offset[i]) * calibration_.scale[i];
    }
    // With first row {0, 1, 0}, a sensor y of 9.80665 becomes screen x.
    std::array<double, 3> screen{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            screen[i] += calibration_.matrix[i][j] * sensor[j];
    // Calibration values that are each finite can still overflow together.
    if (!std::isfinite(screen[0]) || !std::isfinite(screen[1]) || !std::isfinite(screen[2]))
        return std::nullopt;
    // The kernel reports the force holding the device up (face up z = +9.8 m/s²); the
    // platform reports gravity itself, in g.
    return CMAcceleration{-screen[0] / standardGravity, -screen[1] / standardGravity,
                          -screen[2] / standardGravity};
}
