#include "Faces.h"

#include <QDirIterator>
#include <QFontDatabase>

// A page may use no font of the player's machine, so it brings the faces
// that stand in for the window's own, Cyrillic included.
void LoadBundledFaces()
{
    QDirIterator faces(QStringLiteral(":/zunk/faces"), {QStringLiteral("*.ttf")});
    while (faces.hasNext())
        QFontDatabase::addApplicationFont(faces.next());
}
