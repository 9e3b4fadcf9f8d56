/*
 * Posts notifications through a fresh centre for each case and records who receives them.
 * Observers register an object together with a selector string, and the centre finds the method
 * through the class registration below. Listeners write to one shared journal, which shows the
 * delivery order across all of them. The cases cover matching by name and sender, removal, weak
 * ownership and changes made while a delivery is under way.
 */
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/Geometry.h"
#include "tests/support/ConsoleCapture.h"

#include <gtest/gtest.h>

namespace {

// Records what it receives; `onReceive` lets a case act from inside a delivery.
class Listener : public NSObject {
    ZB_OBJECT(Listener)
public:
    std::string tag;
    // Borrowed, not owned: the journal must outlive every delivery to this listener.
    std::vector<std::string>* journal = nullptr;
    std::vector<std::shared_ptr<Notification>> received;
    std::function<void(Listener&)> onReceive;
    // When set, the centre must still exist at the time the listener is destroyed.
    NotificationCenter* removeOnDestruction = nullptr;

    // Weak pointers to this object have already expired when the destructor runs, so the centre
    // has to find the registrations by address.
    ~Listener() override {
        if (removeOnDestruction)
            removeOnDestruction->removeObserver(this);
    }
    void handle(const std::shared_ptr<Notification>& n) {
        received.push_back(n);
        if (journal)
            journal->push_back(tag + ":" + n->name());
        // Called last, so the delivery is already recorded when the callback starts changing
        // registrations.
        if (onReceive)
            onReceive(*this);
    }
};

std::shared_ptr<Listener> makeListener(const std::string& tag, std::vector<std::string>* journal) {
    auto l = std::make_shared<Listener>();
    l->tag = tag;
    l->journal = journal;
    return l;
}

} // namespace

ZB_REGISTER_CLASS(Listener, NSObject) {
    // Ties the selector text to the member function. The string must match the one given to
    // addObserver exactly, or the listener is skipped.
    c.method("handle:", &Listener::handle);
}

class NotificationCenterTest : public ::testing::Test {
protected:
    NotificationCenter center;
    std::vector<std::string> journal;
};

TEST_F(NotificationCenterTest, EachRegistrationDeliversInRegistrationOrderRepeatsIncluded) {
    auto a = makeListener("a", &journal);
    auto b = makeListener("b", &journal);
    center.addObserver(a, "handle:", "ping");
    center.addObserver(b, "handle:", "ping");
    // The same observer, selector and name again: it counts as a second registration and brings a
    // second delivery, after b's.
    center.addObserver(a, "handle:", "ping");
    center.addObserver(b, "handle:", "pong");

    center.post("ping");

    EXPECT_EQ(journal, (std::vector<std::string>{"a:ping", "b:ping", "a:ping"}));
    EXPECT_EQ(center.registrationCount(a.get()), 2u);
}

TEST_F(NotificationCenterTest, TheNotificationCarriesItsSenderAndUserInfoOfAnyType) {
    auto listener = makeListener("l", &journal);
    auto sender = std::make_shared<NSObject>();
    center.addObserver(listener, "handle:", "UIKeyboardWillShowNotification");

    CGRect frame{{0, 500}, {390, 344}};
    center.post("UIKeyboardWillShowNotification", sender, {{"UIKeyboardFrameEndUserInfoKey", frame}});

    ASSERT_EQ(listener->received.size(), 1u);
    const auto& n = *listener->received[0];
    EXPECT_EQ(n.name(), "UIKeyboardWillShowNotification");
    EXPECT_EQ(n.object(), sender);
    // any_cast needs the exact stored type and throws on any other, so this also proves that the
    // rectangle travelled unconverted.
    auto carried = std::any_cast<CGRect>(n.userInfo().at("UIKeyboardFrameEndUserInfoKey"));
    EXPECT_EQ(carried.size.height, 344);
}

TEST_F(NotificationCenterTest, SenderFilterAndEmptyNameMatchAsRegistered) {
    auto sender = std::make_shared<NSObject>();
    auto other = std::make_shared<NSObject>();
    auto fromSender = makeListener("sender", &journal);
    auto anyName = makeListener("any", &journal);
    center.addObserver(fromSender, "handle:", "ping", sender);
    // An empty name matches every notification, and without a sender this registration accepts any
    // of them.
    center.addObserver(anyName, "handle:", "");

    center.post("ping", other);
    center.post("ping", sender);
    center.post("pong");

    // The first ping comes from the other sender and reaches only "any". The second matches both,
    // in registration order, and pong matches only the empty name.
    EXPECT_EQ(journal, (std::vector<std::string>{"any:ping", "sender:ping", "any:ping", "any:pong"}));
}

