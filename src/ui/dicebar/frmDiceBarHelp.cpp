#include "ui/dicebar/frmDiceBar.h"

#include "ui/about/frmAbout.h"

void frmDiceBar::ShowHelpContents() {}

void frmDiceBar::ShowAbout() {}
