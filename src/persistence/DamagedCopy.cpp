/*
 * Puts a copy of a file beside it under a name not yet taken, unless a copy with the same bytes is
 * already there. keep() first asks earlierCopyOfTheSame(), which narrows the folder's files by
 * name, then by size, and only then has holdsExactly() compare bytes. Nothing is remembered
 * between calls; the folder itself is the only record.
 */
#include "persistence/DamagedCopy.h"

#include "persistence/SafeRead.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace DamagedCopy {
namespace {

const QString suffix = QStringLiteral(".damaged");

// Compares in pieces of 1 MiB, so the candidate is not held in memory whole; one that cannot be
// opened counts as different.
bool holdsExactly(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() != bytes.size())
        return false;
    constexpr qint64 chunk = 1 << 20;
    for (qint64 at = 0; at < bytes.size();) {
        const QByteArray part = file.read(std::min(chunk, bytes.size() - at));
        if (part.isEmpty() || QByteArrayView(bytes).sliced(at, part.size()) != part)
            return false;
        at += part.size();
    }
    // A file that grew after the size check still has a byte left here and does not match.
    return file.read(1).isEmpty();
}

// A copy kept earlier that holds the file's bytes now, or an empty text.
QString earlierCopyOfTheSame(const QString& path)
{
    const QFileInfo original(path);
    const QString copyName = original.fileName() + suffix;
    // Only regular files of the copies' own names; a link there is none of the program's.
    const QFileInfoList candidates =
        original.dir().entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
    std::optional<QByteArray> bytes; // read only once a copy of the same size turns up
    for (const QFileInfo& candidate : candidates) {
        const QString name = candidate.fileName();
        if (name != copyName && !name.startsWith(copyName + QLatin1Char('-')))
            continue;
        if (candidate.size() != original.size())
            continue;
        if (!bytes) {
            SafeRead::Result read = SafeRead::readFile(path);
            // With nothing to compare against, the empty answer sends keep() on to make a new
            // copy.
            if (!read.error.isEmpty())
                return {};
            bytes = std::move(read.bytes);
        }
        if (holdsExactly(candidate.filePath(), *bytes))
            return candidate.filePath();
    }
    return {};
}

} // namespace

Kept keep(const QString& path)
{
    if (QString earlier = earlierCopyOfTheSame(path); !earlier.isEmpty())
        return Kept{earlier, {}};
    QString copy = path + suffix;
    if (QFileInfo::exists(copy)) {
        const QString stamp =
            QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        copy = path + suffix + QLatin1Char('-') + stamp;
        // Copies made within one second share the stamp: the second ends in "-2", the third in
        // "-3".
        for (int n = 2; QFileInfo::exists(copy); ++n)
            copy = path + suffix + QLatin1Char('-') + stamp + QLatin1Char('-') + QString::number(n);
    }
    QFile original(path);
    // QFile::copy does not overwrite, so a name taken since the check ends in a reason, not a lost
    // copy.
    if (!original.copy(copy))
        return Kept{{}, original.errorString()};
    return Kept{copy, {}};
}

} // namespace DamagedCopy
