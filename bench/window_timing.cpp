// SPDX-License-Identifier: MIT
// How punctual the game window's 20 ms ball timer is, and how soon the window
// first paints. Runs the real window (under Xvfb, or QT_QPA_PLATFORM=offscreen)
// with a paddle that always catches the ball and no flames, for 20 s by default;
// with --record FILE the game is recorded meanwhile, to see what that costs
// (the paddle is placed by hand, so that recording does not replay):
//   window_timing [SECONDS [--record FILE]]
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <numeric>
#include <vector>

#include "allocation_counter.h"
#include "qt/main.h"
#include "replay/recording_session.h"

namespace {

class FirstPaint : public QObject {
public:
    explicit FirstPaint(const QElapsedTimer& clock) : clock_(clock) {}
    qint64 nanoseconds = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && nanoseconds < 0)
            nanoseconds = clock_.nsecsElapsed();
        return QObject::eventFilter(watched, event);
    }

private:
    const QElapsedTimer& clock_;
};

}  // namespace

int main(int argc, char* argv[])
{
    QElapsedTimer clock;
    clock.start();
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");  // as the game itself runs
    QApplication application(argc, argv);
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 20;
    if (seconds <= 0 || seconds > 3600) {
        std::fprintf(stderr, "window_timing: SECONDS must be 1 to 3600\n");
        return 2;
    }

    tamblo::window::RecordingSession session;
    const bool recording = argc > 2;
    if (recording) {
        std::string note;
        if (std::string_view(argv[2]) != "--record" || argc != 4) {
            std::fprintf(stderr, "window_timing: usage: window_timing [SECONDS [--record FILE]]\n");
            return 2;
        }
        if (const auto error = session.Open(argv[3], "", note)) {
            std::fprintf(stderr, "window_timing: %s\n", error->c_str());
            return 2;
        }
    }

    TForm1 form(nullptr, session.Tap());
    FirstPaint firstPaint(clock);
    form.installEventFilter(&firstPaint);
    form.show();

    std::vector<qint64> ticks;
    ticks.reserve(static_cast<std::size_t>(seconds) * 60);
    QElapsedTimer tickClock;
    tickClock.start();
    QObject::connect(&form, &TForm1::TimerFired, [&](int n) {
        if (n != 1)
            return;
        ticks.push_back(tickClock.nsecsElapsed());
        tamblo::Playfield& pf = form.Field();
        pf.Board.Left = pf.Ball.Left - 70;  // always under the ball
    });
    form.Field().Timer5.SetEnabled(false);  // no flames: nothing may end the game
    tamblo::FormKeyDown(form.Field(), tamblo::KeyEnter);
    QTimer::singleShot(seconds * 1000, &application, &QApplication::quit);
    const long long allocationsBefore = g_allocations.load();
    QApplication::exec();
    const long long allocations = g_allocations.load() - allocationsBefore;
    session.Finished(form.Field());

    std::vector<double> intervals;
    for (std::size_t i = 1; i < ticks.size(); ++i)
        intervals.push_back(static_cast<double>(ticks[i] - ticks[i - 1]) / 1e6);
    if (intervals.empty()) {
        std::fprintf(stderr, "window_timing: the ball timer never ticked\n");
        return 1;
    }
    std::sort(intervals.begin(), intervals.end());
    const double mean = std::accumulate(intervals.begin(), intervals.end(), 0.0) / static_cast<double>(intervals.size());
    const double p99 = intervals[std::min(intervals.size() - 1, intervals.size() * 99 / 100)];
    std::printf("first paint: %.1f ms after start\n", static_cast<double>(firstPaint.nanoseconds) / 1e6);
    std::printf("heap allocations while playing%s, Qt's own included: %.1f per ball tick\n",
                recording ? " and recording" : "",
                static_cast<double>(allocations) / static_cast<double>(ticks.size()));
    std::printf("20 ms timer: %zu intervals, mean %.3f ms, median %.3f ms, 99th percentile %.3f ms, max %.3f ms\n",
                intervals.size(), mean, intervals[intervals.size() / 2], p99, intervals.back());
    return 0;
}
