#pragma once

#include "platform/Clipboard.h"
#include "platform/ProgramPaths.h"
#include "platform/Shell.h"

class QtClipboard final : public Clipboard {
public:
    void setText(const QString& text) override;
};

class QtShell final : public Shell {
public:
    bool open(const QString& target) override;
};

class QtProgramPaths final : public ProgramPaths {
public:
    QString programFilePath() const override;
    QString dataFile(const QString& name) const override;
};
