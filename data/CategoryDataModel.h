#pragma once

#include <string>
#include <vector>

// One built-in category: its display name, its words, the name of its image asset and its
// description. Built once at launch and shared by std::shared_ptr; never changed afterwards.
class CategoryDataModel {
public:
    // The name comes from the key and the image name from the image argument, each with every
    // "(Unlocked)" and then every "(Locked)" removed and the white space at both ends trimmed.
    CategoryDataModel(const std::string& key, std::vector<std::string> words, const std::string& image,
                      std::string description);

    const std::string categoryName;
    const std::vector<std::string> arrAffirmations;
    const std::string categoryImage;
    const std::string description;
};
