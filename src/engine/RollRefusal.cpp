/*
 * Builds the refusals, pairing a short headline with an explanation: overflow and too many dice
 * have fixed wording, the other two pass on the caller's reason unchanged.
 */
#include "engine/RollRefusal.h"

RollRefusal RollRefusal::overflow()
{
    return {QStringLiteral("Overflow!"),
            QStringLiteral("The result does not fit between -32768 and 32767.")};
}

RollRefusal RollRefusal::tooManyDice()
{
    return {QStringLiteral("Too many dice!"),
            QStringLiteral("At most %1 dice can be rolled at once.").arg(MaxRolledDice)};
}

RollRefusal RollRefusal::impossibleDie(const QString& why)
{
    return {QStringLiteral("Impossible die!"), why};
}

RollRefusal RollRefusal::endlessRoll(const QString& why)
{
    return {QStringLiteral("Endless roll!"), why};
}
