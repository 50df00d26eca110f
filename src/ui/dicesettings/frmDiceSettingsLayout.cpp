#include "ui/dicesettings/frmDiceSettings.h"

#include "engine/DieTypeRegistry.h"
#include "engine/WizardPresets.h"
#include "ui/AccessibleComboBox.h"
#include "ui/AccessibleEvents.h"
#include "ui/AccessibleLineEdit.h"
#include "ui/EnterPressesButton.h"
#include "ui/LayoutGrowth.h"
#include "ui/dicesettings/FieldEdit.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <limits>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

template <typename Widget> Widget* place(Widget* widget, const QString& name, const QRect& geometry)
{
    widget->setObjectName(name);
    widget->setGeometry(geometry);
    return widget;
}

QGroupBox* frame(QWidget* parent, const QString& name, const QString& caption, QRect geometry)
{
    return place(new QGroupBox(caption, parent), name, geometry);
}

QLabel* label(QWidget* parent, const QString& name, const QString& caption, QRect geometry,
              Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    QLabel* l = place(new QLabel(caption, parent), name, geometry);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(alignment);
    return l;
}

QLabel* explanation(QWidget* parent, const QString& name, QRect geometry)
{
    QLabel* l = label(parent, name, {}, geometry, Qt::AlignLeft | Qt::AlignTop);
    l->setWordWrap(true);
    return l;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption, QRect geometry)
{
    return place(new QPushButton(caption, parent), name, geometry);
}

// The spin buttons show a left- and a right-pointing triangle: the captions "3" and "4" in the
// Webdings symbol font. Where that font is missing, as on most desktops outside Windows, the
// same triangles are written as characters of the ordinary font instead of showing digits.
QPushButton* spinButton(QWidget* parent, const QString& name, bool plus, QRect geometry,
                        const QString& accessibleName)
{
    static const bool symbolFont = QFontDatabase::hasFamily(u"Webdings"_s);
    QString caption;
    if (symbolFont)
        caption = plus ? u"4"_s : u"3"_s;
    else
        caption = plus ? u"\u25B6"_s : u"\u25C0"_s;
    QPushButton* b = button(parent, name, caption, geometry);
    if (symbolFont) {
        QFont font(u"Webdings"_s);
        font.setPointSizeF(9.75);
        b->setFont(font);
    }
    b->setAccessibleName(accessibleName);
    b->setAutoDefault(false);
    // Up and Down step the field itself; Tab goes from field to field, and a click still
    // takes the focus, so the field's check runs as it leaves.
    b->setFocusPolicy(Qt::ClickFocus);
    return b;
}

FieldEdit* field(Prompts& prompts, QWidget* parent, const QString& name, KeyFilter filter,
                 int typingLimit, const QString& text, QRect geometry)
{
    FieldEdit* f = place(new FieldEdit(prompts, filter, typingLimit, parent), name, geometry);
    f->setText(text);
    return f;
}

} // namespace

// A field's two spin buttons side by side, named cmd<field>Minus and cmd<field>Plus.
std::pair<QPushButton*, QPushButton*> frmDiceSettings::spinButtons(QWidget* parent,
                                                                   const QString& field, int left,
                                                                   int top, const QString& lower,
                                                                   const QString& higher) const
{
    return {
        spinButton(parent, u"cmd"_s + field + u"Minus"_s, false, spinArea(left, top), lower),
        spinButton(parent, u"cmd"_s + field + u"Plus"_s, true, spinArea(left + 240, top), higher)};
}

void frmDiceSettings::createControls()
{
    setObjectName(u"frmDiceSettings"_s);
    setWindowTitle(u"Dice Settings"_s);
    useNamedComboBoxes();
    AccessibleEvents::install();
    useWholeTextFields();
    // The layout is measured for the small dialog font of 8.25 points.
    QFont dialogFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    dialogFont.setPointSizeF(8.25);
    setFont(dialogFont);

    createLabelFrame();
    createBasicsFrame();
    createParametersFrame();
    createWizardFrame();
    createModifiersFrame();
    createSortFrame();
    createButtons();
    buildRows();
    nameFields();
    fitToTexts();
    // The spin buttons are no default candidates, so that Enter in a field presses OK; a focused
    // spin button itself steps on Enter, as any focused button acts on it.
    auto* enterPresses = new EnterPressesButton(this);
    for (QPushButton* spin : findChildren<QPushButton*>())
        if (!spin->autoDefault())
            enterPresses->watch(spin);
}

