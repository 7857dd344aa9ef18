#include "QtPlatformSettings.h"

// Qt's Windows and browser platforms serve the game as they come.
void ApplyQtPlatformSettings() {}
