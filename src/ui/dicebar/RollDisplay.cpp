#include "ui/dicebar/RollDisplay.h"

#include "engine/DieTypeRegistry.h"
#include "engine/NumberForms.h"
#include "engine/RollFormatter.h"
#include "model/clsDiceSetting.h"
#include "odds/OddsDistribution.h"
#include "ui/ShortenedLabel.h"
#include "ui/dicebar/DiceBarAccessible.h"

#include <QAbstractItemView>
#include <QEvent>

using namespace Qt::StringLiterals;

QString detailsWithModifiers(const clsDiceSetting& setting, bool resultIsNumber,
                             const QString& details)
{
    const DieTypeEntry* entry = FindDieTypeEntry(setting.DieType);
    const bool multiplied = setting.TotalMultiplier != 1;
    const bool added = setting.TotalAdder != 0;
    if (!entry || entry->disablesTotalModifiers || details.isEmpty() || (!multiplied && !added) ||
        !resultIsNumber)
        return details;
    QString shown = details;
    if (multiplied) {
        // A list of dice is multiplied as a whole.
        if (shown.contains(u','))
            shown = u'(' + shown + u')';
        shown += u" \u00d7 "_s + plainForm(setting.TotalMultiplier);
    }
    if (added)
        shown += (setting.TotalAdder < 0 ? u" - "_s : u" + "_s) +
                 plainForm(std::abs(int(setting.TotalAdder)));
    return shown;
}

RollDisplay::RollDisplay(ShortenedLabel* result, ShortenedLabel* details, QAbstractItemView* log,
                         QWidget* palettes)
    : QObject(palettes), result_(result), details_(details), log_(log), palettes_(palettes)
{
    palettes_->installEventFilter(this);
    result_->setFullText(resultText_);
    paint();
}

void RollDisplay::showRoll(const QString& label, const clsDiceSetting& setting,
                           const RollTexts& texts, bool resultIsNumber)
{
    resultText_ = texts.result;
    detailsText_ = texts.details;
    result_->setFullText(texts.result);
    // A button without a label is named by its dice.
    result_->setCaption(label.isEmpty() ? DiceBarAccessible::rollButtonDescription(setting)
                                        : label);
    details_->setFullText(detailsWithModifiers(setting, resultIsNumber, texts.details));
    tone_ = DiceBarLook::other(tone_);
    copied_ = nullptr;
    paint();
}

QString RollDisplay::copy(const ShortenedLabel* label)
{
    copied_ = label;
    paint();
    return label == result_ ? resultText_ : detailsText_;
}

bool RollDisplay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == palettes_ && event->type() == QEvent::PaletteChange)
        paint();
    return QObject::eventFilter(watched, event);
}

void RollDisplay::paint()
{
    const QPalette& palette = palettes_->palette();
    DiceBarLook::paintResult(result_, palette, tone_, copied_ == result_);
    DiceBarLook::paintDetails(details_, palette, copied_ == details_);
    DiceBarLook::paintRollsLog(log_, palette);
}
