#pragma once

#include "platform/Prompts.h"

class QWidget;

// Prompts as real Qt dialogs, parented to the window that is active when they are asked.
class QtPrompts final : public Prompts {
public:
    PromptAnswer message(const QString& text, PromptIcon icon, PromptButtons buttons,
                         const QString& title) override;
    QString input(const QString& prompt, const QString& title, const QString& defaultText) override;
    QString saveFileName(const FileDialogRequest& request) override;
    QString openFileName(const FileDialogRequest& request) override;
    void beep() override;
};
