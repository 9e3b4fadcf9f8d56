#pragma once

#include <optional>
#include <string>

// One answered word of a game: the word on screen and whether it was guessed (true) or passed
// (false). Made when an answer is recorded and never changed; shared with the results screen.
class Question {
public:
    Question(std::optional<std::string> question, std::optional<bool> correct)
        : question(std::move(question))
        , correct(correct) {}

    const std::optional<std::string> question;
    const std::optional<bool> correct;
};
