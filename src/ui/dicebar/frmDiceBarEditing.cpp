#include "ui/dicebar/frmDiceBar.h"

#include "ui/dicesettings/frmDiceSettings.h"

void frmDiceBar::OpenDiceSettings(int) {}
