#include "ui/dicebar/frmDiceBar.h"

#include "ProgramInfo.h"
#include "persistence/QuickRollHistory.h"
#include "persistence/StoreLayout.h"
#include "platform/Clipboard.h"
#include "platform/ProgramPaths.h"
#include "platform/SoundDevice.h"
#include "ui/AccessibleComboBox.h"
#include "ui/AccessibleEvents.h"
#include "ui/AccessibleLineEdit.h"
#include "ui/AccessibleMenuItems.h"
#include "ui/ScreenTwips.h"
#include "ui/ShortenedLabel.h"
#include "ui/ShortenedText.h"
#include "ui/about/frmAbout.h"
#include "ui/dicebar/BarOptions.h"
#include "ui/dicebar/BarStoreKeeper.h"
#include "ui/dicebar/DiceBarAccessible.h"
#include "ui/dicebar/DiceBarLayout.h"
#include "ui/dicebar/DiceBarLook.h"
#include "ui/dicebar/OddsWindows.h"
#include "ui/dicebar/PageListBox.h"
#include "ui/dicebar/RollAnnouncer.h"
#include "ui/dicebar/RollDisplay.h"
#include "ui/dicebar/RollsLogView.h"
#include "ui/dicesettings/frmDiceSettings.h"
#include "ui/pages/PageListBinding.h"
#include "ui/pages/frmEditPages.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyleOptionButton>
#include <QTimer>
#include <algorithm>

namespace {

// The settings buttons were designed with a symbol font the desktop does not have; a gear from
// the default font says the same.
const QString SettingsSymbol = QStringLiteral("\u2699");

// Where a roll button keeps its full caption when it shows only part of it.
const char* const FullCaptionProperty = "fullCaption";

// A checkable menu item that shows an option and changes it; the option's signal keeps the
// check mark in step however the option changed.
void viewOption(QAction* item, BarOptions* options, bool (BarOptions::*get)() const,
                void (BarOptions::*set)(bool), void (BarOptions::*changed)(bool))
{
    item->setCheckable(true);
    item->setChecked((options->*get)());
    QObject::connect(item, &QAction::toggled, options, set);
    QObject::connect(options, changed, item, &QAction::setChecked);
}

} // namespace

frmDiceBar::frmDiceBar(const Platform& platform, QWidget* parent)
    : QMainWindow(parent), platform_(platform)
{
    setObjectName(QStringLiteral("frmDiceBar"));
    setWindowTitle(ProgramInfo::Name.toString());
    // Fixed size: minimise stays, maximise goes.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    twipsPerPixel_ = twipsPerPixel(this);
    useNamedComboBoxes();
    AccessibleEvents::install();
    useWholeTextFields();
    useCheckableMenuItems();
    options_ = new BarOptions(this);
    odds_ = new OddsWindows(ptrPages, platform_.clipboard, this);
    createControls();
    createMenus();
    setClientSize(DiceBarLayout::clientSize(twipsPerPixel_));
    connectCommands();
    StartUp();
}

frmDiceBar::~frmDiceBar() = default;

void frmDiceBar::createControls()
{
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);

    // The result is a few characters at most: it is drawn smaller rather than cut. The details
    // may run to thousands of dice: they show what fits in their lines.
    lblResult = new ShortenedLabel(ShortenedLabel::Fit::ShrinkingLine, client);
    lblResult->setObjectName(QStringLiteral("lblResult"));
    lblResult->setGeometry(DiceBarLayout::resultRect(twipsPerPixel_));
    DiceBarLook::styleLabel(lblResult, 24.0);
    lblResult->setAccessibleName(DiceBarAccessible::ResultName);

    lblDetails = new ShortenedLabel(ShortenedLabel::Fit::WrappedLines, client);
    lblDetails->setObjectName(QStringLiteral("lblDetails"));
    lblDetails->setGeometry(DiceBarLayout::detailsRect(twipsPerPixel_));
    DiceBarLook::styleLabel(lblDetails, 9.75);
    lblDetails->setAccessibleName(DiceBarAccessible::DetailsName);

    cmbPages = new PageListBox(client);
    cmbPages->setObjectName(QStringLiteral("cmbPages"));
    cmbPages->setGeometry(DiceBarLayout::pagesRect(twipsPerPixel_));
    cmbPages->setEditable(false);
    cmbPages->setAccessibleName(DiceBarAccessible::PagesName);
    new PageListBinding(ptrPages, *cmbPages);

    for (int i = 0; i < ButtonCount; ++i) {
        const auto index = static_cast<size_t>(i);
        cmdDice[index] = new QPushButton(client);
        cmdDice[index]->setObjectName(QStringLiteral("cmdDice%1").arg(i));
        cmdDice[index]->setGeometry(DiceBarLayout::diceRect(i, twipsPerPixel_));
        cmdDice[index]->setFont(DiceBarLook::sansFont(12.0));
        // Menu key, Shift+F10 and a right click open the button's commands.
        cmdDice[index]->setContextMenuPolicy(Qt::CustomContextMenu);

        cmdDiceSettings[index] = new QPushButton(SettingsSymbol, client);
        cmdDiceSettings[index]->setObjectName(QStringLiteral("cmdDiceSettings%1").arg(i));
        cmdDiceSettings[index]->setGeometry(DiceBarLayout::diceSettingsRect(i, twipsPerPixel_));
        cmdDiceSettings[index]->setFont(DiceBarLook::sansFont(15.75));
    }

    txtRollsLog = new RollsLogView(client);
    txtRollsLog->setObjectName(QStringLiteral("txtRollsLog"));
    txtRollsLog->setGeometry(DiceBarLayout::rollsLogRect(twipsPerPixel_));
    DiceBarLook::styleRollsLog(txtRollsLog);
    txtRollsLog->setAccessibleName(DiceBarAccessible::RollsLogName);
    txtRollsLog->hide();
    display_ = new RollDisplay(lblResult, lblDetails, txtRollsLog, client);

    rollAnnouncer_ = new RollAnnouncer(client);

    // Key preview: every control hands typed characters to the bar first. The menus keep
    // theirs, so an open menu is worked as usual.
    installEventFilter(this);
    for (QWidget* widget : client->findChildren<QWidget*>())
        widget->installEventFilter(this);
    txtRollsLog->viewport()->installEventFilter(this);
}

