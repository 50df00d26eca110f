#include "ui/about/AboutTexts.h"

QString VersionText(int major, int minor, int revision)
{
    return QStringLiteral("v%1.%2.%3").arg(major).arg(minor).arg(revision);
}

AboutTexts configuredAboutTexts()
{
    return AboutTexts{
        VersionText(TAVIX_VERSION_MAJOR, TAVIX_VERSION_MINOR, TAVIX_VERSION_PATCH),
        QStringLiteral(TAVIX_ABOUT_CREDITS),
        QStringLiteral(TAVIX_ABOUT_TERMS1),
        QStringLiteral(TAVIX_ABOUT_TERMS2),
        QStringLiteral(TAVIX_ABOUT_EMAIL),
        QStringLiteral(TAVIX_HOMEPAGE_URL),
        QStringLiteral(TAVIX_DOWNLOAD_URL),
        QStringLiteral(TAVIX_GAME_SYSTEM_URL),
    };
}
