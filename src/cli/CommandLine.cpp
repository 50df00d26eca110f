/*
 * Reads tavix-roll's arguments into a CommandLine, or into one with only an error to go by. Qt's
 * parser splits the options from the notations, then rollKinds walks the same arguments again for
 * the order the parser loses, and parseCommandLine joins the two into one list of rolls. Values
 * are checked as they are read and the combinations of options last, and the first fault met ends
 * the work, so the order of the checks decides which message is shown.
 */
#include "cli/CommandLine.h"

#include "cli/RollOptions.h"
#include "notation/NotationText.h"

#include <QCommandLineParser>
#include <QRegularExpression>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// A whole number from lowest to highest, the whole text and nothing else. Digits alone, without
// the sign a WholeNumber may carry: a count or a button number is never written with one.
std::optional<int> wholeNumber(const QString& text, int lowest, int highest)
{
    // Nine digits are at most 999999999, which fits an int, so toInt cannot overflow below. Longer
    // text is refused even when leading zeros make its value small.
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    // Comparing with the ASCII digits also refuses blanks, signs and the digits of other scripts.
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    const int value = text.toInt();
    if (value < lowest || value > highest)
        return std::nullopt;
    return value;
}

// Seconds above 0 and at most highest, written as digits with at most three decimals.
std::optional<double> seconds(const QString& text, int highest)
{
    const qsizetype point = text.indexOf(u'.');
    const QString whole = point < 0 ? text : text.left(point);
    const QString fraction = point < 0 ? QString() : text.mid(point + 1);
    // ".5" passes and gives 0.5, while "5.", "." and "1.2345" are refused. A second point lands in
    // the fraction, as "2.3" from "1.2.3", and fails the digit test below.
    if ((whole.isEmpty() && fraction.isEmpty()) || whole.size() > 9 || fraction.size() > 3 ||
        (point >= 0 && fraction.isEmpty()))
        return std::nullopt;
    for (const QChar c : whole + fraction)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    const double value = text.toDouble();
    // "0" and "0.000" stop here; highest itself is still allowed.
    if (!(value > 0) || value > highest)
        return std::nullopt;
    return value;
}

QString quoted(const QString& text)
{
    return u'"' + NotationText::visible(text, 60) + u'"';
}

// Finds an option by its short or long name, or gives null. The pointer leads into the caller's
// list, which must outlive it unchanged.
const QCommandLineOption* optionNamed(const QList<QCommandLineOption>& options, const QString& name)
{
    for (const QCommandLineOption& option : options)
        if (option.names().contains(name))
            return &option;
    return nullptr;
}

// What the parser found wrong, in the words of tavix-roll's other messages where it can tell.
QString parseError(const QCommandLineParser& parser, const QList<QCommandLineOption>& options,
                   const QStringList& arguments)
{
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        // The parser gives the name without its dashes: a long one is "--x" or "--x=...".
        const QString longForm = u"--"_s + unknown.first();
        // Short options are reported one letter at a time, so a longer name came after two dashes.
        // A single letter could have come either way and is looked up in the arguments: "--x=3" is
        // reported as "--x", "-x" as "-x".
        const bool isLong = unknown.first().size() != 1 ||
                            std::any_of(arguments.begin(), arguments.end(), [&](const QString& a) {
                                return a == longForm || a.startsWith(longForm + u'=');
                            });
        return u"unknown option "_s + quoted(isLong ? longForm : u'-' + unknown.first());
    }
    // The argument is named whole: "--count", or "-jn" for the last of short options run
    // together.
    static const QRegularExpression valueFault(
        u"^(Missing|Unexpected) value after '(--)?(.+)'\\.$"_s);
    // This relies on the wording of Qt's English messages. Other wording does not match, and the
    // parser's own text is used further down.
    const QRegularExpressionMatch fault = valueFault.match(parser.errorText());
    // For '--count' the name is "count"; for '-jn' the dashes group is empty and the last letter,
    // "n", is the option at fault.
    const QString name =
        fault.captured(2).isEmpty() ? fault.captured(3).right(1) : fault.captured(3);
    // The message puts two dashes before the option's last name, so rollOptions has to list the
    // long name last.
    if (const QCommandLineOption* option = fault.hasMatch() ? optionNamed(options, name) : nullptr)
        return u"option --"_s + option->names().constLast() +
               (fault.captured(1) == u"Missing"_s ? u" needs a value"_s : u" takes no value"_s);
    QString text = parser.errorText();
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

