#pragma once

#include "Graphics.h"

#include <QColor>
#include <QFont>

class QWidget;

// The layer's colours, cursors and fonts as Qt has them. The desktop's
// colour scheme is the application palette.
QColor ToQColor(TColor color);
// The pointer's look over a widget; crDefault shows its window's.
void ApplyCursor(QWidget& widget, TCursor cursor);
QFont ToQFont(const TFont& font);
