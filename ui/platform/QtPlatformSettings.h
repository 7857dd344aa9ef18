#pragma once

// Settings of Qt's platform plugin that take effect only when made before the
// application object connects to the display.
void ApplyQtPlatformSettings();
