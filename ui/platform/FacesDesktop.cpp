#include "Faces.h"

// The desktop lends the program its fonts: it brings none.
void LoadBundledFaces() {}
