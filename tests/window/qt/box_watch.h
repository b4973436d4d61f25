// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>

namespace tamblo::testing {

// The box that takes input now: the newest one open.
inline QMessageBox* ActiveBox()
{
    return qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
}

// A key pressed on a box, where its keyboard goes.
inline void PressOn(QWidget* box, Qt::Key key)
{
    QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, key);
}

// Calls `seen` with the box that takes input, every 10 ms while the timer
// it returns lives.
inline QTimer* WatchBoxes(std::function<void(QMessageBox*)> seen)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [seen] {
        if (QMessageBox* box = ActiveBox())
            seen(box);
    });
    poll->start(10);
    return poll;
}

// Runs `inside` once a box other than `already` takes input, then presses
// `key` on it, unless `inside` closed it meanwhile. Boxes open without
// stopping the test's own loop, so it polls from a timer.
inline void WhenBoxOpens(std::function<void(QMessageBox*)> inside, Qt::Key key = Qt::Key_Return,
                         QWidget* already = nullptr)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, inside, key, already] {
        QMessageBox* box = ActiveBox();
        if (!box || box == already)
            return;
        poll->stop();
        poll->deleteLater();
        const QPointer<QMessageBox> open(box);
        inside(box);
        if (open && open->isVisible())
            PressOn(open, key);
    });
    poll->start(5);
}

}  // namespace tamblo::testing
