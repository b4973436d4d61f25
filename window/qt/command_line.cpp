// SPDX-License-Identifier: MIT
#include "command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include "program_options.h"
#include "tamblo_version.h"

namespace tamblo::window {
namespace {

// The options QGuiApplication and QApplication read for themselves, with
// whether each takes a value. Accepted here so that they reach Qt; not shown
// in --help.
struct QtOption {
    const char* name;
    bool takesValue;
};
constexpr QtOption QtOptions[] = {
    {"platform", true}, {"platformpluginpath", true}, {"platformtheme", true},
    {"plugin", true},   {"qwindowgeometry", true},    {"qwindowicon", true},
    {"qwindowtitle", true}, {"reverse", false},       {"session", true},
    {"display", true},  {"geometry", true},           {"name", true},
    {"style", true},    {"stylesheet", true},         {"widgetcount", false},
    {"nograb", false},  {"dograb", false},            {"sync", false},
};

CommandLine Stop(int status, QString out, QString error)
{
    CommandLine result;
    result.play = false;
    result.exitStatus = status;
    result.standardOutput = std::move(out);
    result.errorLine = error.isEmpty() ? QString() : QStringLiteral("tamblo: ") + error + QLatin1Char('\n');
    return result;
}

// The argument as the player typed it, for the error line: QCommandLineParser
// reports an unknown option without its dashes.
QString AsTyped(const QStringList& arguments, const QString& name)
{
    for (const QString& argument : arguments.mid(1)) {
        QString bare = argument;
        while (bare.startsWith(QLatin1Char('-')))
            bare.remove(0, 1);
        if (bare.section(QLatin1Char('='), 0, 0) == name)
            return argument.section(QLatin1Char('='), 0, 0);
    }
    return QStringLiteral("--") + name;
}

QString HelpText(const QCommandLineParser& parser)
{
    // The parser names the program from the running application, which has
    // not started yet.
    QString text = parser.helpText();
    const qsizetype firstLineEnd = text.indexOf(QLatin1Char('\n'));
    return QStringLiteral("Usage: tamblo [options]") + text.mid(firstLineEnd);
}

}  // namespace

CommandLine CommandLine::Parse(const QStringList& arguments)
{
    QCommandLineParser parser;
    // Qt's options are single-dash words (-platform xcb).
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral(
        "Tamblo: steer the paddle with the mouse or the arrow keys, launch the ball\n"
        "with Enter or a mouse button, and bounce it at the skull until its strength\n"
        "bar is empty. Dodge the flames it drops."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    const QCommandLineOption record(QStringLiteral("record"),
                                    QStringLiteral("Record the game to <file> as it is played."),
                                    QStringLiteral("file"));
    const QCommandLineOption replay(QStringLiteral("replay"),
                                    QStringLiteral("Play the game recorded in <file> back, then play on from there."),
                                    QStringLiteral("file"));
    const QCommandLineOption seed(QStringLiteral("seed"),
                                  QStringLiteral("Seed the game's random numbers with <n>, an unsigned 32-bit number, instead of the clock."),
                                  QStringLiteral("n"));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(record);
    parser.addOption(replay);
    parser.addOption(seed);
    for (const QtOption& qt : QtOptions) {
        QCommandLineOption option(QString::fromLatin1(qt.name));
        if (qt.takesValue)
            option.setValueName(QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty())
            return Stop(2, {}, QStringLiteral("unknown option '%1' (try --help)").arg(AsTyped(arguments, unknown.first())));
        return Stop(2, {}, parser.errorText());
    }
    if (parser.isSet(help))
        return Stop(0, HelpText(parser), {});
    if (parser.isSet(version))
        return Stop(0, QStringLiteral("tamblo %1\n").arg(QString::fromUtf8(ProjectVersion)), {});
    if (!parser.positionalArguments().isEmpty())
        return Stop(2, {}, QStringLiteral("unexpected argument '%1' (try --help)").arg(parser.positionalArguments().first()));
    const auto valueOf = [&parser](const QCommandLineOption& option) -> std::optional<std::string> {
        if (!parser.isSet(option))
            return std::nullopt;
        return parser.value(option).toStdString();
    };
    const ProgramOptions chosen = ProgramOptions::FromValues(valueOf(record), valueOf(replay), std::nullopt, valueOf(seed));
    if (!chosen.play) {
        CommandLine stopped = Stop(chosen.exitStatus, {}, {});
        stopped.errorLine = QString::fromStdString(chosen.errorLine);
        return stopped;
    }
    CommandLine result;
    result.recordPath = QString::fromStdString(chosen.recordPath);
    result.replayPath = QString::fromStdString(chosen.replayPath);
    result.seed = chosen.seed;
    return result;
}

}  // namespace tamblo::window
