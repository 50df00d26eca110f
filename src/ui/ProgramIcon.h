#pragma once

#include <QIcon>

// The program's dice icon in every size it ships, for the windows and the About box.
QIcon programIcon();
