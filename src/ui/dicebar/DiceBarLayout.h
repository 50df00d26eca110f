#pragma once

#include <QRect>
#include <QSize>

// The dice bar's design layout in pixels. The window's own figures are kept in twips and turned
// into pixels at 15 twips a pixel, the screen the layout was drawn on.
namespace DiceBarLayout {

inline constexpr int TwipsPerPixel = 15;

constexpr int twipsToPixels(int twips)
{
    return twips / TwipsPerPixel;
}

// Client area as designed: 3255 x 5655 twips.
inline constexpr QSize ClientSize{twipsToPixels(3255), twipsToPixels(5655)};

inline constexpr QRect ResultRect{0, 0, twipsToPixels(3255), twipsToPixels(615)};
inline constexpr QRect DetailsRect{0, twipsToPixels(720), twipsToPixels(3255), twipsToPixels(615)};
inline constexpr QRect PagesRect{0, twipsToPixels(1440), twipsToPixels(3255), twipsToPixels(315)};
inline constexpr QRect RollsLogRect{twipsToPixels(3360), 0, twipsToPixels(2775),
                                    twipsToPixels(5655)};

constexpr QRect diceRect(int index)
{
    return {0, twipsToPixels(1800 + 480 * index), twipsToPixels(2775), twipsToPixels(495)};
}

constexpr QRect diceSettingsRect(int index)
{
    return {twipsToPixels(2760), twipsToPixels(1800 + 480 * index), twipsToPixels(495),
            twipsToPixels(495)};
}

// What hiding the details label takes off the top: the distance from the details label's top to
// the page list's.
inline constexpr int DetailsShift = twipsToPixels(1440 - 720);

// The window's outer widths with the rolls log hidden and shown. The window system draws the
// frame, so the bar keeps the client width that the designed fixed single border (three pixels
// each side) leaves inside these.
inline constexpr int FrameBorderPixels = 2 * 3;
inline constexpr int OuterWidthLogHiddenTwips = 3345;
inline constexpr int OuterWidthLogShownTwips = 6240;

constexpr int clientWidthForOuterTwips(int outerTwips)
{
    return twipsToPixels(outerTwips) - FrameBorderPixels;
}

static_assert(clientWidthForOuterTwips(OuterWidthLogHiddenTwips) == ClientSize.width());
static_assert(clientWidthForOuterTwips(OuterWidthLogShownTwips) >= RollsLogRect.right() + 1);

} // namespace DiceBarLayout
