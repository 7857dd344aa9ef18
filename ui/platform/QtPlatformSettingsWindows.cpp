#include "QtPlatformSettings.h"

// Qt's Windows platform needs nothing set beforehand.
void ApplyQtPlatformSettings() {}

// The desktop lends the program its fonts.
void ApplyApplicationSettings() {}
