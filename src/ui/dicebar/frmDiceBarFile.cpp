#include "ui/dicebar/frmDiceBar.h"

void frmDiceBar::ExportSettings() {}

void frmDiceBar::ImportSettings() {}
