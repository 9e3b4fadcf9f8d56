/*
 * Checks how IIOAccelerometer turns the text attributes of an IIO device into a gravity reading in
 * g. The tests build a fake device tree in a temporary folder, point the sensor at it and rewrite
 * attribute files between reads to play a changing sensor. They cover the conversion, a missing
 * device and text that is no finite number.
 */
#include "platform/services/IIOAccelerometer.h"

#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Opening the stream truncates the file, so a second write replaces the attribute; the newline
// matches what sysfs prints. The temporary stream closes at the end of the statement, before a
// sensor reads the file.
void write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text << "\n";
}

} // namespace

TEST(IIOAccelerometer, RawValuesBecomeGravityInGOnTheScreensAxes) {
    testsupport::TemporaryFolder root;
    // A light sensor first, then the accelerometer.
    write(root / "iio:device0" / "in_illuminance_raw", "12");
    auto dev = root / "iio:device1";
    // Raw count times scale gives m/s²: 1000 × 0.00980665 = 9.80665, which is 1 g. The reading has
    // the opposite sign, hence -1 below.
    write(dev / "in_accel_scale", "0.009806650");
    write(dev / "in_accel_x_raw", "0");
    write(dev / "in_accel_y_raw", "0");
    write(dev / "in_accel_z_raw", "1000"); // lying face up: the kernel reports +1 g on z
    IIOAccelerometer sensor(root.path());
    ASSERT_TRUE(sensor.isAvailable());
    EXPECT_EQ(sensor.device(), dev);
    auto up = sensor.read();
    ASSERT_TRUE(up);
    EXPECT_NEAR(up->z, -1, 1e-6); // the platform's face up
    EXPECT_NEAR(up->x, 0, 1e-9);
    write(dev / "in_accel_z_raw", "-1000");
    EXPECT_NEAR(sensor.read()->z, 1, 1e-6); // face down
    write(dev / "in_accel_z_raw", "garbage");
    EXPECT_FALSE(sensor.read());
}

TEST(IIOAccelerometer, PerAxisScalesOffsetsAndTheMountMatrixApply) {
    testsupport::TemporaryFolder root;
    auto dev = root / "iio:device0";
    write(dev / "in_accel_x_scale", "0.01");
    write(dev / "in_accel_y_scale", "0.02");
    write(dev / "in_accel_z_scale", "0.0980665");
    write(dev / "in_accel_offset", "10");
    write(dev / "in_accel_x_raw", "-10");
    write(dev / "in_accel_y_raw", "-10");
    write(dev / "in_accel_z_raw", "90");
    // The sensor is mounted with its z axis along the screen's x.
    write(dev / "in_accel_mount_matrix", "0, 0, 1; 0, 1, 0; -1, 0, 0");
    IIOAccelerometer sensor(root.path());
    // The offset is added before scaling: x and y become -10 + 10 = 0, and z becomes (90 + 10) ×
    // 0.0980665 = 9.80665, or 1 g. The matrix's first row moves z to x, and the sign change makes
    // it -1.
    auto reading = sensor.read();
    ASSERT_TRUE(reading);
    EXPECT_NEAR(reading->x, -1, 1e-6);
    EXPECT_NEAR(reading->y, 0, 1e-9);
    EXPECT_NEAR(reading->z, 0, 1e-9);
}

TEST(IIOAccelerometer, NoDeviceMeansNoSource) {
    testsupport::TemporaryFolder root;
    IIOAccelerometer none(root / "missing");
    EXPECT_FALSE(none.isAvailable());
    EXPECT_FALSE(none.read());
    IIOAccelerometer empty(root.path());
    EXPECT_FALSE(empty.isAvailable());
}

TEST(IIOAccelerometer, AttributesThatAreNoFiniteNumberGiveNoReading) {
    for (const char* text : {"nan", "-nan", "inf", "-Infinity", "1e999", "garbage", ""})
        EXPECT_FALSE(IIOAccelerometer::parseNumber(text)) << text;
    // Leading blanks are skipped and the number ends at the line break, so the 7 plays no part.
    EXPECT_EQ(IIOAccelerometer::parseNumber(" -3.5\n7"), -3.5);
    for (const char* text : {"nan, 0, 0; 0, 1, 0; 0, 0, 1", "1, 0, 0; 0, 1e999, 0; 0, 0, 1", "1, 0, 0; 0, 1"})
        EXPECT_FALSE(IIOAccelerometer::parseMountMatrix(text)) << text;

    testsupport::TemporaryFolder root;
    auto dev = root / "iio:device0";
    write(dev / "in_accel_x_scale", "inf"); // falls back to the shared scale of 1
    // One bad axis withholds the whole reading, although y and z are valid.
    write(dev / "in_accel_x_raw", "nan");
    write(dev / "in_accel_y_raw", "0");
    write(dev / "in_accel_z_raw", "0");
    IIOAccelerometer sensor(root.path());
    EXPECT_FALSE(sensor.read());
    write(dev / "in_accel_x_raw", "9.80665");
    auto reading = sensor.read();
    ASSERT_TRUE(reading);
    EXPECT_NEAR(reading->x, -1, 1e-9);
    // Finite numbers whose product overflows are no reading either.
    write(dev / "in_accel_x_raw", "1e300");
    // The product, 1e600, is beyond the range of a double, about 1.8e308.
    write(dev / "in_accel_x_scale", "1e300");
    EXPECT_FALSE(IIOAccelerometer(root.path()).read());
}
