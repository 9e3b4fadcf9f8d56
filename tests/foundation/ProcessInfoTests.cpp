/*
 * Compares the process information with what the system itself reports: environment variables set
 * here with setenv must show up unchanged, and the platform's uname must fill its record like the
 * real call unless a machine override is in force.
 */
#include "platform/foundation/ProcessInfo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <sys/utsname.h>

TEST(ProcessInfo, EnvironmentHoldsTheProcessVariables) {
    ::setenv("SIMULATOR_MODEL_IDENTIFIER", "iPad13,1", 1);
    ::setenv("ZB_EMPTY_VARIABLE", "", 1);
    ::setenv("ZB_WITH_EQUALS", "a=b", 1);
    auto environment = ProcessInfo().environment();
    EXPECT_EQ(environment.at("SIMULATOR_MODEL_IDENTIFIER"), "iPad13,1");
    EXPECT_EQ(environment.at("ZB_EMPTY_VARIABLE"), "");
    EXPECT_EQ(environment.at("ZB_WITH_EQUALS"), "a=b");
    ::unsetenv("SIMULATOR_MODEL_IDENTIFIER");
    // Asks a new ProcessInfo, because the map taken above is a copy made before the variable was
    // unset.
    EXPECT_EQ(ProcessInfo().environment().count("SIMULATOR_MODEL_IDENTIFIER"), 0u);
    ::unsetenv("ZB_EMPTY_VARIABLE");
    ::unsetenv("ZB_WITH_EQUALS");
}

TEST(ProcessInfo, UnameFillsTheMachineFieldLikeTheSystemCall) {
    struct ::utsname system {};
    ASSERT_EQ(::uname(&system), 0);

    platform::utsname record;
    std::memset(&record, 0, sizeof record);
    ASSERT_EQ(platform::uname(&record), 0);
    EXPECT_STREQ(record.machine, system.machine);
    EXPECT_STREQ(record.sysname, system.sysname);
    // Behind the terminator the zeroed field stays zero.
    std::size_t length = std::strlen(record.machine);
    for (std::size_t i = length; i < sizeof record.machine; ++i)
        ASSERT_EQ(record.machine[i], 0) << i;
}

TEST(ProcessInfo, TheMachineCanBeOverriddenForTests) {
    platform::setMachineOverride("iPhone13,2");
    platform::utsname record{};
    platform::uname(&record);
    EXPECT_STREQ(record.machine, "iPhone13,2");

    // 400 characters do not fit the field, so 255 are kept and the last byte holds the terminator.
    platform::setMachineOverride(std::string(400, 'x'));
    platform::uname(&record);
    EXPECT_EQ(std::strlen(record.machine), 255u) << "always NUL-terminated within its 256 bytes";

    // The override outlives a single call, so it is cleared here before the system's own name is
    // expected again.
    platform::setMachineOverride(std::nullopt);
    struct ::utsname system {};
    ::uname(&system);
    platform::uname(&record);
    EXPECT_STREQ(record.machine, system.machine);
}
