#include "QtPlatformSettings.h"

// Qt's Windows platform needs nothing set beforehand.
void ApplyQtPlatformSettings() {}
