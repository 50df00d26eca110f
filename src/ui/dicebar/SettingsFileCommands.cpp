#include "ui/dicebar/SettingsFileCommands.h"

#include "ProgramInfo.h"
#include "model/PageBook.h"
#include "persistence/SettingsFile.h"
#include "platform/Prompts.h"

namespace {

const QString programTitle = ProgramInfo::Name.toString();

FileDialogRequest settingsFileDialog(const QString& title)
{
    FileDialogRequest request;
    request.title = title;
    request.initialName = QStringLiteral("TavixDice");
    request.defaultSuffix = SettingsFile::Suffix;
    request.filters = {QStringLiteral("Tavix Files (*.tavix)"),
                       QStringLiteral("Text Files (*.txt)"), QStringLiteral("All Files (*.*)")};
    request.selectedFilter = 0;
    return request;
}

void reportFailure(Prompts& prompts, const QString& step, const QString& path,
                   const QString& reason)
{
    prompts.message(SettingsFile::errorReport(step, path, reason), PromptIcon::Critical,
                    PromptButtons::Ok, programTitle);
}

} // namespace

SettingsFileCommands::SettingsFileCommands(PageBook& pages, Prompts& prompts)
    : pages_(pages), prompts_(prompts)
{
}

// Writes every page in list order. The file is replaced in one go, so a failed export leaves
// an existing file as it was.
void SettingsFileCommands::ExportSettings()
{
    const QString chosen =
        prompts_.saveFileName(settingsFileDialog(QStringLiteral("Export dice settings")));
    if (chosen.isEmpty())
        return;
    const QString path = SettingsFile::withDefaultSuffix(chosen);

    const QByteArray bytes =
        SettingsFile::encode(SettingsFile::toText(pages_.inOrder(), pages_.currentLabel()));
    QString reason;
    const QString failedStep = SettingsFile::writeFile(path, bytes, &reason);
    if (!failedStep.isEmpty())
        reportFailure(prompts_, failedStep, path, reason);
}

// Replaces every page with the file's pages. The whole file is read first: only a complete,
// valid file replaces the pages, so a failure leaves the bar exactly as it was.
void SettingsFileCommands::ImportSettings()
{
    if (prompts_.message(QStringLiteral("Really import over current settings?"),
                         PromptIcon::Question, PromptButtons::YesNo,
                         programTitle) != PromptAnswer::Yes)
        return;
    const QString path = prompts_.openFileName(settingsFileDialog(QStringLiteral("Load settings")));
    if (path.isEmpty())
        return;

    SettingsFile::ReadResult read = SettingsFile::readFile(path);
    switch (read.outcome) {
    case SettingsFile::ReadResult::Outcome::WrongFormat:
        prompts_.message(QStringLiteral("Error: file is of incorrect format."),
                         PromptIcon::Exclamation, PromptButtons::Ok, programTitle);
        return;
    case SettingsFile::ReadResult::Outcome::Failed:
        reportFailure(prompts_, read.failedStep, path, read.failureReason);
        return;
    case SettingsFile::ReadResult::Outcome::Read: break;
    }

    // The bar, its page list and the store follow the book.
    pages_.replaceAll(std::move(read.pages), read.currentIndex);
}
