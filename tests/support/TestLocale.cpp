#include <QCoreApplication>
#include <QLocale>

// Every test program formats and reads numbers in the C locale, whatever the machine's, since the
// tests spell numbers that way. Runs as the program's application object is made, before the test
// object and any window exist.
static void pinTestLocale()
{
    QLocale::setDefault(QLocale::c());
}
Q_COREAPP_STARTUP_FUNCTION(pinTestLocale)
