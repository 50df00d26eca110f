#pragma once

#include <QtGlobal>

class QWidget;

// Twips per pixel on the screen a window is on (or will open on), by its logical resolution.
qreal twipsPerPixel(const QWidget* widget);
