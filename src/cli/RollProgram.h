#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>

// Exit statuses of tavix-roll.
namespace ExitStatus {
inline constexpr int Rolled = 0;
inline constexpr int NoResult = 1; // some roll was refused by the engine or names no die type
inline constexpr int UsageError = 2;
} // namespace ExitStatus

using TextSink = std::function<void(QStringView)>;

// The whole of tavix-roll: reads the arguments (without the program name), rolls what they ask
// for and writes lines to out and messages to err. storePath is the dice bar's settings store,
// read only for --button. Gives the exit status.
int runRollProgram(const QStringList& arguments, const TextSink& out, const TextSink& err,
                   const QString& storePath);
