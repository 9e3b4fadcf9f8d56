/*
 * Holds the state of one game and the steps that change it. The caller fills in the words, the
 * length and the play count before the screen is shown; after that the steps follow one another
 * through timers, taps and queued closures. The two counters mark how far the game has come, while
 * the two flags keep a single tilt from answering twice.
 */
#pragma once

#include "game/GameStates.h"
#include "game/Question.h"
#include "game/WordPicker.h"
#include "platform/uikit/UIDevice.h"
#include "ui/ParentViewController.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CMAccelerometerData;
class CMMotionManager;
class CategoryDataModel;
class Timer;
class UILabel;
class UIView;
struct NSError;

// The screen one game is played on, in landscape: the prompt, the five-second countdown, then
// a word at a time while the clock runs down; tilts answer the words; at 0 the screen turns
// red, every screen closes down to the root and the results follow.
class GameVC : public ParentViewController {
    ZB_OBJECT(GameVC)
public:
    using ParentViewController::ParentViewController;

    std::weak_ptr<UILabel> lblTapToContinue;
    std::weak_ptr<UIView> viewTimer;
    std::weak_ptr<UILabel> lblTime;
    std::weak_ptr<UILabel> lblMainTitle;
    std::weak_ptr<UIView> viewWhiteBox;
    // Both timers exist from construction, idle, so they can be invalidated before either was
    // scheduled.
    std::shared_ptr<Timer> timer;
    std::shared_ptr<Timer> gameTimer;
    std::int64_t counter = 5;
    std::int64_t gameCounter = 180;
    std::shared_ptr<CMMotionManager> motionManager;
    std::vector<std::string> arrWords;
    // True from a tilt until the phone is held upright again; tilt readings in between give no
    // answer.
    bool tempPauseGame = false;
    // Set for two seconds after an answer, and again when the time is up; it drops answers but not
    // the end of the game.
    bool stopMotionSensorOnGameOver = false;
    std::shared_ptr<CategoryDataModel> categoryObj;
    std::string selectedQuestion;
    // Keeps the chosen length, as gameCounter runs down to 0.
    std::int64_t gameDuration = 0;
    // Also serves as the list of used words, so it is emptied when a category runs out;
    // arrAllQuestions keeps every recorded answer.
    std::vector<std::shared_ptr<Question>> arrQuestions;
    std::vector<std::shared_ptr<Question>> arrAllQuestions;
    std::int64_t gamePlayCount = 0;
    bool isCustomWord = false;

    GameVC();
    GameVC(std::optional<std::string> nibName, const Bundle* bundle);

    void leftBarButtonAction(const ObjectPtr& sender) override;
    void rightBarButtonAction(const ObjectPtr& sender) override {}
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The game clock and the countdown.
    void setupGame();
    void showPlaceOnForehead();
    void tapFunction(const ObjectPtr& sender);
    void btnStartGame(const ObjectPtr& sender);
    void startCountdown();
    void getReady();
    void cancelTimerButtonTapped(const ObjectPtr& sender);
    void startRound();
    void gameStarted();
    void playTimerBeeps();
    void handleGameState(GameStates state);
    void dismissToRoot();
    void scheduleGameOver();
    void presentGameOver();
    void btnBack(const ObjectPtr& sender);
    void lockOrientation(UIInterfaceOrientationMask orientation, std::int64_t andRotateTo);

    // Tilts.
    void startMotionUpdates();
    void handleAccelerometerData(const std::shared_ptr<CMAccelerometerData>& data,
                                 const std::optional<NSError>& error);
    void detectTilt(double x, double y, double z);
    void recordAnswer(bool correct);
    void showNextWord();

    // The deck.
    std::string pickNextWord();

private:
    // A strong pointer, so a queued step keeps the screen alive until it has run.
    std::shared_ptr<GameVC> self() { return sharedAs<GameVC>(); }
    RandomIndex randomIndex_ = systemRandomIndex();
};
