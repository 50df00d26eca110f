#include "persistence/WindowPlacement.h"

#include <algorithm>

namespace WindowPlacement {
namespace {

// Enough of the window to see it and take hold of it.
constexpr int minimumVisible = 32;

qint64 shownArea(const QRect& window, const QRect& screen)
{
    const QRect shown = screen.intersected(window);
    return shown.isEmpty() ? 0 : qint64(shown.width()) * shown.height();
}

// The screen that shows the largest part of the window, if any shows enough of it.
std::optional<QRect> holdingScreen(const QRect& window, const QList<QRect>& screens)
{
    const int needWidth = std::min(minimumVisible, window.width());
    const int needHeight = std::min(minimumVisible, window.height());
    std::optional<QRect> best;
    qint64 bestArea = 0;
    for (const QRect& screen : screens) {
        const QRect shown = screen.intersected(window);
        if (shown.isEmpty() || shown.width() < needWidth || shown.height() < needHeight)
            continue;
        if (const qint64 area = shownArea(window, screen); area > bestArea) {
            best = screen;
            bestArea = area;
        }
    }
    return best;
}

// The nearest position that puts the window wholly on the screen; a window larger than the
// screen keeps its top left corner on it.
QPoint movedOnto(const QRect& window, const QRect& screen)
{
    const int x =
        std::max(screen.left(), std::min(window.left(), screen.right() + 1 - window.width()));
    const int y =
        std::max(screen.top(), std::min(window.top(), screen.bottom() + 1 - window.height()));
    return {x, y};
}

} // namespace

QPoint twipsToPixels(QPoint twips, qreal twipsPerPixel)
{
    return Twips::toPixels(twips, twipsPerPixel);
}

QPoint pixelsToTwips(QPoint pixels, qreal twipsPerPixel)
{
    return Twips::fromPixels(pixels, twipsPerPixel);
}

QPoint place(std::optional<QPoint> storedPixels, QSize frameSize, const QList<QRect>& screens,
             const QRect& primaryScreen)
{
    if (storedPixels) {
        const QRect window(*storedPixels, frameSize);
        if (const std::optional<QRect> screen = holdingScreen(window, screens))
            return movedOnto(window, *screen);
    }
    return {primaryScreen.x() + (primaryScreen.width() - frameSize.width()) / 2,
            primaryScreen.y() + (primaryScreen.height() - frameSize.height()) / 2};
}

} // namespace WindowPlacement
