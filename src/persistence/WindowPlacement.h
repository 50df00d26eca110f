#pragma once

#include "persistence/Twips.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

// The bar's stored position is in twips; the window system places it in pixels.
namespace WindowPlacement {

inline constexpr qreal TwipsPerPixel = Twips::DesignPerPixel;

QPoint twipsToPixels(QPoint twips, qreal twipsPerPixel = TwipsPerPixel);
QPoint pixelsToTwips(QPoint pixels, qreal twipsPerPixel = TwipsPerPixel);

// Where the window goes. A stored position that shows enough of the window on one of the
// screens the desktop has now is kept, moved in as little as needed to put the whole window on
// the screen that shows most of it: a position saved at another scale or on a larger desktop
// must not leave the window mostly out of sight. A window that would barely show, or not at
// all (a monitor removed since the last run), is centred on the primary screen instead.
QPoint place(std::optional<QPoint> storedPixels, QSize frameSize, const QList<QRect>& screens,
             const QRect& primaryScreen);

} // namespace WindowPlacement
