#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Window positions and layouts are drawn in twips, 1/1440 inch. A screen's logical resolution
// says how many pixels an inch takes, so 96 dpi gives 15 twips a pixel and 192 dpi 7.5: a
// large-font desktop gets a proportionally larger window rather than clipped captions.
namespace Twips {

inline constexpr int PerInch = 1440;
// The screen the layouts were drawn on.
inline constexpr qreal DesignPerPixel = 15.0;

constexpr qreal perPixelAtDpi(qreal logicalDpi)
{
    return logicalDpi > 0 ? PerInch / logicalDpi : DesignPerPixel;
}

int toPixels(int twips, qreal perPixel);
int fromPixels(int pixels, qreal perPixel);
QPoint toPixels(QPoint twips, qreal perPixel);
QPoint fromPixels(QPoint pixels, qreal perPixel);
QSize toPixels(QSize twips, qreal perPixel);
// Edges are converted rather than sizes, so neighbouring controls that touch in twips touch in
// pixels at any resolution, without gaps or overlaps from rounding.
QRect toPixels(int left, int top, int width, int height, qreal perPixel);

} // namespace Twips
