#pragma once

#include <QString>

// What tavix-roll --help and --version print.
QString rollHelpText();
QString rollProgramVersion();
