#pragma once

#include "platform/services/AccelerometerSource.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string_view>

// A tablet's or convertible's accelerometer through the Linux industrial-I/O sysfs interface:
// the first device under the root with in_accel_{x,y,z}_raw. Raw values are turned into m/s²
// with the device's offset and scale, onto the screen's axes with its mount matrix, and then
// into the platform's convention (gravity in g, face up z = -1).
class IIOAccelerometer : public AccelerometerSource {
public:
    explicit IIOAccelerometer(std::filesystem::path root = "/sys/bus/iio/devices");

    std::string name() const override { return "Linux IIO accelerometer"; }
    bool isAvailable() const override;
    std::optional<CMAcceleration> read() override;

    // Where the device was found; empty when there is none.
    const std::filesystem::path& device() const;

    using Matrix = std::array<std::array<double, 3>, 3>;
    // A sysfs attribute's text: the number that starts its first line, if finite.
    static std::optional<double> parseNumber(std::string_view text);
    // "x1, y1, z1; x2, y2, z2; x3, y3, z3"; nothing unless all nine numbers are there.
    static std::optional<Matrix> parseMountMatrix(std::string_view text);

private:
    struct Calibration {
        std::array<double, 3> scale{1, 1, 1};
        std::array<double, 3> offset{0, 0, 0};
        // Rows of the mount matrix: screen axis i = sum over j of matrix[i][j] * sensor axis j.
        Matrix matrix{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    };
    void discover() const;

    std::filesystem::path root_;
    mutable bool discovered_ = false;
    mutable std::filesystem::path device_;
    mutable Calibration calibration_;
};
