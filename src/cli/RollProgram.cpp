#include "cli/RollProgram.h"

#include "cli/CommandLine.h"
#include "cli/HelpText.h"
#include "cli/OddsJson.h"
#include "cli/RollLine.h"
#include "cli/SettingList.h"
#include "engine/Roll.h"
#include "engine/RollFormatter.h"
#include "notation/DiceNotation.h"
#include "notation/NotationText.h"
#include "odds/Odds.h"
#include "odds/OddsText.h"
#include "persistence/IniFileStore.h"
#include "persistence/StoreLayout.h"

#include <chrono>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// A setting ready to roll, with the notation shown for it in JSON.
struct Prepared {
    clsDiceSetting setting;
    std::optional<QString> notation;
};

// The page of the dice bar's store that --button rolls from.
class StorePages {
public:
    StorePages(QString path, const TextSink& err) : path_(std::move(path)), err_(err) {}

    // The page, or an error message.
    const clsPage* page(const std::optional<QString>& name, QString& error)
    {
        if (!loaded_) {
            // Read only: nothing here ever saves, so a running dice bar is never disturbed.
            const IniFileStore store(path_);
            if (!store.readError().isEmpty()) {
                error =
                    u"cannot read the settings store \""_s + path_ + u"\": "_s + store.readError();
                return nullptr;
            }
            pages_ = StoreLayout::loadPages(store);
            loaded_ = true;
            // What was read is what the bar shows at its next start, so it is rolled; the user
            // is told, as the bar would tell, that the file is not as the bar left it.
            if (!store.readWhole() || pages_.damaged)
                err_(u"tavix-roll: warning: the settings store \""_s + path_ +
                     u"\" is damaged; rolling from what could be read of it. Tavix Dice keeps "
                     u"a copy of the file as it is when it next starts.\n"_s);
        }
        const PageCollection& pages = pages_.pages;
        if (!name)
            return &pages.at(pages_.currentIndex);
        if (const clsPage* exact = pages.FindPage(*name))
            return exact;
        for (int i = 0; i < pages.count(); ++i)
            if (PageCollection::sameKey(pages.at(i).Label, *name))
                return &pages.at(i);
        QStringList names;
        for (int i = 0; i < pages.count(); ++i)
            names.append(u'"' + NotationText::visible(pages.at(i).Label, 60) + u'"');
        error = u"no page named \""_s + NotationText::visible(*name, 60) +
                u"\" in the settings store; its pages are "_s + names.join(u", "_s);
        return nullptr;
    }

private:
    QString path_;
    const TextSink& err_;
    bool loaded_ = false;
    StoreLayout::LoadedPages pages_;
};

// What says that the odds printed are an estimate, and why.
QString estimateNote(const QString& title, const OddsDistribution& odds, double maxTime)
{
    const QString rolls = QString::number(odds.rolls);
    const QString limit = QString::number(maxTime);
    if (odds.timedOut)
        return u"tavix-roll: the odds of "_s + title + u" are an estimate from "_s + rolls +
               u" rolls: the exact odds did not come within "_s + limit + u" seconds\n"_s;
    return u"tavix-roll: the odds of "_s + title + u" are an estimate from "_s + rolls +
           u" rolls: the exact odds would take far too long\n"_s;
}

// A refusal, or a roll that shows nothing at all.
bool hasNoResult(const RollOutcome& outcome)
{
    return outcome.kind == ResultKind::Refused || outcome.showsNothing();
}

} // namespace

int runRollProgram(const QStringList& arguments, const TextSink& out, const TextSink& err,
                   const QString& storePath)
{
    const CommandLine line = parseCommandLine(arguments);
    if (!line.error.isEmpty()) {
        err(u"tavix-roll: "_s + line.error +
            u"\nTry 'tavix-roll --help' for more information.\n"_s);
        return ExitStatus::UsageError;
    }
    if (line.help) {
        out(rollHelpText());
        return ExitStatus::Rolled;
    }
    if (line.version) {
        out(u"tavix-roll "_s + rollProgramVersion() + u'\n');
        return ExitStatus::Rolled;
    }

    // Everything is read before anything is rolled, so a fault anywhere rolls nothing.
    QList<Prepared> prepared;
    StorePages store(storePath, err);
    bool faulty = false;
    for (const CommandLine::Roll& roll : line.rolls) {
        switch (roll.kind) {
        case CommandLine::Roll::Kind::Notation: {
            const NotationReading reading = readNotation(roll.text);
            if (!reading.setting) {
                err(u"tavix-roll: "_s + reading.error + u'\n');
                faulty = true;
                break;
            }
            prepared.append({*reading.setting, roll.text});
            break;
        }
        case CommandLine::Roll::Kind::Setting: {
            const SettingListReading reading = readSettingList(roll.text);
            if (!reading.setting) {
                err(u"tavix-roll: --setting: "_s + reading.error + u'\n');
                faulty = true;
                break;
            }
            const QString notation = notationOf(*reading.setting);
            prepared.append({*reading.setting,
                             notation.isEmpty() ? std::nullopt : std::optional<QString>(notation)});
            break;
        }
        case CommandLine::Roll::Kind::Button: {
            QString error;
            const clsPage* page = store.page(line.page, error);
            if (!page) {
                err(u"tavix-roll: --button: "_s + error + u'\n');
                return ExitStatus::UsageError;
            }
            const clsDiceSetting& setting = page->Button(roll.button);
            const QString notation = notationOf(setting);
            prepared.append(
                {setting, notation.isEmpty() ? std::nullopt : std::optional<QString>(notation)});
            break;
        }
        }
    }
    if (faulty)
        return ExitStatus::UsageError;

    if (line.odds) {
        for (const Prepared& p : prepared) {
            OddsOptions options;
            if (line.maxTime)
                options.deadline = std::chrono::steady_clock::now() +
                                   std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                       std::chrono::duration<double>(*line.maxTime));
            const OddsDistribution odds = computeOdds(p.setting, {}, options);
            if (line.maxTime && !odds.exact)
                err(estimateNote(p.notation.value_or(p.setting.Label), odds, *line.maxTime));
            if (line.json)
                out(oddsJson(p.setting, odds) + u'\n');
            else if (line.csv)
                out(oddsCsv(odds));
            else
                out(oddsTable(p.notation.value_or(p.setting.Label), odds));
        }
        return ExitStatus::Rolled;
    }

    bool noResult = false;
    for (const Prepared& p : prepared) {
        for (int i = 0; i < line.count; ++i) {
            const RollOutcome outcome = roll(p.setting);
            noResult = noResult || hasNoResult(outcome);
            out((line.json ? jsonLine(p.notation, p.setting, outcome)
                           : rollLine(formatRoll(outcome))) +
                u'\n');
        }
    }
    return noResult ? ExitStatus::NoResult : ExitStatus::Rolled;
}
