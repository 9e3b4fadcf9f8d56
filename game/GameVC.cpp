/*
 * Runs one game as a chain of taps, timers and delayed main-queue calls: prompt, countdown, round,
 * time up, results. During the round a one-second clock and the accelerometer work side by side,
 * and both lead to handleGameState, which colours the screen and then either closes the game or
 * has the answer recorded a second later. Recording brings up the next word. Delayed steps hold
 * the screen by a strong pointer, so they can still run after it has closed.
 */
#include "game/GameVC.h"

#include "app/AppDelegate.h"
#include "data/CategoryDataModel.h"
#include "data/FirebaseService.h"
#include "game/ClockText.h"
#include "game/GameOverVC.h"
#include "game/SoundManager.h"
#include "game/TiltRule.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/OperationQueue.h"
#include "platform/foundation/Timer.h"
#include "platform/services/CMMotionManager.h"
#include "platform/services/UIImpactFeedbackGenerator.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITapGestureRecognizer.h"
#include "platform/uikit/UIWindow.h"
#include "ui/Colors.h"
#include "ui/DeviceGlobals.h"
#include "ui/Globals.h"
#include "ui/ScreenHelpers.h"

#include <cstdio>

// The tap recognizer and the timers name their methods by these strings, so renaming one means
// changing it here and where it is scheduled.
ZB_REGISTER_CLASS(GameVC, ParentViewController) {
    c.outlet("lblTapToContinue", &GameVC::lblTapToContinue);
    c.outlet("viewTimer", &GameVC::viewTimer);
    c.outlet("lblTime", &GameVC::lblTime);
    c.outlet("lblMainTitle", &GameVC::lblMainTitle);
    c.outlet("viewWhiteBox", &GameVC::viewWhiteBox);
    c.method("tapFunctionWithSender:", &GameVC::tapFunction);
    c.method("btnStartGameWithSender:", &GameVC::btnStartGame);
    c.method("btnBackWithSender:", &GameVC::btnBack);
    c.method("cancelTimerButtonTappedWithSender:", &GameVC::cancelTimerButtonTapped);
    c.method("getReady", &GameVC::getReady);
    c.method("gameStarted", &GameVC::gameStarted);
}

namespace {

void softTap() {
    UIImpactFeedbackGenerator(UIImpactFeedbackStyle::soft).impactOccurred();
}

void logEvent(const std::string& name) {
    FirebaseService::shared()->logEvent(name, {});
}

void playSound(const char* name) {
    SoundManager::shared().playSound(name);
}

} // namespace

GameVC::GameVC()
    : timer(std::make_shared<Timer>())
    , gameTimer(std::make_shared<Timer>()) {}

GameVC::GameVC(std::optional<std::string> nibName, const Bundle* bundle)
    : ParentViewController(std::move(nibName), bundle)
    , timer(std::make_shared<Timer>())
    , gameTimer(std::make_shared<Timer>()) {}

void GameVC::leftBarButtonAction(const ObjectPtr&) {
    dismiss(true);
}

void GameVC::viewDidLoad() {
    ParentViewController::viewDidLoad();
    setupGame();
}

void GameVC::viewWillAppear(bool animated) {
    ParentViewController::viewWillAppear(animated);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(true);
}

void GameVC::viewWillDisappear(bool animated) {
    ParentViewController::viewWillDisappear(animated);
    // Repeating timers go on firing until they are invalidated, so leaving in mid-game has to stop
    // both here; otherwise the clock would reach 0 and run the time-up steps for a closed screen.
    timer->invalidate();
    gameTimer->invalidate();
    motionManager.reset();
    lockOrientation(UIInterfaceOrientationMask::portrait,
                    static_cast<std::int64_t>(UIDeviceOrientation::portrait));
}

// Set-up and prompt.

