#include "ui/about/AboutTexts.h"

#include "ProgramInfo.h"

QString VersionText(int major, int minor, int revision)
{
    return QStringLiteral("v%1.%2.%3").arg(major).arg(minor).arg(revision);
}

AboutTexts configuredAboutTexts()
{
    return AboutTexts{
        VersionText(ProgramInfo::VersionMajor, ProgramInfo::VersionMinor,
                    ProgramInfo::VersionPatch),
        ProgramInfo::AboutCredits.toString(),
        ProgramInfo::AboutTerms1.toString(),
        ProgramInfo::AboutTerms2.toString(),
        ProgramInfo::AboutEmail.toString(),
        ProgramInfo::HomepageUrl.toString(),
        ProgramInfo::DownloadUrl.toString(),
        ProgramInfo::GameSystemUrl.toString(),
    };
}
