#include "engine/RollContext.h"

namespace {
// A die's text is mostly a number with a blank; reserving this much per die avoids regrowth.
constexpr qsizetype TypicalTextLength = 4;
} // namespace

RollContext::RollContext(const clsDiceSetting& setting, RandomSource& source, QString& details,
                         int positions)
    : setting(setting), details(details), source_(source), positions_(positions),
      values_(positions + 1, qint16(0)), texts_(positions + 1)
{
    pool_.reserve(positions * TypicalTextLength);
}

void RollContext::beginText(int position)
{
    current_ = position;
    texts_[position] = {pool_.size(), pool_.size()};
}

void RollContext::appendText(QStringView text)
{
    pool_.append(text);
    endText();
}

void RollContext::appendText(QChar character)
{
    pool_.append(character);
    endText();
}

void RollContext::appendTextPlain(int number)
{
    appendPlain(pool_, number);
    endText();
}

void RollContext::appendTextPadded(int number)
{
    appendPadded(pool_, number);
    endText();
}

QStringView RollContext::text(qint64 position) const
{
    if (position < 1 || position > positions_)
        return {};
    const RollText& slice = texts_[position];
    return QStringView(pool_).sliced(slice.begin, slice.end - slice.begin);
}

void RollContext::sortRolls(int count, int order)
{
    SortRolls(std::span<qint16>(values_.data(), values_.size()),
              std::span<RollText>(texts_.data(), texts_.size()), count, order);
}

void RollContext::commonListing(QStringView separator)
{
    if (setting.SortType != 0)
        sortRolls(positions_, setting.SortType);
    listTexts(positions_, separator);
}

void RollContext::listTexts(int count, QStringView separator)
{
    details.reserve(details.size() + pool_.size() + count * separator.size());
    for (int i = 1; i <= count; ++i) {
        details.append(text(i));
        details.append(separator);
    }
}

void RollContext::commonResult()
{
    const qint16 multiplied = checkedMul(total, setting.TotalMultiplier);
    result = plainForm(checkedAdd(multiplied, setting.TotalAdder));
}
