#include "platform/QtDesktopServices.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>

void QtClipboard::setText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

bool QtShell::open(const QString& target)
{
    return QDesktopServices::openUrl(QUrl(target, QUrl::TolerantMode));
}

QString QtProgramPaths::programFilePath() const
{
    return QCoreApplication::applicationFilePath();
}

QString QtProgramPaths::dataFile(const QString& name) const
{
    const QDir programFolder(QCoreApplication::applicationDirPath());
    QString besideProgram = programFolder.filePath(name);
    if (QFileInfo::exists(besideProgram))
        return besideProgram;
    const QString installed =
        QDir::cleanPath(programFolder.filePath(QStringLiteral("../share/tavix-dice/") + name));
    return QFileInfo::exists(installed) ? installed : besideProgram;
}
