#include "ui/ScreenTwips.h"

#include "persistence/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

qreal twipsPerPixel(const QWidget* widget)
{
    const QScreen* screen = widget ? widget->screen() : QGuiApplication::primaryScreen();
    return screen ? Twips::perPixelAtDpi(screen->logicalDotsPerInch()) : Twips::DesignPerPixel;
}
