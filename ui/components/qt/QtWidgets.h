#pragma once

class HintController;
class QScrollBar;
class QWidget;
class TControl;
class TForm;

// What stands for the layer's objects on the desktop, for the backend's own
// parts and for tests that drive Qt directly.
QWidget* WidgetOf(const TControl& control);
// The control a widget stands for; null for any other widget.
TControl* ControlOf(const QWidget* widget);
// The form's top-level window, the surface its controls lie on, and its
// scroll bars.
QWidget* FormWindowOf(const TForm& form);
QWidget* SurfaceOf(const TForm& form);
QScrollBar* HorzScrollBarOf(const TForm& form);
QScrollBar* VertScrollBarOf(const TForm& form);
// The application's hints, enabled from start-up.
HintController& Hints();
