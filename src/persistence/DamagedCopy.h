#pragma once

#include <QString>

// The copy of a damaged settings file that is kept beside it, as it was found, before the
// program writes the file whole again.
namespace DamagedCopy {

struct Kept {
    QString path;   // the copy, when there is one
    QString reason; // why not, otherwise
};

// Keeps a copy of the file at path: "<file>.damaged" the first time, later ones named with the
// time, so an earlier copy is never replaced. When a copy of exactly the same bytes is there
// already (the file stayed damaged from one start to the next), that copy is named and no
// other is made.
Kept keep(const QString& path);

} // namespace DamagedCopy
