#include "persistence/SettingsFile.h"

#include "persistence/ItemReader.h"
#include "persistence/SafeWrite.h"
#include "persistence/Windows1252.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace SettingsFile {
namespace {

const QString lineEnd = QStringLiteral("\r\n");

QString quoted(const QString& text)
{
    QString doubled = text;
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

class Writer {
public:
    void textRecord(const QString& tag, const QString& value)
    {
        text_ += quoted(tag) + QLatin1Char(',') + quoted(value) + lineEnd;
    }
    void numberRecord(const QString& tag, int value)
    {
        text_ += quoted(tag) + QLatin1Char(',') + QString::number(value) + lineEnd;
    }
    void numberedRecord(const QString& tag, int number, const QString& value)
    {
        text_ += quoted(tag) + QLatin1Char(',') + QString::number(number) + QLatin1Char(',') +
                 quoted(value) + lineEnd;
    }
    void header() { text_ += quoted(Header) + lineEnd; }

    void button(int position, const clsDiceSetting& setting)
    {
        numberedRecord(QStringLiteral("  Button"), position, setting.Label);
        numberRecord(QStringLiteral("    NumDice"), setting.NumDice);
        numberRecord(QStringLiteral("    DieType"), setting.DieType);
        numberRecord(QStringLiteral("    DieSize"), setting.DieSize);
        numberRecord(QStringLiteral("    DieParam"), setting.DieParam);
        numberRecord(QStringLiteral("    DieAdder"), setting.DieAdder);
        numberRecord(QStringLiteral("    TotalAdder"), setting.TotalAdder);
        numberRecord(QStringLiteral("    TotalMultiplier"), setting.TotalMultiplier);
        numberRecord(QStringLiteral("    SortType"), setting.SortType);
    }

    QString text() const { return text_; }

private:
    QString text_;
};

// Reads one button block: label record, then the eight numbers, tags and numbers dropped.
bool readButton(ItemReader& items, clsDiceSetting& setting)
{
    qint16 ignoredNumber = 0;
    if (!items.skip() || !items.readNumber(ignoredNumber) || !items.readText(setting.Label))
        return false;
    for (qint16* member :
         {&setting.NumDice, &setting.DieType, &setting.DieSize, &setting.DieParam,
          &setting.DieAdder, &setting.TotalAdder, &setting.TotalMultiplier, &setting.SortType}) {
        if (!items.skip() || !items.readNumber(*member))
            return false;
    }
    return true;
}

ReadResult failure(const QString& step)
{
    ReadResult result;
    result.outcome = ReadResult::Outcome::Failed;
    result.failedStep = step;
    return result;
}

} // namespace

QString Step::readingPage(int k)
{
    return QStringLiteral(" reading page ") + QString::number(k);
}

QString Step::creatingPage(int k)
{
    return QStringLiteral(" creating page ") + QString::number(k);
}

QString Step::loadingPage(int k)
{
    return QStringLiteral(" loading page ") + QString::number(k);
}

QString errorReport(const QString& step, const QString& path, const QString& reason)
{
    const QString report = QStringLiteral("Error") + step + QLatin1Char(' ') + path;
    return reason.isEmpty() ? report : report + QLatin1Char('\n') + reason;
}

QString toText(const QList<const clsPage*>& pagesInListOrder, const QString& currentPage)
{
    Writer writer;
    writer.header();
    writer.numberRecord(QStringLiteral("NumPages"), static_cast<int>(pagesInListOrder.size()));
    writer.textRecord(QStringLiteral("CurrentPage"), currentPage);
    int k = 0;
    for (const clsPage* page : pagesInListOrder) {
        writer.numberedRecord(QStringLiteral("Page"), ++k, page->Label);
        for (int position = 1; position <= clsPage::ButtonCount; ++position)
            writer.button(position, page->Button(position));
    }
    return writer.text();
}

QByteArray encode(const QString& text)
{
    if (Windows1252::canEncode(text))
        return Windows1252::encode(text);
    return text.toUtf8();
}

QString decode(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    return Windows1252::decode(bytes);
}

ReadResult read(const QByteArray& bytes)
{
    ItemReader items(decode(bytes));
    QString header;
    if (!items.readText(header))
        return failure(Step::ReadingHeader);
    if (header != Header) {
        ReadResult result;
        result.outcome = ReadResult::Outcome::WrongFormat;
        return result;
    }

    qint16 numPages = 0;
    QString currentName;
    if (!items.skip() || !items.readNumber(numPages) || !items.skip() ||
        !items.readText(currentName))
        return failure(Step::ReadingSummary);

    ReadResult result;
    for (int k = 1; k <= numPages; ++k) {
        qint16 ignoredNumber = 0;
        QString name;
        if (!items.skip() || !items.readNumber(ignoredNumber) || !items.readText(name))
            return failure(Step::readingPage(k));
        if (result.pages.containsIgnoringCase(name))
            return failure(Step::creatingPage(k));
        auto page = std::make_unique<clsPage>();
        page->Create();
        page->Label = name;
        for (int position = 1; position <= clsPage::ButtonCount; ++position)
            if (!readButton(items, page->Button(position)))
                return failure(Step::loadingPage(k));
        if (k == 1 || name == currentName)
            result.currentIndex = result.pages.count();
        result.pages.append(std::move(page));
    }
    if (result.pages.isEmpty())
        return failure(Step::SettingCurrentPage);
    result.outcome = ReadResult::Outcome::Read;
    return result;
}

QString withDefaultSuffix(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + (path.endsWith(QLatin1Char('.')) ? Suffix : QLatin1Char('.') + Suffix);
}

QString writeFile(const QString& path, const QByteArray& bytes, QString* reason)
{
    const std::optional<SafeWrite::Failure> failure = SafeWrite::replaceFile(path, bytes);
    if (!failure)
        return {};
    if (reason)
        *reason = failure->reason;
    switch (failure->step) {
    case SafeWrite::Step::Opening: return Step::Opening;
    case SafeWrite::Step::Writing: return Step::Writing;
    case SafeWrite::Step::Closing: break;
    }
    return Step::Closing;
}

ReadResult readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ReadResult result = failure(Step::Opening);
        result.failureReason = file.errorString();
        return result;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        ReadResult result = failure(Step::ReadingHeader);
        result.failureReason = file.errorString();
        return result;
    }
    return read(bytes);
}

} // namespace SettingsFile
