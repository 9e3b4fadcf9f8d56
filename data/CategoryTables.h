#pragma once

#include <string>
#include <vector>

// The twenty built-in category keys, in display order, exactly as the category file names them.
const std::vector<std::string>& arrCategoryKeys();
// The descriptions of those categories; entry i describes key i.
const std::vector<std::string>& arrCategoryDescriptions();
