#pragma once

#include "platform/uikit/UIViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace testsupport {

using EventLog = std::shared_ptr<std::vector<std::string>>;
inline EventLog makeLog() {
    return std::make_shared<std::vector<std::string>>();
}

} // namespace testsupport

// A screen (registered by name, hence outside the namespace) that writes its life-cycle calls to a shared log
// as "<name>.<call>" (didLoad, willAppear, didAppear, willDisappear, didDisappear, traits, deinit).
class RecordingViewController : public UIViewController {
    ZB_OBJECT(RecordingViewController)
public:
    RecordingViewController() = default;
    RecordingViewController(std::string name, testsupport::EventLog log)
        : name_(std::move(name))
        , log_(std::move(log)) {}
    ~RecordingViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void traitCollectionDidChange(const std::shared_ptr<UITraitCollection>& previous) override;

private:
    void note(const std::string& call);
    std::string name_;
    testsupport::EventLog log_;
};
