#include "persistence/WindowPlacement.h"

#include <algorithm>
#include <cmath>

namespace WindowPlacement {
namespace {

// Enough of the window to see it and take hold of it.
constexpr int minimumVisible = 32;

bool visibleOnSomeScreen(const QRect& window, const QList<QRect>& screens)
{
    const int needWidth = std::min(minimumVisible, window.width());
    const int needHeight = std::min(minimumVisible, window.height());
    return std::any_of(screens.begin(), screens.end(), [&](const QRect& screen) {
        const QRect shown = screen.intersected(window);
        return !shown.isEmpty() && shown.width() >= needWidth && shown.height() >= needHeight;
    });
}

int divideRounded(int value, int divisor)
{
    return static_cast<int>(std::lround(static_cast<double>(value) / divisor));
}

} // namespace

QPoint twipsToPixels(QPoint twips)
{
    return {divideRounded(twips.x(), TwipsPerPixel), divideRounded(twips.y(), TwipsPerPixel)};
}

QPoint pixelsToTwips(QPoint pixels)
{
    return pixels * TwipsPerPixel;
}

QPoint place(std::optional<QPoint> storedPixels, QSize frameSize, const QList<QRect>& screens,
             const QRect& primaryScreen)
{
    if (storedPixels && visibleOnSomeScreen(QRect(*storedPixels, frameSize), screens))
        return *storedPixels;
    return {primaryScreen.x() + (primaryScreen.width() - frameSize.width()) / 2,
            primaryScreen.y() + (primaryScreen.height() - frameSize.height()) / 2};
}

} // namespace WindowPlacement
