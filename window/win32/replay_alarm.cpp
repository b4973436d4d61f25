// SPDX-License-Identifier: MIT
#include "replay_alarm.h"

#include <algorithm>
#include <chrono>

#include "window_messages.h"

namespace tamblo::window {

// Turns a request to be called back into one message on the window's queue, and that message into
// the alarm's call. CallBackIn first cancels what was pending, so a new request replaces the old
// one. Handle also swallows a stale posted message, without ringing.
bool ReplayAlarm::Handle(UINT message, WPARAM wParam)
{
    if (message == WM_TIMER && wParam == ReplayAlarmTimer) {
        KillTimer(window_, ReplayAlarmTimer);  // once, not every interval
        // Rings after the timer is killed: the alarm may set a new one, which a later KillTimer
        // would end.
        Ring();
        return true;
    }
    if (message == ReplayAlarmNowMessage) {
        if (wParam == generation_)
            Ring();
        return true;
    }
    return false;
}

void ReplayAlarm::Ring()
{
    if (alarm_)
        alarm_();
}

void ReplayAlarm::CallBackIn(std::int64_t ms)
{
    CancelCallBack();
    if (ms <= 0)
        PostMessageW(window_, ReplayAlarmNowMessage, generation_, 0);
    else
        SetTimer(window_, ReplayAlarmTimer, static_cast<UINT>(std::min<std::int64_t>(ms, USER_TIMER_MAXIMUM)), nullptr);
}

void ReplayAlarm::CancelCallBack()
{
    // A message posted under generation 4 no longer matches once this makes it 5.
    ++generation_;
    KillTimer(window_, ReplayAlarmTimer);
}

std::int64_t ReplayAlarm::NowMs() const
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace tamblo::window
