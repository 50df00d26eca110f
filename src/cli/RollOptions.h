#pragma once

#include <QCommandLineOption>
#include <QList>

// tavix-roll's options, each written once: the parser reads them and the help lists them (the
// man page is written by hand, and a test holds it to this list).
QList<QCommandLineOption> rollOptions();
