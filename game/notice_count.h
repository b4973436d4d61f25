// SPDX-License-Identifier: MIT
#pragma once

namespace tamblo {

// How many of a game's messages are open right now: endings waiting in
// PlatformPort::ShowNotice for the player, each nested in the one before it
// while the timers go on firing.
//
// It counts calls in progress on one live game, not a value of the game. So
// it is no part of the playfield's check value or its state words; a copy of
// a playfield starts with none open (nothing of the copy's is waiting); and
// assigning a playfield leaves the target's count as it was, since the calls
// it counts still run on the target and close over it.
class NoticeCount {
public:
    constexpr NoticeCount() = default;
    constexpr NoticeCount(const NoticeCount&) {}
    constexpr NoticeCount& operator=(const NoticeCount&) { return *this; }

    constexpr int Open() const { return open_; }

    // One message, counted open for as long as this lives, however the
    // message ends: dismissed, or an exception passing through ShowNotice
    // (a replay stopped by a bad line).
    class Opening {
    public:
        explicit Opening(NoticeCount& count) : count_(count) { ++count_.open_; }
        ~Opening() { --count_.open_; }
        Opening(const Opening&) = delete;
        Opening& operator=(const Opening&) = delete;

    private:
        NoticeCount& count_;
    };

private:
    int open_ = 0;
};

}  // namespace tamblo
