// The main() of the plain programs measured beside the game: each defines
// only its window.

#include "WindowMain.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const std::unique_ptr<QWidget> window = MakeMeasuredWindow();
    window->show();
    return application.exec();
}
