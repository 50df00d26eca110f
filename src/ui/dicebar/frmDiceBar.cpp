#include "ui/dicebar/frmDiceBar.h"

frmDiceBar::frmDiceBar(const Platform& platform, QWidget* parent)
    : QMainWindow(parent), platform_(platform)
{
    setWindowTitle(QStringLiteral("Tavix Dice"));
}
