/*
 * Each prompt is first appended to the record of what was asked, then answered from the front of a
 * queue the test has filled, or with a default when that queue is empty. Save and open dialogs
 * draw on the same queue of file names, so their answers must be queued in the order the dialogs
 * come.
 */
#include "ScriptedPrompts.h"

PromptAnswer ScriptedPrompts::message(const QString& text, PromptIcon icon, PromptButtons buttons,
                                      const QString& title)
{
    asked.append({QStringLiteral("message"), text, title, icon, buttons, {}, {}});
    // Called after the box is recorded and before its answer is looked up, so the hook can still
    // queue the answer to this very box.
    if (whileShown)
        whileShown(asked.last());
    if (!messageAnswers.isEmpty())
        return messageAnswers.dequeue();
    return buttons == PromptButtons::YesNo ? PromptAnswer::No : PromptAnswer::Ok;
}

QString ScriptedPrompts::input(const QString& prompt, const QString& title,
                               const QString& defaultText)
{
    asked.append({QStringLiteral("input"),
                  prompt,
                  title,
                  PromptIcon::None,
                  PromptButtons::Ok,
                  defaultText,
                  {}});
    return inputAnswers.isEmpty() ? QString() : inputAnswers.dequeue();
}

QString ScriptedPrompts::saveFileName(const FileDialogRequest& request)
{
    asked.append({QStringLiteral("save"),
                  {},
                  request.title,
                  PromptIcon::None,
                  PromptButtons::Ok,
                  {},
                  request});
    return fileAnswers.isEmpty() ? QString() : fileAnswers.dequeue();
}

QString ScriptedPrompts::openFileName(const FileDialogRequest& request)
{
    asked.append({QStringLiteral("open"),
                  {},
                  request.title,
                  PromptIcon::None,
                  PromptButtons::Ok,
                  {},
                  request});
    return fileAnswers.isEmpty() ? QString() : fileAnswers.dequeue();
}

QStringList ScriptedPrompts::messageTexts() const
{
    QStringList texts;
    // Input prompts fill the text field as well, so the kind has to be checked to keep them out.
    for (const Asked& a : asked)
        if (a.kind == QLatin1String("message"))
            texts << a.text;
    return texts;
}
