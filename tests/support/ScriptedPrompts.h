#pragma once

#include "platform/Prompts.h"

#include <QList>
#include <QQueue>
#include <functional>

// Answers every prompt from a script and records what was asked, so no test meets a modal
// window. An unscripted message box answers Ok (or No); an unscripted input box or file
// dialog answers as if cancelled.
class ScriptedPrompts final : public Prompts {
public:
    struct Asked {
        QString kind; // "message", "input", "save", "open"
        QString text; // message text or input prompt
        QString title;
        PromptIcon icon = PromptIcon::None;
        PromptButtons buttons = PromptButtons::Ok;
        QString defaultText;
        FileDialogRequest file;
    };

    QQueue<PromptAnswer> messageAnswers;
    QQueue<QString> inputAnswers;
    QQueue<QString> fileAnswers;

    QList<Asked> asked;
    int beeps = 0;
    // Runs while a message box is "shown", before it is answered: a modal box runs the event
    // loop meanwhile, and so may this.
    std::function<void(const Asked&)> whileShown;

    PromptAnswer message(const QString& text, PromptIcon icon, PromptButtons buttons,
                         const QString& title) override;
    QString input(const QString& prompt, const QString& title, const QString& defaultText) override;
    QString saveFileName(const FileDialogRequest& request) override;
    QString openFileName(const FileDialogRequest& request) override;
    void beep() override { ++beeps; }

    // The texts of the message boxes shown so far.
    QStringList messageTexts() const;
};
