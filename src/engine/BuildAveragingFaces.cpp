#include "engine/BuildAveragingFaces.h"

int averagingParamLimit(int size)
{
    // size / 3 + 0.5 rounded down, in whole numbers; only sizes 1..100 ever ask.
    return (2 * size + 3) / 6;
}

void BuildAveragingFaces(std::span<qint16, AveragingFaceTableSize> faces, int size, int param)
{
    if (size < 1 || size > MaxAveragingFaces)
        return;
    for (int j = 1; j <= size; ++j)
        faces[j] = static_cast<qint16>(j);

    // k runs 1, 2, then 1, 2, 3, then 1, 2, 3, 4, ...: each round reaches one face further out
    // than the last round of the previous cycle.
    int k = 0;
    int cycle = 2;
    for (int round = 0; round < param; ++round) {
        ++k;
        if (k > cycle) {
            ++cycle;
            k = 1;
        }
        int lo = size % 2 == 1 ? size / 2 + 1 : size / 2;
        int hi = size % 2 == 1 ? lo : size / 2 + 1;
        // Step over runs of equal values, so each repetition reaches the next distinct value.
        // The position tests come first, so no read leaves 1..size.
        for (int step = 1; step < k; ++step) {
            while (lo > 2 && faces[lo - 1] == faces[lo])
                --lo;
            --lo;
            while (hi < size - 1 && faces[hi + 1] == faces[hi])
                ++hi;
            ++hi;
        }
        // The lowest value drops out and faces(lo) stands twice; likewise at the high side.
        for (int j = 1; j <= lo - 1; ++j)
            faces[j] = faces[j + 1];
        for (int j = size; j >= hi + 1; --j)
            faces[j] = faces[j - 1];
    }
}
