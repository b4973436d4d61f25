// SPDX-License-Identifier: MIT
// Start-up: the application, titled; the game window, created from its
// definition; the event loop until the player closes the window.
#include <QApplication>
#include <QCommandLineParser>
#include <QScreen>
#include <cstdio>

#include "main.h"
#include "recording_session.h"
#include "window_definition.h"

namespace {

constexpr int BadInput = 2;

int Fail(const std::string& message)
{
    std::fprintf(stderr, "tamblo: %s\n", message.c_str());
    return BadInput;
}

}  // namespace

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

    QCommandLineParser parser;
    tamblo::window::RecordingSession::AddOptions(parser);
    if (!parser.parse(QApplication::arguments()))
        return Fail(parser.errorText().toStdString());
    if (!parser.positionalArguments().isEmpty())
        return Fail("unexpected argument '" + parser.positionalArguments().first().toStdString() + "'");
    tamblo::window::RecordingSession session;
    std::string note;
    if (const auto error = session.Open(parser, note))
        return Fail(*error);
    if (!note.empty())
        std::fprintf(stderr, "tamblo: %s\n", note.c_str());

    TForm1 form(nullptr, session.Tap());
    if (const QScreen* screen = form.screen()) {
        QRect frame = form.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        form.move(frame.topLeft());
    }
    form.show();
    session.Started(form);
    const int status = QApplication::exec();
    session.Finished(form.Field());
    return status;
}
