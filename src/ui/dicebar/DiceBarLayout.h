#pragma once

#include "persistence/Twips.h"

#include <QRect>
#include <QSize>

// The dice bar's design layout, drawn in twips and turned into pixels by the screen's twips per
// pixel: 15 on the screen it was drawn on, where it gives the pixel figures of the design.
namespace DiceBarLayout {

// Client area as designed: 3255 x 5655 twips.
inline QSize clientSize(qreal perPixel)
{
    return Twips::toPixels(QSize(3255, 5655), perPixel);
}

inline QRect resultRect(qreal perPixel)
{
    return Twips::toPixels(0, 0, 3255, 615, perPixel);
}

inline QRect detailsRect(qreal perPixel)
{
    return Twips::toPixels(0, 720, 3255, 615, perPixel);
}

inline QRect pagesRect(qreal perPixel)
{
    return Twips::toPixels(0, 1440, 3255, 315, perPixel);
}

inline QRect rollsLogRect(qreal perPixel)
{
    return Twips::toPixels(3360, 0, 2775, 5655, perPixel);
}

inline QRect diceRect(int index, qreal perPixel)
{
    return Twips::toPixels(0, 1800 + 480 * index, 2775, 495, perPixel);
}

inline QRect diceSettingsRect(int index, qreal perPixel)
{
    return Twips::toPixels(2760, 1800 + 480 * index, 495, 495, perPixel);
}

// What hiding the details label takes off the top: the distance from the details label's top to
// the page list's.
inline int detailsShift(qreal perPixel)
{
    return pagesRect(perPixel).top() - detailsRect(perPixel).top();
}

// The window's outer widths with the rolls log hidden and shown. The window system draws the
// frame, so the bar keeps the client width that the designed fixed single border (45 twips each
// side, three pixels at 15 twips a pixel) leaves inside these.
inline constexpr int FrameBorderTwips = 2 * 45;
inline constexpr int OuterWidthLogHiddenTwips = 3345;
inline constexpr int OuterWidthLogShownTwips = 6240;

inline int clientWidthForOuterTwips(int outerTwips, qreal perPixel)
{
    return Twips::toPixels(outerTwips - FrameBorderTwips, perPixel);
}

} // namespace DiceBarLayout