void frmDiceSettings::buildRows()
{
    // The total adder and the total multiplier end in 16-bit members, so their spin buttons stop
    // at the ends of that range rather than produce a text that OK would have to refuse.
    constexpr qint64 lowest = std::numeric_limits<qint16>::min();
    constexpr qint64 highest = std::numeric_limits<qint16>::max();
    using Setting = clsDiceSetting;
    using Values = LimitedFieldValues;
    using Entry = DieTypeEntry;
    // Each row: the member, the field, its line, its minus and plus buttons; the name in the
    // message, the limited field, its limited value, the fixed stops; the switch that disables
    // it, its text for the automatic label, the wizard's name for it.
    // clang-format off
    rows_ = {{
        {&Setting::NumDice, txtNumDice, txtNumDice, cmdNumDiceMinus, cmdNumDicePlus,
         "Number of Dice", LimitField::NumDice, &Values::numDice, {},
         &Entry::disablesNumDice, &LabelFields::NumDice, WizardField::NumDice},
        {&Setting::DieSize, cmbDieSize, cmbDieSize->lineEdit(), cmdDieSizeMinus, cmdDieSizePlus,
         "Die Size", LimitField::DieSize, &Values::dieSize, {},
         nullptr, &LabelFields::DieSize, WizardField::DieSize},
        {&Setting::DieParam, txtDieParam, txtDieParam, cmdDieParamMinus, cmdDieParamPlus,
         "Dice Parameters", LimitField::DieParam, &Values::dieParam, {},
         &Entry::disablesParameter, &LabelFields::DieParam, WizardField::DieParam},
        {&Setting::DieAdder, txtDieAdder, txtDieAdder, cmdDieAdderMinus, cmdDieAdderPlus,
         "Add to each individual die", LimitField::DieAdder, &Values::dieAdder, {},
         nullptr, &LabelFields::DieAdder, WizardField::DieAdder},
        {&Setting::TotalAdder, txtTotalAdder, txtTotalAdder, cmdTotalAdderMinus, cmdTotalAdderPlus,
         "Add to the total result", std::nullopt, nullptr, {lowest, highest},
         &Entry::disablesTotalModifiers, &LabelFields::TotalAdder, WizardField::TotalAdder},
        {&Setting::TotalMultiplier, txtTotalMultiplier, txtTotalMultiplier,
         cmdTotalMultiplierMinus, cmdTotalMultiplierPlus,
         "Multiply by", std::nullopt, nullptr, {1, highest},
         &Entry::disablesTotalModifiers, &LabelFields::TotalMultiplier,
         WizardField::TotalMultiplier},
    }};
    // clang-format on
}

// The design's places hold where its texts fit; a caption or a hint that needs more room widens
// or heightens its column or row, and every frame keeps clear of the dialog's edges.
void frmDiceSettings::fitToTexts()
{
    LayoutGrowth::widenForCaptions(this);
    QStringList typeHints;
    QStringList parameterHints;
    for (const DieTypeEntry& entry : DieTypeEntries()) {
        typeHints << QString::fromUtf8(entry.typeExplanation);
        parameterHints << QString::fromUtf8(entry.parameterExplanation);
    }
    LayoutGrowth::heightenForTexts(this, lblDieTypeExplanation, typeHints);
    LayoutGrowth::heightenForTexts(this, lblParameterExplanation, parameterHints);
    LayoutGrowth::fitAround(this, twips(0, 0, EdgeMarginTwips, EdgeMarginTwips).width());
}

// A screen reader names a field by the label that is its buddy; without one it falls back to the
// frame's caption, which would call every field of a frame alike. The fields without a caption
// of their own are named after their frame, and the two "Add" fields also say which heading
// they stand under.
void frmDiceSettings::nameFields()
{
    lblNumDice->setBuddy(txtNumDice);
    lblDieSize->setBuddy(cmbDieSize);
    lblDieType->setBuddy(cmbDieType);
    lblDieAdder->setBuddy(txtDieAdder);
    lblTotalAdder->setBuddy(txtTotalAdder);
    lblTotalMultiplier->setBuddy(txtTotalMultiplier);
    cmbDieSize->lineEdit()->setAccessibleName(lblDieSize->text());

    txtLabel->setAccessibleName(fraButtonLabel->title());
    txtDieParam->setAccessibleName(fraParameters->title());
    cmbWizard->setAccessibleName(fraDieWizard->title());
    txtDieAdder->setAccessibleDescription(lblToIndividualDice->text());
    txtTotalAdder->setAccessibleDescription(lblToTotal->text());
    txtTotalMultiplier->setAccessibleDescription(lblToTotal->text());
}