void GameVC::setupGame() {
    auto me = self();
    // The interface turns once loading has finished.
    mainQueue().async([me] {
        me->lockOrientation(UIInterfaceOrientationMask::landscape,
                            static_cast<std::int64_t>(UIDeviceOrientation::landscapeRight));
    });
    mainQueue().asyncAfter(DispatchTime::now() + 0.5, [me] { me->showPlaceOnForehead(); });
    // Reads isCustomWord and categoryObj, so both must be set before the view loads. The deck is
    // ready before the prompt appears and a tap can start the countdown.
    arrWords = buildDeck(isCustomWord, categoryObj);
    auto tap = std::make_shared<UITapGestureRecognizer>(me, "tapFunctionWithSender:");
    if (auto label = lblTapToContinue.lock()) {
        label->setUserInteractionEnabled(true);
        label->addGestureRecognizer(tap);
    }
    mainQueue().async([me] {
        me->lockOrientation(UIInterfaceOrientationMask::landscape,
                            static_cast<std::int64_t>(UIDeviceOrientation::landscapeRight));
    });
}

void GameVC::showPlaceOnForehead() {
    if (auto title = lblMainTitle.lock())
        title->setText("PLACE ON FOREHEAD");
    if (auto box = viewWhiteBox.lock())
        box->setHidden(false);
    if (auto label = lblTapToContinue.lock())
        label->setHidden(false);
}

void GameVC::tapFunction(const ObjectPtr&) {
    platform::consoleLine("tap working");
    startCountdown();
}

void GameVC::btnStartGame(const ObjectPtr& sender) {
    logEvent("started_game");
    if (auto button = std::dynamic_pointer_cast<UIView>(sender))
        button->setHidden(true);
    startCountdown();
}

// Countdown.

void GameVC::startCountdown() {
    auto label = lblTapToContinue.lock();
    // The visible prompt is the permission to start: it is hidden below, so a second tap, or the
    // start button after a tap, returns here instead of starting another timer.
    if (!label || label->isHidden())
        return;
    label->setHidden(true);
    if (auto view = viewTimer.lock())
        view->setHidden(false);
    if (auto time = lblTime.lock())
        time->setText("5");
    if (auto title = lblMainTitle.lock())
        title->setText("GET READY!");
    timer->invalidate();
    timer = Timer::scheduledTimer(1.0, self(), "getReady", {}, true);
}

// Fires once a second and counts before showing: 4, 3 and 2 beep, 1 plays the start sound, and 0
// is silent and starts the round, five seconds after the tap.
void GameVC::getReady() {
    platform::consoleLine("getReady");
    --counter;
    if (auto time = lblTime.lock())
        time->setText(std::to_string(counter));
    softTap();
    if (counter == 1)
        playSound(SoundNames::startGameSound);
    else if (counter != 0)
        playSound(SoundNames::beepTimer);
    if (counter > 0)
        return;
    timer->invalidate();
    platform::consoleLine("GAME STARTED");
    startRound();
}

void GameVC::cancelTimerButtonTapped(const ObjectPtr&) {
    timer->invalidate();
}

// The game clock.

void GameVC::startRound() {
    if (auto time = lblTime.lock())
        time->setText(clockText(gameCounter));
    selectedQuestion = pickNextWord();
    if (auto title = lblMainTitle.lock())
        title->setText(selectedQuestion);
    gameTimer = Timer::scheduledTimer(1.0, self(), "gameStarted", {}, true);
}

void GameVC::gameStarted() {
    startMotionUpdates();
    --gameCounter;
    playTimerBeeps();
    if (gameCounter <= 7)
        softTap();
    if (auto time = lblTime.lock())
        time->setText(clockText(gameCounter));
    platform::consoleLine("gameStarted");
    if (gameCounter > 0)
        return;
    playSound(SoundNames::gameOverSound);
    // Blocks further answers. The time-up branch of handleGameState comes before the check of this
    // flag, so the call below still gets through.
    stopMotionSensorOnGameOver = true;
    handleGameState(GameStates::timesUp);
}

