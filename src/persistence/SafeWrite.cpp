#include "persistence/SafeWrite.h"

#include <QSaveFile>

namespace SafeWrite {

std::optional<Failure> replaceFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Failure{Step::Opening, file.errorString()};
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return Failure{Step::Writing, reason};
    }
    if (file.size() != bytes.size()) {
        file.cancelWriting();
        return Failure{Step::Writing, QStringLiteral("the file came out shorter than written")};
    }
    if (!file.commit())
        return Failure{Step::Closing, file.errorString()};
    return std::nullopt;
}

} // namespace SafeWrite
