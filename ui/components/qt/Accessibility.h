#pragma once

#include <string>

class QWidget;

// The one place where the component layer meets Qt's accessibility: the
// interfaces for our own widgets, and the changes assistive technology
// must hear of that Qt cannot see.

// Installs the interfaces for the form window and the drawn controls.
void InstallAccessibility();

// A drawn text changed from before to after. Callers pass real changes
// only: a counter rewritten with the text it shows tells nobody anything.
void NotifyTextChanged(QWidget* widget, const std::string& before, const std::string& after);