void frmDiceSettings::createLabelFrame()
{
    fraButtonLabel = frame(this, u"fraButtonLabel"_s, u"Button Label"_s, twips(0, 0, 3855, 615));
    txtLabel = place(new QLineEdit(fraButtonLabel), u"txtLabel"_s, twips(120, 240, 2655, 285));
    cmdAutoLabel =
        button(fraButtonLabel, u"cmdAutoLabel"_s, u"Automatic"_s, twips(2760, 240, 975, 300));
}

void frmDiceSettings::createBasicsFrame()
{
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    fraBasics = frame(this, u"fraBasics"_s, u"Basics"_s, twips(0, 720, 3855, 2055));

    lblNumDice =
        label(fraBasics, u"lblNumDice"_s, u"Number of Dice:"_s, twips(120, 285, 1215, 255), right);
    txtNumDice = field(prompts_, fraBasics, u"txtNumDice"_s, KeyFilter::Digits, 4, u"1"_s,
                       twips(1440, 240, 1815, 285));
    std::tie(cmdNumDiceMinus, cmdNumDicePlus) =
        spinButtons(fraBasics, u"NumDice"_s, 3240, 240, u"Fewer dice"_s, u"More dice"_s);

    lblDieSize =
        label(fraBasics, u"lblDieSize"_s, u"Die Size:"_s, twips(120, 645, 1215, 255), right);
    cmbDieSize = place(new QComboBox(fraBasics), u"cmbDieSize"_s, twips(1440, 600, 1830, 315));
    cmbDieSize->setEditable(true);
    cmbDieSize->setLineEdit(new FieldEdit(prompts_, KeyFilter::Digits, 0, cmbDieSize));
    cmbDieSize->lineEdit()->setObjectName(u"cmbDieSizeText"_s);
    // The list only offers sizes: typing neither completes a text nor adds an entry.
    cmbDieSize->setCompleter(nullptr);
    cmbDieSize->setInsertPolicy(QComboBox::NoInsert);
    cmbDieSize->addItems({u"4"_s, u"6"_s, u"8"_s, u"10"_s, u"12"_s, u"20"_s, u"30"_s, u"100"_s});
    cmbDieSize->setCurrentIndex(-1);
    cmbDieSize->setEditText(u"20"_s);
    std::tie(cmdDieSizeMinus, cmdDieSizePlus) =
        spinButtons(fraBasics, u"DieSize"_s, 3240, 600, u"Smaller die"_s, u"Larger die"_s);

    lblDieType =
        label(fraBasics, u"lblDieType"_s, u"Die Type:"_s, twips(120, 1020, 1215, 255), right);
    cmbDieType = place(new QComboBox(fraBasics), u"cmbDieType"_s, twips(1440, 960, 2295, 315));
    for (const DieTypeEntry& entry : DieTypeEntries())
        cmbDieType->addItem(QString::fromUtf8(entry.listText), int(entry.code));
    // No die type is selected until the first opening selects one.
    cmbDieType->setCurrentIndex(-1);
    lblDieTypeExplanation =
        explanation(fraBasics, u"lblDieTypeExplanation"_s, twips(120, 1320, 3615, 615));
}

void frmDiceSettings::createParametersFrame()
{
    fraParameters =
        frame(this, u"fraParameters"_s, u"Dice Parameters"_s, twips(0, 2880, 3855, 1215));
    lblParameterExplanation =
        explanation(fraParameters, u"lblParameterExplanation"_s, twips(135, 240, 3615, 495));
    txtDieParam = field(prompts_, fraParameters, u"txtDieParam"_s, KeyFilter::Digits, 0, {},
                        twips(120, 840, 3135, 285));
    std::tie(cmdDieParamMinus, cmdDieParamPlus) = spinButtons(
        fraParameters, u"DieParam"_s, 3240, 840, u"Lower parameter"_s, u"Higher parameter"_s);
}

