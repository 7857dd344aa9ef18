/*
 * Turns the command line into one of four outcomes: help or version on standard output with status
 * 0, misuse on standard error with status 2, or the game window. Playing first checks that a
 * display can be opened and ends with status 1 if not; otherwise the application's Run gives the
 * exit status.
 */
#include "CommandLine.h"
#include "DisplayCheck.h"
#include "IconPictures.h"
#include "TApplication.h"
#include "TForm1.h"

#include <cstdio>

int main(int argc, char** argv)
{
    const CommandLine line = ReadCommandLine(argc, argv);
    switch (line.action) {
    case CommandLine::Action::Help:
        std::fputs(Usage().c_str(), stdout);
        return 0;
    case CommandLine::Action::Version:
        std::printf("zunk %s\n", ZUNK_VERSION);
        return 0;
    case CommandLine::Action::Misuse:
        std::fprintf(stderr, "zunk: %s\n%s", line.error.c_str(), Usage().c_str());
        return 2;
    case CommandLine::Action::Play:
        break;
    }
    // Qt would abort with a core dump and a page about its plugins.
    if (const std::string problem = DisplayProblem(line.display); !problem.empty()) {
        std::fprintf(stderr, "zunk: %s\n", problem.c_str());
        return 1;
    }
    TApplication application(argc, argv);
    Application->SetIdentity(ZUNK_APP_ID, ZUNK_VERSION);
    Application->SetIcon(zunk::assets::IconPictures());
    Application->CreateForm(Form1);
    return Application->Run();
}
