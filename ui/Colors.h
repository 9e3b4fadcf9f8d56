#pragma once

#include <memory>

class UIColor;

// The four colours of the application, each made on its first use and then kept for the run.
// The colour "ThemColor" of the colour catalogue; black when the catalogue has none.
const std::shared_ptr<UIColor>& themeColor();
const std::shared_ptr<UIColor>& pillButtonColor();
const std::shared_ptr<UIColor>& lightBackgroundColor();
const std::shared_ptr<UIColor>& lightTextColor();
