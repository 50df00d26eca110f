#include "engine/SortRolls.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <utility>
#include <vector>

namespace {

// A tournament tree over positions 1..count: every node holds the position of the earliest
// smallest key below it, 0 standing for "no position". A position that has been placed is
// taken out, so the root always names the selection sort's next pick.
class EarliestBestTree {
public:
    EarliestBestTree(std::vector<int>& keys, int count)
        : keys_(keys), leaves_(static_cast<int>(std::bit_ceil(static_cast<unsigned>(count)))),
          nodes_(2 * leaves_, 0)
    {
        for (int position = 1; position <= count; ++position)
            nodes_[leaves_ + position - 1] = position;
        for (int node = leaves_ - 1; node >= 1; --node)
            nodes_[node] = better(nodes_[2 * node], nodes_[2 * node + 1]);
    }

    int best() const { return nodes_[1]; }

    // Puts position back with its current key, or takes it out when present is false.
    void update(int position, bool present)
    {
        int node = leaves_ + position - 1;
        nodes_[node] = present ? position : 0;
        for (node /= 2; node >= 1; node /= 2)
            nodes_[node] = better(nodes_[2 * node], nodes_[2 * node + 1]);
    }

private:
    int better(int a, int b) const
    {
        if (a == 0)
            return b;
        if (b == 0)
            return a;
        // Strictly smaller wins; among equal keys the earlier position stays best.
        if (keys_[b] < keys_[a] || (keys_[b] == keys_[a] && b < a))
            return b;
        return a;
    }

    const std::vector<int>& keys_;
    int leaves_;
    std::vector<int> nodes_;
};

} // namespace

void SortRolls(std::span<qint16> values, std::span<RollText> texts, int count, int order)
{
    if (order != 1 && order != 2)
        return;
    const auto positions = static_cast<qsizetype>(std::min(values.size(), texts.size())) - 1;
    count = static_cast<int>(std::min<qsizetype>(count, positions));
    if (count < 2)
        return;

    // Descending is ascending on negated keys; an int holds the negation of -32768.
    std::vector<int> keys(count + 1, 0);
    for (int position = 1; position <= count; ++position)
        keys[position] = order == 1 ? values[position] : -values[position];

    EarliestBestTree tree(keys, count);
    for (int i = 1; i <= count - 1; ++i) {
        const int best = tree.best();
        if (best != i) {
            std::swap(values[i], values[best]);
            std::swap(texts[i], texts[best]);
            std::swap(keys[i], keys[best]);
            tree.update(best, true);
        }
        tree.update(i, false);
    }
}