// Beeps grow denser as time runs out: on even seconds only down to 31, once a second from 30 to
// 11, twice from 10 to 6, three times from 5 to 2. So 40 beeps once, 39 not at all, and 4 at 0,
// 0.2 and 0.4 seconds. At 1 and 0 it plays nothing, which leaves the game-over sound alone.
void GameVC::playTimerBeeps() {
    const std::int64_t left = gameCounter;
    // The repeats hold nothing: they sound even if the screen has gone meanwhile.
    auto beepIn = [](double seconds, std::function<void()> then) {
        mainQueue().asyncAfter(DispatchTime::now() + seconds, [then] {
            playSound(SoundNames::beepTimer);
            if (then)
                then();
        });
    };
    if (left >= 31) {
        if (left % 2 == 0)
            playSound(SoundNames::beepTimer);
    } else if (left >= 11) {
        playSound(SoundNames::beepTimer);
    } else if (left >= 6) {
        playSound(SoundNames::beepTimer);
        beepIn(0.2, {});
    } else if (left >= 2) {
        playSound(SoundNames::beepTimer);
        beepIn(0.2, [beepIn] { beepIn(0.2, {}); });
    }
}

void GameVC::handleGameState(GameStates state) {
    auto view = this->view();
    auto title = lblMainTitle.lock();
    if (state == GameStates::timesUp) {
        view->setBackgroundColor(UIColor::systemRed());
        if (title) {
            title->setTextColor(UIColor::systemRed());
            title->setText("TIME\xE2\x80\x99S UP!");
        }
        if (auto clock = viewTimer.lock())
            clock->setHidden(true);
        gameTimer->invalidate();
        motionManager.reset();
        logEvent("times_up");
        auto me = self();
        mainQueue().asyncAfter(DispatchTime::now() + 3.0, [me] { me->dismissToRoot(); });
        return;
    }
    // One answer locks out others for two seconds. It is recorded after one second, so
    // selectedQuestion is still the word that was answered, and the next word is on screen for
    // about a second before it can be answered.
    if (stopMotionSensorOnGameOver)
        return;
    stopMotionSensorOnGameOver = true;
    auto me = self();
    mainQueue().asyncAfter(DispatchTime::now() + 2.0, [me] { me->stopMotionSensorOnGameOver = false; });
    const bool correct = state == GameStates::correct;
    logEvent(correct ? "correct_answer" : "pass_answer");
    auto colour = correct ? UIColor::systemGreen() : UIColor::systemOrange();
    view->setBackgroundColor(colour);
    if (title) {
        title->setTextColor(colour);
        title->setText(correct ? "CORRECT!" : "PASS");
    }
    playSound(correct ? SoundNames::correctSound : SoundNames::wrongOrNextSound);
    mainQueue().asyncAfter(DispatchTime::now() + 1.0, [me, correct] { me->recordAnswer(correct); });
}

// Hand-over to the results.

void GameVC::dismissToRoot() {
    // If the player has already left, the view is in no window and the chain ends here without
    // results.
    auto view = viewIfLoaded();
    auto window = view ? view->window() : nullptr;
    auto root = window ? window->rootViewController() : nullptr;
    if (!root)
        return;
    auto me = self();
    // Dismissing from the root closes this screen too; the captured pointer keeps it, and the
    // answers in it, alive until the results have been filled.
    root->dismiss(false, [me] { me->scheduleGameOver(); });
}

void GameVC::scheduleGameOver() {
    auto me = self();
    mainQueue().asyncAfter(DispatchTime::now() + 1.0, [me] { me->presentGameOver(); });
}

