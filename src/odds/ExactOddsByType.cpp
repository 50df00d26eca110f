/*
 * Picks the exact computation for a die type from a constant table of codes and functions. Related
 * types share one function, which tells them apart by the setting's DieType.
 */
#include "model/DieTypeCode.h"
#include "odds/ExactOdds.h"

#include <utility>

using namespace ExactOddsDetail;

namespace {

using namespace DieTypeCode;

// One row for each type in the registry; a test checks that none is missing.
// clang-format off
constexpr std::pair<qint16, ExactComputation> Computations[] = {
    {Total, exactTotals},
    {TotalHighest, exactKeeping},
    {TotalLowest, exactKeeping},
    {DigitDice, exactDigits},
    {OpenEnded, exactOpen},
    {OpenHigh, exactOpen},
    {OpenLow, exactOpen},
    {CountUnder, exactThreshold},
    {CountOver, exactThreshold},
    {TotalUnder, exactThreshold},
    {TotalOver, exactThreshold},
    {Averaging, exactAveraging},
    {Fudge, exactFudge},
    {ArsMagica, exactArsMagica},
    {Champions, exactChampions},
    {Exalted, exactExalted},
    {WegWild, exactWegWild},
    {SeriesCount, exactSeries},
    {Divided, exactDivided},
};
// clang-format on

} // namespace

ExactComputation exactComputationFor(qint16 dieType)
{
    // A plain linear search: the first matching row wins, so a second row for the same code would
    // never be reached. Callers must test for nullptr before calling the result.
    for (const auto& [code, computation] : Computations) {
        if (code == dieType)
            return computation;
    }
    return nullptr;
}