// The kind of each roll in the order the arguments give them. The parser keeps the notations,
// the settings and the buttons each in their order, but not how they interleave; this follows
// its reading: a value is the rest of its option's argument, or else the next argument.
QList<CommandLine::Roll::Kind> rollKinds(const QStringList& arguments,
                                         const QList<QCommandLineOption>& options)
{
    using Kind = CommandLine::Roll::Kind;
    // An option takes a value exactly when it has a value name, as in Qt's parser. An unknown name
    // takes none.
    const auto takesValue = [&options](const QString& name) {
        const QCommandLineOption* option = optionNamed(options, name);
        return option && !option->valueName().isEmpty();
    };
    // Both options must be in the list: the loop uses these pointers without a test for null.
    const QCommandLineOption* setting = optionNamed(options, u"setting"_s);
    const QCommandLineOption* button = optionNamed(options, u"button"_s);
    QList<Kind> kinds;
    bool optionsEnded = false;
    bool valueNext = false;
    for (const QString& argument : arguments) {
        // A value is skipped whatever it looks like, so in "-n --" the dashes are the count's
        // value and do not end the options.
        if (valueNext) {
            valueNext = false;
            continue;
        }
        // A lone "-" counts as a notation, as the parser takes it for a positional argument.
        if (optionsEnded || !argument.startsWith(u'-') || argument.size() == 1) {
            kinds.append(Kind::Notation);
            continue;
        }
        if (argument == u"--"_s) {
            optionsEnded = true;
            continue;
        }
        QStringList names;
        bool valueJoined = false;
        if (argument.startsWith(u"--"_s)) {
            const qsizetype equals = argument.indexOf(u'=');
            // "--count=3" has its equals sign at 7, so five characters from 2 give "count";
            // without one, -1 takes the rest.
            names.append(argument.mid(2, equals < 0 ? -1 : equals - 2));
            valueJoined = equals >= 0;
        } else {
            // "-jn3": short options run together, up to the first that takes a value.
            for (qsizetype i = 1; i < argument.size(); ++i) {
                names.append(argument.at(i));
                if (takesValue(names.back())) {
                    // In "-jn3" the n is at 2 and a character follows, so the value is joined; in
                    // "-jn" nothing follows and the next argument is the value.
                    valueJoined = i + 1 < argument.size();
                    break;
                }
            }
        }
        for (const QString& name : names) {
            if (setting->names().contains(name))
                kinds.append(Kind::Setting);
            else if (button->names().contains(name))
                kinds.append(Kind::Button);
        }
        // There is at least one name here, since the argument has two characters or more. Only the
        // last name can take a value, as the loop above stops at the first that does.
        valueNext = takesValue(names.back()) && !valueJoined;
    }
    return kinds;
}

} // namespace

