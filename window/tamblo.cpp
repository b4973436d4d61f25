// SPDX-License-Identifier: MIT
// Start-up: the application, titled; the game window, created from its
// definition; the event loop until the player closes the window.
#include <QApplication>
#include <QScreen>

#include "main.h"
#include "window_definition.h"

int main(int argc, char* argv[])
{
    // On X11 the game flushes a few small rectangles fifty times a second.
    // Shared-memory images cost a round trip to the X server on every flush;
    // plain image requests do not, and for rectangles this small they copy
    // next to nothing. That halves the game's CPU use.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");

    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(tamblo::window::ApplicationTitle));
    QApplication::setApplicationVersion(QString::fromUtf8(tamblo::window::Version));
    QApplication::setOrganizationName(QString::fromUtf8(tamblo::window::Organisation));
    QApplication::setWindowIcon(tamblo::window::Pictures::ApplicationIcon());

    TForm1 form;
    if (const QScreen* screen = form.screen()) {
        QRect frame = form.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        form.move(frame.topLeft());
    }
    form.show();
    return QApplication::exec();
}
