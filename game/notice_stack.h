// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>

namespace tamblo {

// What a game still has to do once the player closes a message: EndGame's
// own last steps (refill the bar, put the flame away), and then the rest of
// the handler that ended the game. Only three handlers end a game, each with
// its own message, so each is named here rather than kept as a closure: a
// game's state stays a value, and a message's text follows from it
// (NoticeText).
enum class NoticeRemainder : std::uint8_t {
    AfterHit,  // the winning hit in Timer1Timer: then the same tick's fall test
    AfterFall,       // the fall in Timer1Timer: the tick is over
    AfterLanding,    // a flame on the paddle in Timer4Timer: the tick is over
};

// Each open message is nested in the one before it while the timers go on
// ending games under a message left open: past this many, an ending opens no
// further message, so a game left alone for days keeps its state small. A
// player never comes near it.
inline constexpr int MaxOpenNotices = 100;

// The messages of a game that are open right now, innermost last, each with
// what remains to be done when it closes. A plain value: a copy of a
// playfield holds the same open messages and goes on the same way.
class NoticeStack {
public:
    int Open() const { return open_; }

    // Only below MaxOpenNotices.
    void Push(NoticeRemainder remainder) { remainders_[static_cast<std::size_t>(open_++)] = remainder; }

    // Message i, 0 the outermost; only below Open().
    NoticeRemainder At(int i) const { return remainders_[static_cast<std::size_t>(i)]; }

    // Only while one is open.
    NoticeRemainder Pop() { return remainders_[static_cast<std::size_t>(--open_)]; }

    friend bool operator==(const NoticeStack& a, const NoticeStack& b)
    {
        for (int i = 0; i < a.open_ && i < b.open_; ++i)
            if (a.remainders_[static_cast<std::size_t>(i)] != b.remainders_[static_cast<std::size_t>(i)])
                return false;
        return a.open_ == b.open_;
    }

private:
    std::array<NoticeRemainder, MaxOpenNotices> remainders_{};
    int open_ = 0;
};

}  // namespace tamblo
