#pragma once

#include <QString>

// The program's own folder and file, and where its data files (dice.wav, Dice.hlp) are found.
class ProgramPaths {
public:
    virtual ~ProgramPaths() = default;
    virtual QString programFilePath() const = 0;
    // The full path of a data file: beside the program first, then in ../share/tavix-dice/.
    // When it is in neither place, the path beside the program.
    virtual QString dataFile(const QString& name) const = 0;
};
