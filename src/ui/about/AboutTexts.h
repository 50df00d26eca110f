#pragma once

#include <QString>

// "v" with the major, minor and revision numbers, each in plain decimal: 1, 2, 0 give "v1.2.0".
QString VersionText(int major, int minor, int revision);

// The texts and link targets of the About box, as the build configured them.
struct AboutTexts {
    QString version;
    QString credits;
    QString terms1;
    QString terms2;
    QString email;
    QString homepage;
    QString download;
    QString gameSystem;
};

AboutTexts configuredAboutTexts();
