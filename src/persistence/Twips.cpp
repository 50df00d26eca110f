/*
 * Converts between twips and pixels with a twips-per-pixel factor, rounding each converted
 * coordinate to the nearest whole number, halves away from zero.
 */
#include "persistence/Twips.h"

#include <cmath>

namespace Twips {

int toPixels(int twips, qreal perPixel)
{
    return static_cast<int>(std::lround(twips / perPixel));
}

int fromPixels(int pixels, qreal perPixel)
{
    return static_cast<int>(std::lround(pixels * perPixel));
}

QPoint toPixels(QPoint twips, qreal perPixel)
{
    return {toPixels(twips.x(), perPixel), toPixels(twips.y(), perPixel)};
}

QPoint fromPixels(QPoint pixels, qreal perPixel)
{
    return {fromPixels(pixels.x(), perPixel), fromPixels(pixels.y(), perPixel)};
}

QSize toPixels(QSize twips, qreal perPixel)
{
    return {toPixels(twips.width(), perPixel), toPixels(twips.height(), perPixel)};
}

QRect toPixels(int left, int top, int width, int height, qreal perPixel)
{
    const int x = toPixels(left, perPixel);
    const int y = toPixels(top, perPixel);
    // At 15 twips a pixel, left 10 and width 25 give edges 1 and 2, so the width is 1, although 25
    // twips alone would round to 2. A neighbour starting at 35 also starts at pixel 2.
    return {x, y, toPixels(left + width, perPixel) - x, toPixels(top + height, perPixel) - y};
}

} // namespace Twips
