// SPDX-License-Identifier: MIT
// Start-up: the command line; the application, titled; the game window,
// created from its definition; the event loop until the player closes the
// window.
#include <QApplication>
#include <cstdio>
#include <exception>
#include <new>

#include "centring.h"
#include "command_line.h"
#include "main.h"
#include "pictures.h"
#include "qt_replay_timer.h"
#include "recording_session.h"
#include "stop_signals.h"
#include "tamblo_version.h"
#include "window_definition.h"

namespace {

QStringList ArgumentsOf(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

void Print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}

}  // namespace

int main(int argc, char* argv[])
{
    const tamblo::window::CommandLine commandLine = tamblo::window::CommandLine::Parse(ArgumentsOf(argc, argv));
    if (!commandLine.play) {
        Print(stdout, commandLine.standardOutput);
        Print(stderr, commandLine.errorLine);
        return commandLine.exitStatus;
    }

    // Whatever the game is to be recorded to or replayed from is opened now,
    // so that a bad file is reported before anything opens (no display needed).
    // A recording too large for memory is refused like any other bad file.
    tamblo::window::RecordingSession session;
    std::string note;
    try {
        if (const auto error = session.Open(commandLine.recordPath.toLocal8Bit().toStdString(),
                                              commandLine.replayPath.toLocal8Bit().toStdString(), note,
                                              commandLine.seed)) {
            std::fprintf(stderr, "tamblo: %s\n", error->c_str());
            return 2;
        }
    } catch (const std::bad_alloc&) {
        std::fputs("tamblo: not enough memory for the recording\n", stderr);
        return 2;
    }
    if (!note.empty())
        std::fprintf(stderr, "tamblo: %s\n", note.c_str());

    // On X11 the game flushes a few small rectangles fifty times a second.
    // Shared-memory images cost a round trip to the X server on every flush;
    // plain image requests do not, and for rectangles this small they copy
    // next to nothing. That halves the game's CPU use.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");

    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(tamblo::window::ApplicationTitle));
    QApplication::setApplicationVersion(QString::fromUtf8(tamblo::ProjectVersion));
    QApplication::setOrganizationName(QString::fromUtf8(tamblo::window::Organisation));
    // Wayland matches the window to its desktop entry, and so to its icon, by this.
    QGuiApplication::setDesktopFileName(QString::fromUtf8(tamblo::DesktopAppId));

    try {
        // A picture that fails to load would leave a sprite invisible and the
        // game unplayable: better to stop here and say which.
        QApplication::setWindowIcon(tamblo::window::Pictures::ApplicationIcon());
        const tamblo::window::StopSignals stopSignals;
        TForm1 form(nullptr, session.Tap());
        tamblo::window::CentreWithFrame(form, form.screen());
        form.show();
        tamblo::window::QtReplayTimer replayTimer([&session] { session.Replay()->PlayNext(); });
        session.Started(form.Core(), replayTimer);
        const int status = QApplication::exec();
        session.Finished(form.Field());
        return status;
    } catch (const tamblo::window::PictureError& error) {
        Print(stderr, QStringLiteral("tamblo: %1\n").arg(QString::fromUtf8(error.what())));
        return 1;
    }
}
