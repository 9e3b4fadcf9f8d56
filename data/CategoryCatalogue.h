#pragma once

#include "data/CategoryDataModel.h"
#include "platform/foundation/Value.h"

#include <memory>
#include <vector>

// Reads the bundle's category file "NEW_Zorbello_Categories" once at launch: keeps the whole
// decoded object in `dictAllAffirmations` and appends one record per built-in key whose value
// is an array made only of texts, in display order. Without a readable file both stay as they are.
void loadCategoryCatalogue(Dictionary& dictAllAffirmations,
                           std::vector<std::shared_ptr<CategoryDataModel>>& arrAllAffirmations);
