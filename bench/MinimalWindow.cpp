// The least a Qt Widgets program shows: one plain window with the game
// window's place and client size. scripts/perf measures the game's start-up
// time and memory against it. With --text it also shows one line of text,
// which tells how much of the difference is starting the font system.

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle("minimal window");
    window.move(185, 196);
    window.resize(689, 478);
    if (QCoreApplication::arguments().contains(QStringLiteral("--text")))
        (new QLabel(QStringLiteral("LOOSE!"), &window))->move(24, 11);
    window.show();
    return application.exec();
}
