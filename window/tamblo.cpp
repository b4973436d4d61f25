// Start-up: the application, titled; the game window, created from its
// definition; the event loop until the player closes the window.
#include <QApplication>
#include <QScreen>

#include "main.h"
#include "window_definition.h"

int main(int argc, char* argv[])
{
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
