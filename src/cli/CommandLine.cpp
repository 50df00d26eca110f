#include "cli/CommandLine.h"

#include "notation/NotationText.h"

using namespace Qt::StringLiterals;

namespace {

struct Option {
    QStringView shortName;
    QStringView longName;
    bool takesValue;
};

constexpr Option Options[] = {
    {u"-n", u"--count", true},    {u"-s", u"--setting", true}, {u"-b", u"--button", true},
    {u"-p", u"--page", true},     {u"-j", u"--json", false},   {u"-h", u"--help", false},
    {u"-V", u"--version", false}, {u"-o", u"--odds", false},   {u"-c", u"--csv", false},
    {u"-t", u"--max-time", true},
};

// A whole number from lowest to highest, the whole text and nothing else. Digits alone, without
// the sign a WholeNumber may carry: a count or a button number is never written with one.
std::optional<int> wholeNumber(const QString& text, int lowest, int highest)
{
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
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
    if ((whole.isEmpty() && fraction.isEmpty()) || whole.size() > 9 || fraction.size() > 3 ||
        (point >= 0 && fraction.isEmpty()))
        return std::nullopt;
    for (const QChar c : whole + fraction)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    const double value = text.toDouble();
    if (!(value > 0) || value > highest)
        return std::nullopt;
    return value;
}

QString quoted(const QString& text)
{
    return u'"' + NotationText::visible(text, 60) + u'"';
}

} // namespace

CommandLine parseCommandLine(const QStringList& arguments)
{
    CommandLine line;
    const auto fail = [&line](const QString& message) {
        line.error = message;
        return line;
    };
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (optionsEnded || !argument.startsWith(u'-') || argument.size() == 1) {
            line.rolls.append({CommandLine::Roll::Kind::Notation, argument, 0});
            continue;
        }
        if (argument == u"--"_s) {
            optionsEnded = true;
            continue;
        }
        // "--count=3", "--count 3", "-n3" and "-n 3" all give the value 3.
        const Option* option = nullptr;
        std::optional<QString> value;
        for (const Option& o : Options) {
            if (argument == o.longName || argument == o.shortName) {
                option = &o;
            } else if (o.takesValue && argument.startsWith(o.longName.toString() + u'=')) {
                option = &o;
                value = argument.mid(o.longName.size() + 1);
            } else if (o.takesValue && argument.startsWith(o.shortName) &&
                       !argument.startsWith(u"--"_s)) {
                option = &o;
                value = argument.mid(o.shortName.size());
            }
            if (option)
                break;
        }
        if (!option)
            return fail(u"unknown option "_s + quoted(argument));
        const QString name = option->longName.toString();
        if (option->takesValue && !value) {
            if (i + 1 >= arguments.size())
                return fail(u"option "_s + name + u" needs a value"_s);
            value = arguments[++i];
        }
        if (!option->takesValue && value)
            return fail(u"option "_s + name + u" takes no value"_s);

        if (name == u"--count"_s) {
            const std::optional<int> count = wholeNumber(*value, 1, MaxCount);
            if (!count)
                return fail(u"--count takes a whole number from 1 to "_s +
                            QString::number(MaxCount) + u", not "_s + quoted(*value));
            line.count = *count;
        } else if (name == u"--setting"_s) {
            line.rolls.append({CommandLine::Roll::Kind::Setting, *value, 0});
        } else if (name == u"--button"_s) {
            const std::optional<int> button = wholeNumber(*value, 1, 8);
            if (!button)
                return fail(u"--button takes a button number from 1 to 8, not "_s + quoted(*value));
            line.rolls.append({CommandLine::Roll::Kind::Button, {}, *button});
        } else if (name == u"--page"_s) {
            if (line.page)
                return fail(u"--page is given twice"_s);
            line.page = *value;
        } else if (name == u"--json"_s) {
            line.json = true;
        } else if (name == u"--odds"_s) {
            line.odds = true;
        } else if (name == u"--csv"_s) {
            line.csv = true;
        } else if (name == u"--max-time"_s) {
            const std::optional<double> limit = seconds(*value, MaxSeconds);
            if (!limit)
                return fail(u"--max-time takes a number of seconds above 0 and at most "_s +
                            QString::number(MaxSeconds) + u", such as 2 or 0.5, not "_s +
                            quoted(*value));
            line.maxTime = *limit;
        } else if (name == u"--help"_s) {
            line.help = true;
        } else {
            line.version = true;
        }
    }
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
    if (line.rolls.isEmpty())
        return fail(u"nothing to roll: give a notation such as 3d6, --setting or --button"_s);
    return line;
}
