#include "ui/dicebar/frmDiceBar.h"

#include "persistence/SettingsFile.h"
#include "platform/Prompts.h"

#include <QComboBox>

namespace {

const QString programTitle = QStringLiteral("Tavix Dice");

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

// Writes every page in list order. The file is replaced in one go, so a failed export leaves
// an existing file as it was.
void frmDiceBar::ExportSettings()
{
    const QString chosen =
        platform_.prompts.saveFileName(settingsFileDialog(QStringLiteral("Export dice settings")));
    if (chosen.isEmpty())
        return;
    const QString path = SettingsFile::withDefaultSuffix(chosen);

    const QByteArray bytes = SettingsFile::encode(
        SettingsFile::toText(ptrPages.inOrder(), ptrPages.currentLabel()));
    QString reason;
    const QString failedStep = SettingsFile::writeFile(path, bytes, &reason);
    if (!failedStep.isEmpty())
        reportFailure(platform_.prompts, failedStep, path, reason);
}

// Replaces every page with the file's pages. The whole file is read first: only a complete,
// valid file replaces the pages, so a failure leaves the bar exactly as it was.
void frmDiceBar::ImportSettings()
{
    if (platform_.prompts.message(QStringLiteral("Really import over current settings?"),
                                  PromptIcon::Question, PromptButtons::YesNo,
                                  programTitle) != PromptAnswer::Yes)
        return;
    const QString path =
        platform_.prompts.openFileName(settingsFileDialog(QStringLiteral("Load settings")));
    if (path.isEmpty())
        return;

    SettingsFile::ReadResult read = SettingsFile::readFile(path);
    switch (read.outcome) {
    case SettingsFile::ReadResult::Outcome::WrongFormat:
        platform_.prompts.message(QStringLiteral("Error: file is of incorrect format."),
                                  PromptIcon::Exclamation, PromptButtons::Ok, programTitle);
        return;
    case SettingsFile::ReadResult::Outcome::Failed:
        reportFailure(platform_.prompts, read.failedStep, path, read.failureReason);
        return;
    case SettingsFile::ReadResult::Outcome::Read: break;
    }

    // The page list follows the book and the book's change is saved.
    ptrPages.replaceAll(std::move(read.pages), read.currentIndex);
    ShowPage(*ptrPages.currentPage());
    lastButtonIndex = 0;
}
