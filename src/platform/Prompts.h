#pragma once

#include <QString>
#include <QStringList>

// Everything that waits for the user in a standard window: message boxes, the input box,
// the file dialogs, and the beep that answers a refused key or step.
enum class PromptIcon { None, Critical, Question, Exclamation, Information };
enum class PromptButtons { Ok, YesNo };
enum class PromptAnswer { Ok, Yes, No };

struct FileDialogRequest {
    QString title;
    QString initialName;    // "TavixDice"
    QString defaultSuffix;  // without the dot: "tavix"
    QStringList filters;    // Qt form: "Tavix Files (*.tavix)", ...
    int selectedFilter = 0; // index into filters
};

class Prompts {
public:
    virtual ~Prompts() = default;

    virtual PromptAnswer message(const QString& text, PromptIcon icon, PromptButtons buttons,
                                 const QString& title) = 0;
    // Returns the typed text, or an empty text on Cancel.
    virtual QString input(const QString& prompt, const QString& title,
                          const QString& defaultText) = 0;
    // Return the chosen full path, or an empty text when the dialog was cancelled.
    virtual QString saveFileName(const FileDialogRequest& request) = 0;
    virtual QString openFileName(const FileDialogRequest& request) = 0;
    virtual void beep() = 0;
};
