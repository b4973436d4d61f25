// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>

#include "game/game_timer.h"
#include "game/notice_stack.h"
#include "game/sprite.h"

namespace tamblo {

// What a game shows and times, with the values the window starts with
// (before FormCreate has filled the bar and docked the ball), and the
// messages open over it; with the random numbers, a Game.
struct Playfield {
    Sprite Board{8, 362, 105, 15, true};    // the paddle
    Sprite Ball{180, 200, 7, 7, true};
    Sprite Image1{58, 62, 79, 80, true};    // the wandering skull
    Sprite Image2{80, 174, 33, 33, false};  // the flame the skull drops
    Sprite Panel2{0, 380, 201, 12, true};   // the skull's strength bar

    GameTimer Timer1{1, 20, false};     // ball flight
    GameTimer Timer2{2, 50, true};      // skull step
    GameTimer Timer3{3, 3000, true};    // skull turns at random
    GameTimer Timer4{4, 50, false};     // flame fall
    GameTimer Timer5{5, 10000, true};   // flame drop

    std::int64_t BallAngle = 0;    // heading of the current leg, degrees
    std::int64_t BallTicks = 0;    // Timer1 ticks since the leg began
    std::int32_t BallOriginX = 0;  // where the current leg began
    std::int32_t BallOriginY = 0;
    std::uint8_t TargetHeading = 0;  // 0 right, 1 left, 2 down, 3 up

    // The messages open right now, each with what remains of the handler
    // that opened it. No part of the check value or the state words, which
    // recordings keep from before a message could be held as a value.
    NoticeStack OpenNotices;

    static constexpr int TimerCount = 5;

    // Timer n, 1 to 5.
    GameTimer& TimerAt(int n);
    const GameTimer& TimerAt(int n) const;

    // Tells `observer` of every later change to any of the five timers.
    void ObserveTimers(TimerObserver* observer);
};

// Fixed numbers of the game.
inline constexpr std::int32_t FullStrength = 370;
inline constexpr std::int32_t StrengthPerHit = 10;
inline constexpr std::int64_t LaunchHeading = 330;

// The three endings.
inline constexpr const char* WinText = "Congratulations. You win!";
inline constexpr const char* BallLostText = "Game Over";
inline constexpr const char* FlameText = "Game Over!";

}  // namespace tamblo
