#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

// The bar's stored position is in twips; the window system places it in pixels.
namespace WindowPlacement {

inline constexpr int TwipsPerPixel = 15;

QPoint twipsToPixels(QPoint twips);
QPoint pixelsToTwips(QPoint pixels);

// Where the window goes: the stored position when enough of the window lands on one of the
// screens the desktop has now, otherwise centred on the primary screen. A monitor removed
// since the last run must not leave the window out of sight.
QPoint place(std::optional<QPoint> storedPixels, QSize frameSize, const QList<QRect>& screens,
             const QRect& primaryScreen);

} // namespace WindowPlacement