TEST_F(NotificationCenterTest, RemovingByNameAndSenderLeavesTheOtherRegistrations) {
    auto sender = std::make_shared<NSObject>();
    auto l = makeListener("l", &journal);
    center.addObserver(l, "handle:", "ping");
    center.addObserver(l, "handle:", "ping");
    center.addObserver(l, "handle:", "ping", sender);
    center.addObserver(l, "handle:", "pong");

    // Giving a sender removes just the registration made for that sender; the two made without one
    // also match this sender's posts and stay.
    center.removeObserver(l, "ping", sender);
    center.post("ping", sender);
    EXPECT_EQ(journal.size(), 2u) << "the two registrations for any sender remain";

    center.removeObserver(l, "ping");
    center.post("ping");
    center.post("pong");
    // The two pings date from the first post. After the removal the second ping reached nobody, so
    // only pong was added.
    EXPECT_EQ(journal, (std::vector<std::string>{"l:ping", "l:ping", "l:pong"}));

    center.removeObserver(l);
    center.post("pong");
    EXPECT_EQ(journal.size(), 3u);
    EXPECT_EQ(center.registrationCount(l.get()), 0u);
}

TEST_F(NotificationCenterTest, ObserversAreHeldWeaklyAndMayRemoveThemselvesWhenDestroyed) {
    auto gone = makeListener("gone", &journal);
    auto selfRemoving = makeListener("self", &journal);
    selfRemoving->removeOnDestruction = &center;
    std::weak_ptr<Listener> watch = gone;
    center.addObserver(gone, "handle:", "ping");
    center.addObserver(selfRemoving, "handle:", "ping");
    // Kept only as a value to look up; it must not be dereferenced once the listener is gone.
    const NSObject* selfRemovingAddress = selfRemoving.get();

    gone.reset();
    selfRemoving.reset();
    EXPECT_TRUE(watch.expired()) << "the centre must not keep an observer alive";
    EXPECT_EQ(center.registrationCount(selfRemovingAddress), 0u);

    center.post("ping");
    EXPECT_TRUE(journal.empty());
}

TEST_F(NotificationCenterTest, ChangesDuringADeliveryAreSafe) {
    auto first = makeListener("first", &journal);
    auto second = makeListener("second", &journal);
    auto third = makeListener("third", &journal);
    auto late = makeListener("late", &journal);
    // The first observer removes itself and the second, drops the third's last owner, and
    // adds a new observer, all from inside the delivery.
    first->onReceive = [&](Listener& self) {
        center.removeObserver(&self);
        center.removeObserver(second);
        third.reset();
        center.addObserver(late, "handle:", "ping");
    };
    center.addObserver(first, "handle:", "ping");
    center.addObserver(second, "handle:", "ping");
    center.addObserver(third, "handle:", "ping");

    center.post("ping");
    // Removed and destroyed observers are skipped within the same delivery, and one added during
    // it has to wait for the next post.
    EXPECT_EQ(journal, (std::vector<std::string>{"first:ping"}));

    center.post("ping");
    // Only late is still registered and alive, so the second post adds a single entry.
    EXPECT_EQ(journal, (std::vector<std::string>{"first:ping", "late:ping"}));
}

TEST_F(NotificationCenterTest, AnObserverWithoutTheSelectorIsNamedOnceAndSkipped) {
    testsupport::ConsoleCapture console;
    // A plain NSObject has no "handle:" method, so it can be registered but not called.
    auto plain = std::make_shared<NSObject>();
    auto l = makeListener("l", &journal);
    center.addObserver(plain, "handle:", "ping");
    center.addObserver(l, "handle:", "ping");
    center.post("ping");
    center.post("ping");
    EXPECT_EQ(journal, (std::vector<std::string>{"l:ping", "l:ping"}));
    // Two posts meet the same missing method, but only the first one prints a line, and the other
    // observer gets both.
    ASSERT_EQ(console.lines.size(), 1u);
    EXPECT_NE(console.lines[0].find("handle:"), std::string::npos);
}
