// SPDX-License-Identifier: MIT
#include "game/playfield.h"

namespace tamblo {

// Turns timer numbers into the playfield's timer fields, so that ObserveTimers can loop over them;
// the non-const lookup reuses the const one, and casting const away is legal because this object
// is not const.
GameTimer& Playfield::TimerAt(int n)
{
    return const_cast<GameTimer&>(static_cast<const Playfield&>(*this).TimerAt(n));
}

const GameTimer& Playfield::TimerAt(int n) const
{
    switch (n) {
    case 1: return Timer1;
    case 2: return Timer2;
    case 3: return Timer3;
    case 4: return Timer4;
    // Any number outside 1 to 4 gives Timer5.
    default: return Timer5;
    }
}

void Playfield::ObserveTimers(TimerObserver* observer)
{
    for (int n = 1; n <= TimerCount; ++n)
        TimerAt(n).SetObserver(observer);
}

}  // namespace tamblo