void GameVC::presentGameOver() {
    auto results = instantiateFromNib<GameOverVC>();
    results->categoryObj = categoryObj;
    // For category words arrQuestions may have been emptied when the deck ran out, so the full
    // list is passed; for custom words it is never emptied.
    results->arrQuestions = isCustomWord ? arrQuestions : arrAllQuestions;
    results->currentTimeSeconds = gameDuration;
    results->gamePlayCount = gamePlayCount;
    results->isCustomWord = isCustomWord;
    auto navigation = std::make_shared<UINavigationController>(results);
    auto window = application()->keyWindow();
    if (auto top = topViewController(window ? window->rootViewController() : nullptr))
        top->present(navigation, true);
}

void GameVC::btnBack(const ObjectPtr&) {
    motionManager.reset();
    dismiss(true);
}

void GameVC::lockOrientation(UIInterfaceOrientationMask orientation, std::int64_t andRotateTo) {
    if (auto delegate = appDelegate())
        delegate->myOrientation = orientation;
    UIDevice::current()->setValue(Value(andRotateTo), "orientation");
    UIView::setAnimationsEnabled(true);
}

// Tilts.

void GameVC::startMotionUpdates() {
    // Each tick of the game clock puts a new manager in place of the last. The detector's state
    // lives in tempPauseGame, outside the manager, so a tilt held across a tick still counts once.
    motionManager = std::make_shared<CMMotionManager>();
    motionManager->setAccelerometerUpdateInterval(0.01);
    auto me = self();
    // The handler holds the screen strongly and the screen holds the manager, so motionManager has
    // to be reset on the way out for both to be released.
    motionManager->startAccelerometerUpdates(
        OperationQueue::current(),
        [me](const std::shared_ptr<CMAccelerometerData>& data, const std::optional<NSError>& error) {
            me->handleAccelerometerData(data, error);
        });
}

void GameVC::handleAccelerometerData(const std::shared_ptr<CMAccelerometerData>& data,
                                     const std::optional<NSError>& error) {
    if (error) {
        platform::consoleLine(error->localizedDescription);
        return;
    }
    if (!data)
        return;
    detectTilt(data->acceleration.x, data->acceleration.y, data->acceleration.z);
}

void GameVC::detectTilt(double, double, double z) {
    char reading[32];
    std::snprintf(reading, sizeof reading, "%g", z);
    platform::consoleLine(reading);
    switch (tiltBand(z)) {
    case TiltBand::correct:
        platform::consoleLine("landscapeLeft");
        break;
    case TiltBand::pass:
        platform::consoleLine("landscapeRight");
        break;
    case TiltBand::rearm:
        platform::consoleLine("RUN GAME AGAIN.................");
        break;
    case TiltBand::dead:
        break;
    }
    // At about a hundred readings a second, a held tilt must answer only once. Armed, z = 0.7
    // gives correct and disarms; more readings of 0.7 give nothing; 0.1 arms again; -0.3 changes
    // nothing.
    TiltStep step = tiltStep(tempPauseGame, z);
    tempPauseGame = step.tempPauseGame;
    if (step.event)
        handleGameState(*step.event);
}

void GameVC::recordAnswer(bool correct) {
    // The answer was given a second ago. If the clock has reached 0 since, it is dropped, and the
    // time-up message is not replaced by another word.
    if (gameCounter < 1)
        return;
    // Stored before the next word is picked, so that pickNextWord counts this one as used.
    arrQuestions.push_back(std::make_shared<Question>(selectedQuestion, correct));
    arrAllQuestions.push_back(std::make_shared<Question>(selectedQuestion, correct));
    showNextWord();
}

void GameVC::showNextWord() {
    view()->setBackgroundColor(themeColor());
    auto title = lblMainTitle.lock();
    if (title)
        title->setTextColor(themeColor());
    selectedQuestion = pickNextWord();
    if (title)
        title->setText(selectedQuestion);
}

std::string GameVC::pickNextWord() {
    // The leading :: reaches the free function, which this member would otherwise hide. It may
    // empty arrQuestions when the deck is used up.
    return ::pickNextWord(arrWords, arrQuestions, isCustomWord, randomIndex_);
}
