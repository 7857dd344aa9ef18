#include "CommandLine.h"
#include "DisplayCheck.h"
#include "IconPictures.h"
#include "TApplication.h"
#include "TForm1.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <cstdio>

namespace {

// For the caption, the task switcher and the taskbar (X11's _NET_WM_ICON, Windows' window icons);
// a Wayland compositor takes the icon of the desktop entry the app id names.
void SetWindowIcon()
{
    QIcon icon;
    for (const auto png : zunk::assets::IconPictures()) {
        QPixmap picture;
        if (picture.loadFromData(png.data(), static_cast<uint>(png.size()), "PNG"))
            icon.addPixmap(picture);
    }
    QApplication::setWindowIcon(icon);
}

}  // namespace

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
    SetWindowIcon();
    Application->CreateForm(Form1);
    return Application->Run();
}
