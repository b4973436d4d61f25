// SPDX-License-Identifier: MIT
// Start-up: the command line and the recording session (ProgramStart); the
// application, titled; the game window, created from its definition; the
// event loop until the player closes the window.
#include <QApplication>
#include <QMetaObject>
#include <cstdio>

#include "qt/centring.h"
#include "qt/command_line.h"
#include "qt/main.h"
#include "qt/pictures.h"
#include "desktop/program_start.h"
#include "qt/stop_signals.h"
#include "tamblo_version.h"
#include "core/window_definition.h"

namespace {

// Standard output and error, as they are.
class StandardStreams final : public tamblo::window::ProgramConsole {
public:
    void Print(const tamblo::window::ProgramText& text) override { Write(stdout, text.line); }
    void Complain(const tamblo::window::ProgramText& text) override { Write(stderr, text.line); }
    void Remark(std::string_view line) override { Write(stderr, line); }

private:
    static void Write(std::FILE* stream, std::string_view text)
    {
        std::fwrite(text.data(), 1, text.size(), stream);
        std::fflush(stream);
    }
};

}  // namespace

int main(int argc, char* argv[])
{
    using namespace tamblo::window;
    StandardStreams console;
    ProgramStart start(console);
    if (const auto status = start.Open(ArgumentsAfterName(argc, argv), QtOwnOptions()))
        return *status;

    // On X11 the game flushes a few small rectangles fifty times a second.
    // Shared-memory images cost a round trip to the X server on every flush;
    // plain image requests do not, and for rectangles this small they copy
    // next to nothing. That halves the game's CPU use.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");

    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(ApplicationTitle));
    QApplication::setApplicationVersion(QString::fromUtf8(tamblo::ProjectVersion));
    QApplication::setOrganizationName(QString::fromUtf8(Organisation));
    // Wayland matches the window to its desktop entry, and so to its icon, by this.
    QGuiApplication::setDesktopFileName(QString::fromUtf8(tamblo::DesktopAppId));

    try {
        // A picture that fails to load would leave a sprite invisible and the
        // game unplayable: better to stop here and say which.
        QApplication::setWindowIcon(Pictures::ApplicationIcon());
        const StopSignals stopSignals;
        TForm1 form(nullptr, start.Tap());
        CentreWithFrame(form, form.screen());
        form.show();
        // Queued: a replay may go live, and so end the program, before the
        // event loop runs, when QCoreApplication::exit would do nothing.
        start.Started(form.Core(), [&form] { QMetaObject::invokeMethod(&form, &TForm1::Leave, Qt::QueuedConnection); });
        QObject::connect(&form, &TForm1::FileDropped, &form, [&start, &form](const std::string& path) {
            start.Dropped(path, form.Core(), [&form](EventTap* tap) -> FormCore& { return form.NewGame(tap); });
        });
        const int status = QApplication::exec();
        start.Finish(form.Core());
        return start.ExitStatus(status);
    } catch (const PictureError& error) {
        return start.Failed(error.what());
    }
}
