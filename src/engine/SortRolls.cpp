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

template <typename Entry>
void sortWithTree(std::span<qint16> values, std::span<RollText> texts, int count,
                  std::vector<std::uint32_t>& keys)
{
    // Kept between sorts, so sorting many dice reuses memory rather than faulting pages in.
    thread_local std::vector<Entry> nodes;
    EarliestBestTree<Entry> tree(keys, count, nodes);
    for (int i = 1; i <= count - 1; ++i) {
        const int best = tree.best();
        if (best != i) {
            std::swap(values[i], values[best]);
            std::swap(texts[i], texts[best]);
            std::swap(keys[i], keys[best]);
        }
        tree.place(i, best, keys[best]);
    }
}

} // namespace

void SortRolls(std::span<qint16> values, std::span<RollText> texts, int count, int order)
{
    if (order != SortOrder::Ascending && order != SortOrder::Descending)
        return;
    const auto positions = static_cast<qsizetype>(std::min(values.size(), texts.size())) - 1;
    count = static_cast<int>(std::min<qsizetype>(count, positions));
    if (count < 2)
        return;

    // Keys 0..65535 that grow as the wanted order goes: the value itself shifted up for
    // ascending, mirrored for descending.
    thread_local std::vector<std::uint32_t> keys;
    keys.assign(count + 1, 0);
    for (int position = 1; position <= count; ++position)
        keys[position] = static_cast<std::uint32_t>(
            order == SortOrder::Ascending ? values[position] + 32768 : 32767 - values[position]);

    // Sixteen bits hold the positions of any roll. SortRolls itself takes spans of any length
    // (its tests sort 70000 positions), so longer spans take wider entries rather than a
    // wrong order; rolls never pay for that, as they always take the narrow path.
    if (count < 0xFFFF)
        sortWithTree<std::uint32_t>(values, texts, count, keys);
    else
        sortWithTree<std::uint64_t>(values, texts, count, keys);
}
