#pragma once

#include <QString>

class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    // Shows the help file at its table of contents; a missing file gives no message.
    virtual void showContents(const QString& helpFile) = 0;
};
