#include "ui/dicebar/frmDiceBar.h"

#include "ui/pages/frmEditPages.h"

void frmDiceBar::OpenPageManager() {}

void frmDiceBar::onPageListSelected(int) {}
