#pragma once

// Adds to Qt's fonts the faces the program brings itself, where the platform
// lends it none; called once the application object exists.
void LoadBundledFaces();
