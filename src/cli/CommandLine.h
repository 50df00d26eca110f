#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// What tavix-roll was asked to do, read from its arguments (without the program name).
struct CommandLine {
    // One thing to roll, in the order the arguments give them.
    struct Roll {
        enum class Kind { Notation, Setting, Button };
        Kind kind = Kind::Notation;
        QString text; // the notation or the --setting list
        int button = 0;
    };

    QList<Roll> rolls;
    int count = 1;
    bool json = false;
    bool odds = false; // the odds of each setting instead of a roll
    bool csv = false;  // with odds: as CSV
    // With odds: the seconds each setting's odds may take before the best estimate is printed.
    std::optional<double> maxTime;
    // One expression per line of standard input, each answered at once: asked for with --lines,
    // or when nothing is given to roll and the input is not a terminal.
    bool lines = false;
    bool help = false;
    bool version = false;
    std::optional<QString> page;
    QString error; // a usage error; nothing else is valid when it is set
};

inline constexpr int MaxCount = 1'000'000;
inline constexpr int MaxSeconds = 86'400;

CommandLine parseCommandLine(const QStringList& arguments, bool inputIsTerminal = true);
