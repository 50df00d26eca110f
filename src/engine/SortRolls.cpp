#include "engine/SortRolls.h"

#include "model/SortOrder.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace {

// A tournament tree over positions 1..count whose every node holds the smallest entry below
// it. An entry packs the sort key above the position, so the smallest entry is the earliest
// position among the smallest keys: exactly the selection sort's next pick. Comparing packed
// entries is a plain minimum, without the unpredictable branches of comparing key and
// position apart; a placed position is taken out by the largest entry, which no real entry
// reaches.
template <typename Entry> class EarliestBestTree {
public:
    static constexpr Entry Absent = std::numeric_limits<Entry>::max();
    static constexpr int PositionBits = std::numeric_limits<Entry>::digits / 2;

    // nodes is the tree's storage, kept by the caller between sorts.
    EarliestBestTree(const std::vector<std::uint32_t>& keys, int count, std::vector<Entry>& nodes)
        : leaves_(static_cast<int>(std::bit_ceil(static_cast<unsigned>(count)))), nodes_(nodes)
    {
        nodes_.assign(2 * static_cast<std::size_t>(leaves_), Absent);
        for (int position = 1; position <= count; ++position)
            nodes_[leaf(position)] = entry(keys[position], position);
        for (int node = leaves_ - 1; node >= 1; --node)
            nodes_[node] = std::min(nodes_[2 * node], nodes_[2 * node + 1]);
    }

    int best() const { return static_cast<int>(nodes_[1] & PositionMask); }

    // Position i is placed and leaves the tree; position moved, when it differs from i, now
    // holds key. Both paths are brought up to date, the shared part once.
    void place(int i, int moved, std::uint32_t key)
    {
        std::size_t a = leaf(i);
        nodes_[a] = Absent;
        if (moved != i) {
            std::size_t b = leaf(moved);
            nodes_[b] = entry(key, moved);
            while ((a >>= 1) != (b >>= 1)) {
                refresh(a);
                refresh(b);
            }
        } else {
            a >>= 1;
        }
        for (; a >= 1; a >>= 1)
            refresh(a);
    }

private:
    static constexpr Entry PositionMask = (Entry(1) << PositionBits) - 1;

    static Entry entry(std::uint32_t key, int position)
    {
        return (Entry(key) << PositionBits) | Entry(position);
    }
    std::size_t leaf(int position) const { return leaves_ + position - 1; }
    void refresh(std::size_t node)
    {
        nodes_[node] = std::min(nodes_[2 * node], nodes_[2 * node + 1]);
    }

    int leaves_;
    std::vector<Entry>& nodes_;
};

// Sorts positions 1..count of keys, handing each exchange of two positions to exchange.
template <typename Entry, typename Exchange>
void sortWithTree(std::vector<std::uint32_t>& keys, int count, Exchange exchange)
{
    // Kept between sorts, so sorting many dice reuses memory rather than faulting pages in.
    thread_local std::vector<Entry> nodes;
    EarliestBestTree<Entry> tree(keys, count, nodes);
    for (int i = 1; i <= count - 1; ++i) {
        const int best = tree.best();
        if (best != i) {
            exchange(i, best);
            std::swap(keys[i], keys[best]);
        }
        tree.place(i, best, keys[best]);
    }
}

// Keys 0..65535 that grow as the wanted order goes: the value itself shifted up for ascending,
// mirrored for descending; positions 1..count, as valueAt(position) gives them.
template <typename ValueAt>
std::vector<std::uint32_t>& sortKeys(int count, int order, ValueAt valueAt)
{
    thread_local std::vector<std::uint32_t> keys;
    keys.assign(count + 1, 0);
    for (int position = 1; position <= count; ++position) {
        const int value = valueAt(position);
        keys[position] = static_cast<std::uint32_t>(order == SortOrder::Ascending ? value + 32768
                                                                                  : 32767 - value);
    }
    return keys;
}

// Sixteen bits hold the positions of any roll. SortRolls itself takes spans of any length (its
// tests sort 70000 positions), so longer spans take wider entries rather than a wrong order;
// rolls never pay for that, as they always take the narrow path.
template <typename Exchange>
void sortPositions(std::vector<std::uint32_t>& keys, int count, Exchange exchange)
{
    if (count < 0xFFFF)
        sortWithTree<std::uint32_t>(keys, count, exchange);
    else
        sortWithTree<std::uint64_t>(keys, count, exchange);
}

bool sorts(int order)
{
    return order == SortOrder::Ascending || order == SortOrder::Descending;
}

} // namespace

void SortRolls(std::span<qint16> values, std::span<RollText> texts, int count, int order)
{
    const auto positions = static_cast<qsizetype>(std::min(values.size(), texts.size())) - 1;
    count = static_cast<int>(std::min<qsizetype>(count, positions));
    if (!sorts(order) || count < 2)
        return;
    auto& keys = sortKeys(count, order, [values](int position) { return values[position]; });
    sortPositions(keys, count, [values, texts](int i, int best) {
        std::swap(values[i], values[best]);
        std::swap(texts[i], texts[best]);
    });
}

void SortRolls(std::span<RolledDie> dice, int count, int order)
{
    count = static_cast<int>(std::min<qsizetype>(count, static_cast<qsizetype>(dice.size())));
    if (!sorts(order) || count < 2)
        return;
    // Position p of the sort is dice[p - 1].
    auto& keys = sortKeys(count, order, [dice](int position) { return dice[position - 1].value; });
    sortPositions(keys, count, [dice](int i, int best) { std::swap(dice[i - 1], dice[best - 1]); });
}
