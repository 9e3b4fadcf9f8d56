#pragma once

// The answer events of a game.
enum class GameStates { correct, pass, timesUp };