void frmDiceBar::createMenus()
{
    const auto addItem = [](QMenu* menu, QAction*& item, const char* name, const QString& caption,
                            const QKeySequence& shortcut = {}) {
        item = menu->addAction(caption);
        item->setObjectName(QLatin1String(name));
        item->setShortcut(shortcut);
    };
    const auto addSeparator = [](QMenu* menu, const char* name) {
        menu->addSeparator()->setObjectName(QLatin1String(name));
    };

    QMenu* mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    addItem(mnuFile, mnuManagePages, "mnuManagePages", QStringLiteral("Manage &Pages..."));
    addSeparator(mnuFile, "mnuSep0");
    addItem(mnuFile, mnuImportSettings, "mnuImportSettings", QStringLiteral("&Import Settings"),
            QKeySequence(Qt::CTRL | Qt::Key_I));
    addItem(mnuFile, mnuExportSettings, "mnuExportSettings", QStringLiteral("&Export Settings"),
            QKeySequence(Qt::CTRL | Qt::Key_E));
    addSeparator(mnuFile, "mnuSep2");
    addItem(mnuFile, mnuFileExit, "mnuFileExit", QStringLiteral("E&xit"),
            QKeySequence(Qt::CTRL | Qt::Key_X));

    QMenu* mnuOptions = menuBar()->addMenu(QStringLiteral("&Options"));
    mnuOptions->setObjectName(QStringLiteral("mnuOptions"));
    addItem(mnuOptions, mnuOptionsSound, "mnuOptionsSound", QStringLiteral("&Sound"),
            QKeySequence(Qt::CTRL | Qt::Key_S));
    addItem(mnuOptions, mnuOptionsShowIndividualRolls, "mnuOptionsShowIndividualRolls",
            QStringLiteral("Show Individual &Rolls"), QKeySequence(Qt::CTRL | Qt::Key_R));
    addItem(mnuOptions, mnuOptionsShowRollsLog, "mnuOptionsShowRollsLog",
            QStringLiteral("Show Rolls &Log"), QKeySequence(Qt::CTRL | Qt::Key_L));
    viewOption(mnuOptionsSound, options_, &BarOptions::sound, &BarOptions::setSound,
               &BarOptions::soundChanged);
    viewOption(mnuOptionsShowIndividualRolls, options_, &BarOptions::showIndividualRolls,
               &BarOptions::setShowIndividualRolls, &BarOptions::showIndividualRollsChanged);
    viewOption(mnuOptionsShowRollsLog, options_, &BarOptions::showRollsLog,
               &BarOptions::setShowRollsLog, &BarOptions::showRollsLogChanged);

    QMenu* mnuHelp = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    addItem(mnuHelp, mnuContents, "mnuContents", QStringLiteral("&Contents"));
    addItem(mnuHelp, mnuAbout, "mnuAbout", QStringLiteral("&About"),
            QKeySequence(Qt::CTRL | Qt::Key_A));
}

