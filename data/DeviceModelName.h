#pragma once

#include <string>

// The device's marketing name ("iPhone 12 Pro"), for the bug-report mail; computed on the
// first call from the system's machine identifier and kept for the run.
const std::string& modelName();

// The marketing name of a hardware identifier ("iPhone13,3" gives "iPhone 12 Pro"); an
// identifier the table does not know comes back unchanged.
std::string mapToDevice(const std::string& identifier);
