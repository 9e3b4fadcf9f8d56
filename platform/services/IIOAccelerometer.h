#pragma once

#include "platform/services/AccelerometerSource.h"

#include <array>
#include <filesystem>
#include <optional>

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

private:
    struct Calibration {
        std::array<double, 3> scale{1, 1, 1};
        std::array<double, 3> offset{0, 0, 0};
        // Rows of the mount matrix: screen axis i = sum over j of matrix[i][j] * sensor axis j.
        std::array<std::array<double, 3>, 3> matrix{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    };
    void discover() const;

    std::filesystem::path root_;
    mutable bool discovered_ = false;
    mutable std::filesystem::path device_;
    mutable Calibration calibration_;
};
