/*
 * Writes each lifecycle call to a log as the controller's name, a dot and the event, so a
 * controller named "A" adds "A.didLoad". Overrides call the base class first, so anything logged
 * during that call comes before their own entry.
 */
#include "tests/support/RecordingViewController.h"

ZB_REGISTER_CLASS(RecordingViewController, UIViewController) {}

RecordingViewController::~RecordingViewController() {
    note("deinit");
}

void RecordingViewController::note(const std::string& call) {
    // Without a log the controller works as usual and records nothing.
    if (log_)
        log_->push_back(name_ + "." + call);
}

void RecordingViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    note("didLoad");
}

void RecordingViewController::viewWillAppear(bool animated) {
    UIViewController::viewWillAppear(animated);
    note("willAppear");
}

void RecordingViewController::viewDidAppear(bool animated) {
    UIViewController::viewDidAppear(animated);
    note("didAppear");
}

void RecordingViewController::viewWillDisappear(bool animated) {
    UIViewController::viewWillDisappear(animated);
    note("willDisappear");
}

void RecordingViewController::viewDidDisappear(bool animated) {
    UIViewController::viewDidDisappear(animated);
    note("didDisappear");
}

void RecordingViewController::traitCollectionDidChange(const std::shared_ptr<UITraitCollection>& previous) {
    UIViewController::traitCollectionDidChange(previous);
    // Logs the style now in force, not the previous one; any style other than dark counts as
    // light.
    note(traitCollection()->userInterfaceStyle() == UIUserInterfaceStyle::dark ? "traits:dark"
                                                                               : "traits:light");
}
