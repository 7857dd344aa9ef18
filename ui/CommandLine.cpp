#include "CommandLine.h"

#include <QCommandLineParser>
#include <QStringList>

namespace {

const QCommandLineOption helpOption({"h", "help"}, "Show this help and exit.");
const QCommandLineOption versionOption({"v", "version"}, "Show the version and exit.");

// Qt's own options, those QGuiApplication, QApplication and the X11 platform
// take from the arguments; the others are flags.
const char* const qtOptionsWithValue[] = {"platform", "platformpluginpath", "platformtheme", "plugin",
    "qwindowgeometry", "geometry", "qwindowicon", "icon", "qwindowtitle", "title", "session", "style",
    "stylesheet", "display", "name", "visual", "qmljsdebugger"};
const char* const qtFlags[] = {"reverse", "testability", "widgetcount", "nograb", "dograb"};

// Qt's options are single words after a single dash (-platform); so are
// ours then (-h, -v), and the long ones take two (--help).
void Prepare(QCommandLineParser& parser)
{
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription("Shoot the ducks before they get away.");
    parser.addOption(helpOption);
    parser.addOption(versionOption);
    for (const char* name : qtOptionsWithValue) {
        QCommandLineOption option(name, "", "value");
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : qtFlags) {
        QCommandLineOption option(name);
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

// Qt writes "Unknown option 'x'."; a command's errors read "unknown option 'x'".
std::string Sentence(QString error)
{
    if (error.endsWith('.'))
        error.chop(1);
    if (!error.isEmpty())
        error[0] = error[0].toLower();
    return error.toStdString();
}

}  // namespace

CommandLine ReadCommandLine(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    Prepare(parser);
    CommandLine line;
    if (!parser.parse(arguments)) {
        line.action = CommandLine::Action::Misuse;
        line.error = Sentence(parser.errorText());
    } else if (parser.isSet(helpOption)) {
        line.action = CommandLine::Action::Help;
    } else if (parser.isSet(versionOption)) {
        line.action = CommandLine::Action::Version;
    } else if (!parser.positionalArguments().isEmpty()) {
        line.action = CommandLine::Action::Misuse;
        line.error = "unexpected argument '" + parser.positionalArguments().first().toStdString() + "'";
    }
    line.display = {parser.value("platform").toStdString(), parser.value("display").toStdString()};
    return line;
}

std::string Usage()
{
    QCommandLineParser parser;
    Prepare(parser);
    // Qt names the program by its path, or not at all before the application
    // exists; the command is zunk wherever it lies.
    QString text = parser.helpText();
    text.replace(0, text.indexOf('\n'), "Usage: zunk [options]");
    return text.toStdString()
        + "\nQt's own options, such as -platform NAME and -display DISPLAY, are passed on to Qt.\n";
}
