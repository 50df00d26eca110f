/*
 * Builds the results that need more than a kind and a total, and gives them a hash and a digit
 * form. Each builder starts from ofKind, so fields its kind does not use keep their defaults;
 * equality and the hash take in every field.
 */
#include "engine/RollOutcome.h"

#include <QHashFunctions>

#include <algorithm>
#include <utility>

RollResult RollResult::bodyAndStun(qint16 body, qint16 stun)
{
    RollResult result = ofKind(ResultKind::BodyAndStun);
    result.body = body;
    result.stun = stun;
    return result;
}

RollResult RollResult::botch(qint16 botches)
{
    RollResult result = ofKind(ResultKind::Botch);
    result.botches = botches;
    return result;
}

RollResult RollResult::digitsOf(std::vector<qint16> digits)
{
    RollResult result = ofKind(ResultKind::Digits);
    result.digits = std::move(digits);
    return result;
}

RollResult RollResult::refused(RefusalKind kind)
{
    RollResult result = ofKind(ResultKind::Refused);
    result.refusal = kind;
    return result;
}

size_t qHash(const RollResult& result, size_t seed) noexcept
{
    // 0x10000 lies outside qint16 and -1 outside RefusalKind, so a missing total or refusal is not
    // mistaken for a real one.
    const size_t parts =
        qHashMulti(seed, static_cast<int>(result.kind), result.total ? int(*result.total) : 0x10000,
                   result.body, result.stun, result.botches,
                   result.refusal ? static_cast<int>(*result.refusal) : -1);
    return qHashRange(result.digits.begin(), result.digits.end(), parts);
}

void appendDigits(std::vector<qint16>& digits, int value)
{
    if (value >= 0 && value <= 9) {
        digits.push_back(static_cast<qint16>(value));
        return;
    }
    const std::size_t first = digits.size();
    // Negated as unsigned, since the lowest int has no positive counterpart.
    unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : value;
    do {
        digits.push_back(static_cast<qint16>(magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    // Digits come out last first. Only those appended here are reversed, so -12 goes from 2, 1 to
    // 1, 2 and then -1, 2.
    std::reverse(digits.begin() + static_cast<std::ptrdiff_t>(first), digits.end());
    if (value < 0)
        digits[first] = static_cast<qint16>(-digits[first]);
}