// The caller must look at error first: on a fault the fields read so far stay filled. Nothing is
// printed here and the notations are not read, only collected.
CommandLine parseCommandLine(const QStringList& arguments, bool inputIsTerminal)
{
    CommandLine line;
    const auto fail = [&line](const QString& message) {
        line.error = message;
        return line;
    };
    // "--count=3", "--count 3", "-n3" and "-n 3" all give the value 3; "--" ends the options.
    const QList<QCommandLineOption> options = rollOptions();
    QCommandLineParser parser;
    parser.addOptions(options);
    if (!parser.parse(QStringList{u"tavix-roll"_s} + arguments)) // it skips the program's name
        return fail(parseError(parser, options, arguments));

    // Each count given is checked and the last one wins: "--count 3 --count 5" gives 5, but
    // "--count 0 --count 5" fails.
    for (const QString& value : parser.values(u"count"_s)) {
        const std::optional<int> count = wholeNumber(value, 1, MaxCount);
        if (!count)
            return fail(u"--count takes a whole number from 1 to "_s + QString::number(MaxCount) +
                        u", not "_s + quoted(value));
        line.count = *count;
    }
    const QStringList notations = parser.positionalArguments();
    const QStringList settings = parser.values(u"setting"_s);
    const QStringList buttons = parser.values(u"button"_s);
    qsizetype notation = 0;
    qsizetype setting = 0;
    qsizetype button = 0;
    // The kinds say which list the next roll comes from, and each list has its own position. "3d6
    // --button 2 d20" gives Notation, Button, Notation, and so 3d6, button 2 and d20. The number
    // of each kind must match its list; value() gives an empty text past the end.
    for (const CommandLine::Roll::Kind kind : rollKinds(arguments, options)) {
        switch (kind) {
        case CommandLine::Roll::Kind::Notation:
            line.rolls.append({kind, notations.value(notation++), 0});
            break;
        case CommandLine::Roll::Kind::Setting:
            line.rolls.append({kind, settings.value(setting++), 0});
            break;
        case CommandLine::Roll::Kind::Button: {
            const QString value = buttons.value(button++);
            const std::optional<int> number = wholeNumber(value, 1, 8);
            if (!number)
                return fail(u"--button takes a button number from 1 to 8, not "_s + quoted(value));
            line.rolls.append({kind, {}, *number});
            break;
        }
        }
    }
    // Unlike a repeated --count, a second page is refused, since one page serves all the buttons.
    const QStringList pages = parser.values(u"page"_s);
    if (pages.size() > 1)
        return fail(u"--page is given twice"_s);
    if (!pages.isEmpty())
        line.page = pages.first();
    for (const QString& value : parser.values(u"max-time"_s)) {
        const std::optional<double> limit = seconds(value, MaxSeconds);
        if (!limit)
            return fail(u"--max-time takes a number of seconds above 0 and at most "_s +
                        QString::number(MaxSeconds) + u", such as 2 or 0.5, not "_s +
                        quoted(value));
        line.maxTime = *limit;
    }
    line.json = parser.isSet(u"json"_s);
    line.lines = parser.isSet(u"lines"_s);
    line.odds = parser.isSet(u"odds"_s);
    line.csv = parser.isSet(u"csv"_s);
    line.help = parser.isSet(u"help"_s);
    line.version = parser.isSet(u"version"_s);
    // Kept apart from line.count, whose default of 1 looks the same as "--count 1".
    const bool countGiven = parser.isSet(u"count"_s);
    // Help and version skip the checks of combinations, so "--help --csv" works, but a bad value
    // such as "--count 0" has already failed above.
    if (line.help || line.version)
        return line;
    if (line.page && std::none_of(line.rolls.begin(), line.rolls.end(), [](const auto& roll) {
            return roll.kind == CommandLine::Roll::Kind::Button;
        }))
        return fail(u"--page chooses the page of --button, and no --button is given"_s);
    if (line.csv && !line.odds)
        return fail(u"--csv prints odds: give it with --odds"_s);
    if (line.maxTime && !line.odds)
        return fail(u"--max-time limits the time of --odds: give it with --odds"_s);
    if (line.csv && line.json)
        return fail(u"--csv and --json are two ways of printing odds: choose one"_s);
    if (line.lines && !line.rolls.isEmpty())
        return fail(u"--lines reads the rolls from standard input: give no notation, --setting "
                    u"or --button with it"_s);
    // This must come before the checks below, so that they also cover lines read without --lines:
    // "--count 3" with piped input and no roll is refused.
    if (line.rolls.isEmpty() && !inputIsTerminal)
        line.lines = true;
    if (line.lines && line.odds)
        return fail(u"--odds does not go with the rolls read line by line"_s);
    if (line.lines && countGiven)
        return fail(u"--count does not go with the rolls read line by line: each line is "
                    u"answered once"_s);
    // Reached with no rolls only when the input is a terminal, where waiting for lines would look
    // like a hang.
    if (line.rolls.isEmpty() && !line.lines)
        return fail(u"nothing to roll: give a notation such as 3d6, --setting or --button"_s);
    return line;
}
