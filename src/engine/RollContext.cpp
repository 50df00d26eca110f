/*
 * Sizes the outcome's dice for a roll and sorts them in place.
 */
#include "engine/RollContext.h"

#include "engine/SortRolls.h"
#include "model/SortOrder.h"

RollContext::RollContext(const clsDiceSetting& setting, RandomSource& source, RollOutcome& outcome,
                         int positions)
    : setting(setting), outcome(outcome), source_(source), positions_(positions)
{
    outcome.dice.assign(static_cast<std::size_t>(positions), RolledDie{});
    // Taken after assign(), which may move the storage; addDie() renews it likewise.
    dice_ = outcome.dice.data();
}

void RollContext::sortRolls(int count, int order)
{
    // The span covers every position, even when count is smaller.
    SortRolls(std::span<RolledDie>(dice_, static_cast<std::size_t>(positions_)), count, order);
}

void RollContext::commonListing()
{
    if (setting.SortType != SortOrder::None)
        sortRolls(positions_, setting.SortType);
}
