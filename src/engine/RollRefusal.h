#pragma once

#include <QString>

// Why a roll gives no number: its result text and a details text that says why in plain words.
// The engine throws it from the first step that cannot go on and Roll catches it, so a refused
// or overflowing roll never shows a partial listing.
struct RollRefusal {
    QString result;
    QString details;

    // A count, sum, difference or product left -32768..32767.
    static RollRefusal overflow();
    // More dice than the working storage holds.
    static RollRefusal tooManyDice();
    // A die that cannot be rolled (no faces, a face table it would leave, ...); why says which.
    static RollRefusal impossibleDie(const QString& why);
    // A reroll chain or series that no roll could end; why says which.
    static RollRefusal endlessRoll(const QString& why);
};

// The most dice one roll holds.
inline constexpr int MaxRolledDice = 9999;
