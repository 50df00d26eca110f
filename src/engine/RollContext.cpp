#include "engine/RollContext.h"

#include <algorithm>
#include <vector>

// The working storage of a roll. Each thread keeps one between its rolls, so a roll of many
// dice reuses memory rather than faulting fresh pages in every time; every roll starts with its
// positions zeroed and its pool empty, so nothing carries over.
struct RollContext::Storage {
    std::vector<qint16> values;
    std::vector<RollText> texts;
    std::unique_ptr<char16_t[]> pool;
    qsizetype poolCapacity = 0;
    bool inUse = false;
};

namespace {
// A die's text is mostly a number with a blank; room for this much per die avoids regrowth.
constexpr qsizetype TypicalTextLength = 4;
// A pool grown past this by a roll of long chains is given back when the roll ends.
constexpr qsizetype KeptPoolCapacity = 1 << 20;
} // namespace

RollContext::RollContext(const clsDiceSetting& setting, RandomSource& source, QString& details,
                         int positions)
    : setting(setting), details(details), source_(source), positions_(positions)
{
    thread_local Storage kept;
    if (kept.inUse)
        own_ = std::make_unique<Storage>();
    storage_ = own_ ? own_.get() : &kept;
    storage_->inUse = true;
    storage_->values.assign(positions + 1, qint16(0));
    storage_->texts.assign(positions + 1, RollText{});
    values_ = storage_->values.data();
    texts_ = storage_->texts.data();
    pool_ = storage_->pool.get();
    poolCapacity_ = storage_->poolCapacity;
    if (poolCapacity_ < positions * TypicalTextLength)
        growPool(positions * TypicalTextLength);
}

RollContext::~RollContext()
{
    if (storage_->poolCapacity > KeptPoolCapacity) {
        storage_->pool.reset();
        storage_->poolCapacity = 0;
    }
    storage_->inUse = false;
}

void RollContext::growPool(qsizetype n)
{
    const qsizetype capacity = std::max(poolSize_ + n, 2 * poolCapacity_ + 16);
    auto grown = std::make_unique_for_overwrite<char16_t[]>(capacity);
    std::copy_n(pool_, poolSize_, grown.get());
    storage_->pool = std::move(grown);
    storage_->poolCapacity = capacity;
    pool_ = storage_->pool.get();
    poolCapacity_ = capacity;
}

void RollContext::beginText(int position)
{
    current_ = position;
    texts_[position] = {poolSize_, poolSize_};
}

void RollContext::appendText(QStringView text)
{
    std::copy_n(text.utf16(), text.size(), poolSpace(text.size()));
    poolSize_ += text.size();
    endText();
}

void RollContext::appendText(QChar character)
{
    *poolSpace(1) = character.unicode();
    ++poolSize_;
    endText();
}

void RollContext::appendTextPlain(int number)
{
    poolSize_ += writePlain(poolSpace(MaxNumberLength), number);
    endText();
}

void RollContext::appendTextPadded(int number)
{
    poolSize_ += writePadded(poolSpace(MaxNumberLength), number);
    endText();
}

void RollContext::appendTextBracketed(int number)
{
    appendText(QLatin1Char('['));
    appendTextPlain(number);
    appendText(QLatin1Char(']'));
}

void RollContext::setDiePadded(int position, qint16 value)
{
    setValue(position, value);
    beginText(position);
    appendTextPadded(value);
}

QStringView RollContext::text(qint64 position) const
{
    if (position < 1 || position > positions_)
        return {};
    const RollText& slice = texts_[position];
    return QStringView(pool_ + slice.begin, slice.end - slice.begin);
}

void RollContext::sortRolls(int count, int order)
{
    SortRolls(std::span<qint16>(values_, positions_ + 1),
              std::span<RollText>(texts_, positions_ + 1), count, order);
}

void RollContext::commonListing(QStringView separator)
{
    if (setting.SortType != SortOrder::None)
        sortRolls(positions_, setting.SortType);
    listTexts(positions_, separator);
}

void RollContext::listTexts(int count, QStringView separator)
{
    // One resize, then plain copies: the listing of many dice is the longest text of a roll.
    count = std::min(count, positions_);
    qsizetype length = 0;
    for (int i = 1; i <= count; ++i)
        length += texts_[i].end - texts_[i].begin + separator.size();
    const qsizetype start = details.size();
    details.resize(start + length);
    char16_t* out = reinterpret_cast<char16_t*>(details.data()) + start;
    for (int i = 1; i <= count; ++i) {
        const RollText& slice = texts_[i];
        out = std::copy(pool_ + slice.begin, pool_ + slice.end, out);
        out = std::copy_n(separator.utf16(), separator.size(), out);
    }
}

void RollContext::commonResult()
{
    result = plainForm(withTotalModifiers(total));
}