void frmDiceSettings::createWizardFrame()
{
    fraDieWizard = frame(this, u"fraDieWizard"_s, u"Die Wizard"_s, twips(3960, 0, 2415, 1095));
    cmbWizard = place(new QComboBox(fraDieWizard), u"cmbWizard"_s, twips(120, 240, 2175, 315));
    for (const WizardPreset& preset : WizardPresets())
        cmbWizard->addItem(preset.Entry);
    cmbWizard->setCurrentIndex(-1);
    cmdWizard =
        button(fraDieWizard, u"cmdWizard"_s, u"Set die magically!"_s, twips(120, 600, 2175, 375));
    cmdWizard->setEnabled(false);
}

void frmDiceSettings::createModifiersFrame()
{
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    QGroupBox* f = fraModifiers =
        frame(this, u"fraModifiers"_s, u"Modify Rolls"_s, twips(3960, 1200, 2415, 1695));

    lblToIndividualDice = label(f, u"lblToIndividualDice"_s, u"To each individual die:"_s,
                                twips(120, 240, 2055, 255));
    lblDieAdder = label(f, u"lblDieAdder"_s, u"Add"_s, twips(120, 510, 735, 255), right);
    txtDieAdder = field(prompts_, f, u"txtDieAdder"_s, KeyFilter::DigitsAndSign, 4, u"0"_s,
                        twips(960, 480, 855, 285));
    std::tie(cmdDieAdderMinus, cmdDieAdderPlus) =
        spinButtons(f, u"DieAdder"_s, 1800, 480, u"Less to each die"_s, u"More to each die"_s);

    lblToTotal = label(f, u"lblToTotal"_s, u"To the total result:"_s, twips(120, 840, 1575, 255));
    lblTotalAdder = label(f, u"lblTotalAdder"_s, u"Add"_s, twips(120, 1110, 735, 255), right);
    txtTotalAdder = field(prompts_, f, u"txtTotalAdder"_s, KeyFilter::DigitsAndSign, 4, u"0"_s,
                          twips(960, 1080, 855, 285));
    std::tie(cmdTotalAdderMinus, cmdTotalAdderPlus) =
        spinButtons(f, u"TotalAdder"_s, 1800, 1080, u"Less to the total"_s, u"More to the total"_s);

    lblTotalMultiplier =
        label(f, u"lblTotalMultiplier"_s, u"Multiply by"_s, twips(120, 1350, 735, 255), right);
    txtTotalMultiplier = field(prompts_, f, u"txtTotalMultiplier"_s, KeyFilter::Digits, 4, u"1"_s,
                               twips(960, 1320, 855, 285));
    std::tie(cmdTotalMultiplierMinus, cmdTotalMultiplierPlus) = spinButtons(
        f, u"TotalMultiplier"_s, 1800, 1320, u"Smaller multiplier"_s, u"Larger multiplier"_s);
}

void frmDiceSettings::createSortFrame()
{
    fraSortRolls = frame(this, u"fraSortRolls"_s, u"Sort Rolls"_s, twips(3960, 3000, 1455, 1095));
    const auto option = [this](const QString& name, const QString& caption, int top) {
        return place(new QRadioButton(caption, fraSortRolls), name, twips(120, top, 1215, 255));
    };
    optSortNone = option(u"optSortNone"_s, u"None"_s, 240);
    optSortAscending = option(u"optSortAscending"_s, u"Ascending"_s, 480);
    optSortDescending = option(u"optSortDescending"_s, u"Descending"_s, 720);
    optSortNone->setChecked(true);
}

void frmDiceSettings::createButtons()
{
    // In the room between the modifiers and OK: the odds of the fields as they stand. Made
    // first, so that Tab reaches the three buttons from the top down.
    cmdOdds = button(this, u"cmdOdds"_s, u"Odds\u2026"_s, twips(5520, 2925, 855, 300));
    cmdOdds->setAutoDefault(false);
    cmdOK = button(this, u"cmdOK"_s, u"OK"_s, twips(5520, 3240, 855, 375));
    cmdOK->setDefault(true);
    cmdCancel = button(this, u"cmdCancel"_s, u"Cancel"_s, twips(5520, 3720, 855, 375));
}
