#include "ui/dicebar/frmDiceBar.h"

#include "ui/about/frmAbout.h"
#include "ui/dicesettings/frmDiceSettings.h"
#include "ui/pages/frmEditPages.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

frmDiceBar::frmDiceBar(const Platform& platform, QWidget* parent)
    : QMainWindow(parent), platform_(platform)
{
    setObjectName(QStringLiteral("frmDiceBar"));
    setWindowTitle(QStringLiteral("Tavix Dice"));
    createControls();
    createMenus();
    StartUp();
}

frmDiceBar::~frmDiceBar() = default;

void frmDiceBar::createControls() {}

void frmDiceBar::createMenus() {}

void frmDiceBar::StartUp()
{
    writeProgramPath();
    placeWindowFromStore();
    loadPagesFromStore();
    lastButtonIndex = 0;
}

QString frmDiceBar::DoubleAmpersands(const QString& s)
{
    QString doubled = s;
    return doubled.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

void frmDiceBar::ShowButton(const clsDiceSetting& setting, QPushButton* button)
{
    button->setText(DoubleAmpersands(setting.Label));
}

void frmDiceBar::ShowPage(clsPage&) {}

void frmDiceBar::RollButton(int) {}

bool frmDiceBar::eventFilter(QObject* watched, QEvent* event)
{
    return QMainWindow::eventFilter(watched, event);
}

void frmDiceBar::appendToRollsLog(const QString&) {}