void frmDiceBar::connectCommands()
{
    for (int i = 0; i < ButtonCount; ++i) {
        const auto index = static_cast<size_t>(i);
        connect(cmdDice[index], &QPushButton::clicked, this, [this, i] { RollButton(i); });
        connect(cmdDiceSettings[index], &QPushButton::clicked, this,
                [this, i] { OpenDiceSettings(i); });
        connect(cmdDice[index], &QWidget::customContextMenuRequested, this,
                [this, i](QPoint at) { ShowButtonMenu(i, at); });
    }
    // Runs for a pick by the user and for a selection made in code alike, and only when the
    // selection changes.
    connect(cmbPages, &QComboBox::currentIndexChanged, this, &frmDiceBar::onPageListSelected);
    repeatTimer_ = new QTimer(this);
    repeatTimer_->setSingleShot(true);
    repeatTimer_->setInterval(0);
    connect(repeatTimer_, &QTimer::timeout, this, &frmDiceBar::servePendingRepeat);
    connect(txtRollsLog, &RollsLogView::copyRequested, this,
            [this](const QString& text) { platform_.clipboard.setText(text); });

    // Pages read whole, from the store or a settings file, show their current page afresh.
    connect(&ptrPages, &PageBook::pagesReplaced, this, [this] {
        ShowPage(*ptrPages.currentPage());
        lastButtonIndex = 0;
    });
    connect(&ptrPages, &PageBook::currentPageChanged, this, &frmDiceBar::showCurrentPage);
    connect(&ptrPages, &PageBook::settingChanged, this, &frmDiceBar::showSetting);
    connect(mnuManagePages, &QAction::triggered, this, &frmDiceBar::OpenPageManager);
    connect(mnuImportSettings, &QAction::triggered, this, &frmDiceBar::ImportSettings);
    connect(mnuExportSettings, &QAction::triggered, this, &frmDiceBar::ExportSettings);
    connect(mnuFileExit, &QAction::triggered, this, &QWidget::close);
    connect(mnuContents, &QAction::triggered, this, &frmDiceBar::ShowHelpContents);
    connect(mnuAbout, &QAction::triggered, this, &frmDiceBar::ShowAbout);
    // The layout follows every change of an option, whether by the menu or by start-up.
    connect(options_, &BarOptions::showIndividualRollsChanged, this,
            &frmDiceBar::applyShowIndividualRolls);
    connect(options_, &BarOptions::showRollsLogChanged, this, &frmDiceBar::applyShowRollsLog);
}

// The window system draws the frame and the menu bar sits above the client area, so the window
// is the client size plus the menu bar.
void frmDiceBar::setClientSize(QSize size)
{
    clientSize_ = size;
    centralWidget()->setFixedSize(size);
    // As the main window's layout measures its menu bar.
    int menuHeight = 0;
    if (!menuBar()->isNativeMenuBar() && !menuBar()->isHidden()) {
        menuHeight = menuBar()->heightForWidth(size.width());
        if (menuHeight < 0)
            menuHeight = menuBar()->sizeHint().height();
    }
    setFixedSize(size.width(), size.height() + menuHeight);
}

void frmDiceBar::StartUp()
{
    storeKeeper_ = new BarStoreKeeper(
        platform_.store, platform_.prompts, *options_, [this] { return stateForStore(); }, this);
    storeKeeper_->checkAsFound();
    writeProgramPath();
    placeWindowFromStore();

    platform_.sound.open(platform_.paths.dataFile(QStringLiteral("dice.wav")));

    // The stored options are reached from the design layout by the path a menu click takes.
    options_->setValues(StoreLayout::readOptions(platform_.store));

    loadPagesFromStore();
    quickRollHistory_ = QuickRollHistory::read(platform_.store);
    startSavingChanges();
}

QString frmDiceBar::DoubleAmpersands(const QString& s)
{
    QString doubled = s;
    return doubled.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

void frmDiceBar::ShowButton(const clsDiceSetting& setting, QPushButton* button)
{
    if (!button)
        return;
    // The label is shortened as it reads, and only then are its ampersands doubled, so a cut
    // never leaves half of a doubled one to mark an access key.
    QStyleOptionButton option;
    option.initFrom(button);
    const int width =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width() -
        button->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
    const QString shown = ShortenedText::elided(setting.Label, button->fontMetrics(), width);
    button->setText(DoubleAmpersands(shown));
    if (shown == setting.Label) {
        button->setProperty(FullCaptionProperty, QVariant());
        button->setToolTip(QString());
    } else {
        // Kept as the label, shared rather than copied, and made a caption only when asked
        // for: a label may run to many megabytes.
        button->setProperty(FullCaptionProperty, setting.Label);
        button->setToolTip(ShortenedText::toolTip(setting.Label));
    }
}

QString frmDiceBar::Caption(const QPushButton* button)
{
    const QVariant full = button->property(FullCaptionProperty);
    return full.isValid() ? DoubleAmpersands(full.toString()) : button->text();
}

void frmDiceBar::ShowPage(const clsPage& page)
{
    // Entry i of the page list is page i, so the place in the book of the page of that name
    // names its entry; a page that happens to be named like the last entry never selects it.
    if (const int place = ptrPages.pages().indexOf(page.Label); place >= 0) {
        cmbPages->setCurrentIndex(place);
        ptrPages.setLastPageIndex(place);
    }
    for (int position = 1; position <= clsPage::ButtonCount; ++position) {
        ShowButton(page.Button(position), cmdDice[static_cast<size_t>(position - 1)]);
        describeButton(position - 1, page.Button(position));
    }
}
