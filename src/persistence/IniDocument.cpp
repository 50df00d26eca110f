#include "persistence/IniDocument.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>

namespace {

bool isHexDigit(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

int hexValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

void appendHexUpper(QByteArray& out, unsigned value, int digits)
{
    static const char hex[] = "0123456789ABCDEF";
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        out += hex[(value >> shift) & 0xF];
}

// Appends characters below 0x80 as the bytes they are.
void appendAscii(QByteArray& out, QStringView text)
{
    const qsizetype at = out.size();
    out.resize(at + text.size());
    char* to = out.data() + at;
    for (const QChar c : text)
        *to++ = static_cast<char>(c.unicode());
}

bool isPlainNameCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
           u == u'_' || u == u'-' || u == u'.';
}

// Section and key names: letters, digits, "_", "-" and "." stand as they are, "/" becomes "\",
// everything else is written as %XX or %UXXXX per UTF-16 unit.
void appendEscapedName(QByteArray& out, const QString& name)
{
    // The common case, a name of letters and digits, is copied as it is.
    if (std::all_of(name.begin(), name.end(), isPlainNameCharacter)) {
        appendAscii(out, name);
        return;
    }
    for (const QChar qc : name) {
        const char16_t c = qc.unicode();
        if (c == u'/')
            out += '\\';
        else if (isPlainNameCharacter(qc))
            out += static_cast<char>(c);
        else if (c <= 0xFF) {
            out += '%';
            appendHexUpper(out, c, 2);
        } else {
            out += "%U";
            appendHexUpper(out, c, 4);
        }
    }
}

bool isPlainNameByte(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
}

QString unescapedName(QByteArrayView raw)
{
    // The common case, a name of letters and digits, stands as it is.
    if (std::all_of(raw.begin(), raw.end(), isPlainNameByte))
        return QString::fromLatin1(raw);
    const QString text = QString::fromUtf8(raw);
    QString name;
    name.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const char16_t c = text.at(i).unicode();
        if (c == u'\\') {
            name += u'/';
            ++i;
            continue;
        }
        if (c == u'%' && i + 1 < text.size()) {
            const bool wide = text.at(i + 1) == u'U';
            const qsizetype first = i + (wide ? 2 : 1);
            const int digits = wide ? 4 : 2;
            if (first + digits <= text.size()) {
                bool ok = false;
                const ushort value = QStringView(text).sliced(first, digits).toUShort(&ok, 16);
                if (ok) {
                    name += QChar(value);
                    i = first + digits;
                    continue;
                }
            }
        }
        name += QChar(c);
        ++i;
    }
    return name;
}

// Characters of a value that stand for themselves (in UTF-8): all but control characters,
// quotes and backslashes.
bool standsAsItIs(char16_t c)
{
    return c > 0x1F && c != u'"' && c != u'\\';
}

// A value: control characters, quotes and backslashes escaped, quoted when it holds a list or
// assignment mark or starts or ends with a blank. A leading "@" is doubled, as it marks a typed
// value; a NUL makes the whole value a marked string. Runs of characters that need nothing are
// converted in one go, so a value of many megabytes costs its length and no more.
void appendEscapedValue(QByteArray& out, const QString& plain)
{
    QString value = plain;
    if (value.contains(QChar::Null))
        value = QStringLiteral("@String(") + value + QLatin1Char(')');
    else if (value.startsWith(u'@'))
        value.prepend(u'@');

    const qsizetype start = out.size();
    const bool needsQuotes = value.contains(u';') || value.contains(u',') || value.contains(u'=');
    bool escapeHexDigit = false; // after a numeric escape, a hex digit would join it
    QStringEncoder toUtf8(QStringEncoder::Utf8);
    const QStringView text(value);
    for (qsizetype i = 0; i < text.size();) {
        const char16_t c = text.at(i).unicode();
        if (escapeHexDigit && isHexDigit(c)) {
            out += "\\x" + QByteArray::number(c, 16);
            ++i;
            continue;
        }
        escapeHexDigit = false;
        if (standsAsItIs(c)) {
            qsizetype end = i;
            bool ascii = true;
            for (; end < text.size() && standsAsItIs(text.at(end).unicode()); ++end)
                ascii = ascii && text.at(end).unicode() < 0x80;
            if (ascii)
                appendAscii(out, text.sliced(i, end - i));
            else
                out += toUtf8(text.sliced(i, end - i));
            i = end;
            continue;
        }
        switch (c) {
        case u'\0':
            out += "\\0";
            escapeHexDigit = true;
            break;
        case u'\a': out += "\\a"; break;
        case u'\b': out += "\\b"; break;
        case u'\f': out += "\\f"; break;
        case u'\n': out += "\\n"; break;
        case u'\r': out += "\\r"; break;
        case u'\t': out += "\\t"; break;
        case u'\v': out += "\\v"; break;
        case u'"':
        case u'\\':
            out += '\\';
            out += static_cast<char>(c);
            break;
        default: out += "\\x" + QByteArray::number(c, 16); escapeHexDigit = true;
        }
        ++i;
    }
    if (needsQuotes ||
        (start < out.size() && (out.at(start) == ' ' || out.at(out.size() - 1) == ' '))) {
        out.insert(start, '"');
        out += '"';
    }
}

void chopTrailingBlanks(QString& text, qsizetype limit)
{
    qsizetype n = text.size();
    while (n > limit && (text.at(n - 1) == u' ' || text.at(n - 1) == u'\t'))
        --n;
    text.truncate(n);
}

// Reads a value back. Parts outside quotes that a comma separates form a list, given back
// joined by commas, as a hand-edited value would have been meant.
QString unescapedValue(QByteArrayView raw)
{
    // The common case: plain ASCII with nothing to undo but the blanks around it.
    const bool plain = std::all_of(
        raw.begin(), raw.end(), [](char c) { return c > 0 && c != '\\' && c != '"' && c != ','; });
    if (plain) {
        const auto blank = [](char c) { return c == ' ' || c == '\t'; };
        while (!raw.isEmpty() && blank(raw.front()))
            raw = raw.sliced(1);
        while (!raw.isEmpty() && blank(raw.back()))
            raw.chop(1);
        return QString::fromLatin1(raw);
    }
    QString result;
    QStringList parts;
    bool inQuotes = false;
    bool partQuoted = false;
    qsizetype chopLimit = 0;
    QStringDecoder fromUtf8(QStringDecoder::Utf8);
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < raw.size() && (raw.at(i) == ' ' || raw.at(i) == '\t'))
            ++i;
    };
    skipBlanks();
    while (i < raw.size()) {
        const char c = raw.at(i);
        if (c == '\\') {
            ++i;
            if (i >= raw.size())
                break;
            const char e = raw.at(i++);
            switch (e) {
            case 'a': result += u'\a'; break;
            case 'b': result += u'\b'; break;
            case 'f': result += u'\f'; break;
            case 'n': result += u'\n'; break;
            case 'r': result += u'\r'; break;
            case 't': result += u'\t'; break;
            case 'v': result += u'\v'; break;
            case '"':
            case '?':
            case '\'':
            case '\\': result += QLatin1Char(e); break;
            case 'x': {
                char16_t value = 0;
                while (i < raw.size() && hexValue(static_cast<uchar>(raw.at(i))) >= 0)
                    value = static_cast<char16_t>((value << 4) + hexValue(raw.at(i++)));
                result += QChar(value);
                break;
            }
            default:
                if (e >= '0' && e <= '7') {
                    char16_t value = static_cast<char16_t>(e - '0');
                    while (i < raw.size() && raw.at(i) >= '0' && raw.at(i) <= '7')
                        value = static_cast<char16_t>((value << 3) + (raw.at(i++) - '0'));
                    result += QChar(value);
                }
                // any other escaped character is dropped
            }
            chopLimit = result.size();
        } else if (c == '"') {
            ++i;
            partQuoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes)
                skipBlanks();
        } else if (c == ',' && !inQuotes) {
            if (!partQuoted)
                chopTrailingBlanks(result, chopLimit);
            parts.append(result);
            result.clear();
            chopLimit = 0;
            partQuoted = false;
            ++i;
            skipBlanks();
        } else {
            // Inside quotes a comma is text, so a long quoted value goes in one run.
            qsizetype j = i + 1;
            while (j < raw.size() && raw.at(j) != '\\' && raw.at(j) != '"' &&
                   (inQuotes || raw.at(j) != ','))
                ++j;
            result += fromUtf8(raw.sliced(i, j - i));
            i = j;
        }
    }
    if (!partQuoted)
        chopTrailingBlanks(result, chopLimit);
    if (!parts.isEmpty()) {
        parts.append(result);
        return parts.join(QLatin1Char(','));
    }
    return result;
}

// Values that QSettings marks with "@": the plain text they stand for, or nothing for the kinds
// that hold no text (a rectangle, a serialised variant), which then read as absent.
std::optional<QString> plainValue(QString value)
{
    if (!value.startsWith(u'@'))
        return value;
    if (value.startsWith(QLatin1String("@@")))
        return value.sliced(1);
    if (value.endsWith(u')')) {
        if (value.startsWith(QLatin1String("@String(")))
            return value.sliced(8).chopped(1);
        if (value.startsWith(QLatin1String("@ByteArray(")))
            return value.sliced(11).chopped(1);
        for (const char* kind :
             {"@Invalid(", "@Variant(", "@DateTime(", "@Rect(", "@Size(", "@Point("})
            if (value.startsWith(QLatin1String(kind)))
                return std::nullopt;
    }
    return value;
}

struct Line {
    QByteArrayView text; // without its line end
    qsizetype equals = -1;
    bool ended = true; // false when the data ran out inside the line
};

// Splits off the next logical line: a line break inside quotes or after a backslash belongs to
// the value, and ";" outside quotes starts a comment.
bool nextLine(QByteArrayView data, qsizetype& pos, Line& line)
{
    while (pos < data.size()) {
        const char c = data.at(pos);
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
            ++pos;
        else if (c == ';') {
            while (pos < data.size() && data.at(pos) != '\n' && data.at(pos) != '\r')
                ++pos;
        } else
            break;
    }
    if (pos >= data.size())
        return false;
    const qsizetype start = pos;
    bool inQuotes = false;
    line.equals = -1;
    line.ended = false;
    qsizetype end = data.size();
    for (qsizetype i = start; i < data.size(); ++i) {
        const char c = data.at(i);
        if (c == '=' && !inQuotes && line.equals < 0)
            line.equals = i - start;
        else if (c == '"')
            inQuotes = !inQuotes;
        else if (c == '\\')
            ++i;
        else if ((c == '\n' || c == '\r') && !inQuotes) {
            end = i;
            line.ended = true;
            break;
        } else if (c == ';' && !inQuotes) {
            end = i;
            while (i < data.size() && data.at(i) != '\n' && data.at(i) != '\r')
                ++i;
            line.ended = i < data.size();
            pos = i;
            line.text = data.sliced(start, end - start);
            return true;
        }
    }
    pos = end;
    line.text = data.sliced(start, end - start);
    return true;
}

} // namespace

qsizetype IniDocument::Section::positionOf(const QString& key) const
{
    if (next < entries.size() && entries.at(next).key == key)
        return next++;
    if (!indexed) {
        index.clear();
        index.reserve(entries.size());
        for (qsizetype i = 0; i < entries.size(); ++i)
            index.insert(entries.at(i).key, i);
        indexed = true;
    }
    const auto found = index.constFind(key);
    if (found == index.constEnd())
        return -1;
    next = *found + 1;
    return *found;
}

qsizetype IniDocument::sectionPosition(const QString& name) const
{
    if (lastSection_ >= 0 && lastSection_ < sections_.size() &&
        sections_.at(lastSection_).name == name)
        return lastSection_;
    const auto found = sectionIndex_.constFind(name);
    if (found == sectionIndex_.constEnd())
        return -1;
    lastSection_ = *found;
    return *found;
}

const IniDocument::Section* IniDocument::sectionNamed(const QString& name) const
{
    const qsizetype position = sectionPosition(name);
    return position < 0 ? nullptr : &sections_.at(position);
}

// Through the non-const access the list is detached first, so a save under way keeps the
// content it was given.
IniDocument::Section* IniDocument::sectionNamed(const QString& name)
{
    const qsizetype position = sectionPosition(name);
    return position < 0 ? nullptr : &sections_[position];
}

const QString* IniDocument::find(const QString& section, const QString& key) const
{
    const Section* s = sectionNamed(section);
    if (!s)
        return nullptr;
    const qsizetype position = s->positionOf(key);
    return position < 0 ? nullptr : &s->entries.at(position).value;
}

IniDocument::Section& IniDocument::sectionFor(const QString& name)
{
    if (Section* existing = sectionNamed(name))
        return *existing;
    lastSection_ = sections_.size();
    sectionIndex_.insert(name, sections_.size());
    sections_.append(Section{name, {}, {}, false, 0});
    return sections_.last();
}

void IniDocument::set(const QString& section, const QString& key, const QString& value)
{
    Section& s = sectionFor(section);
    const qsizetype position = s.positionOf(key);
    if (position >= 0) {
        // An equal value is left alone, so the entries stay shared with a save under way.
        if (s.entries.at(position).value != value)
            s.entries[position].value = value;
        return;
    }
    s.append(key, value);
}

void IniDocument::Section::append(const QString& key, const QString& value)
{
    if (indexed)
        index.insert(key, entries.size());
    entries.append(Entry{key, value});
}

void IniDocument::removeKey(const QString& section, const QString& key)
{
    Section* s = sectionNamed(section);
    if (!s)
        return;
    const qsizetype position = s->positionOf(key);
    if (position < 0)
        return;
    s->entries.removeAt(position);
    s->indexed = false;
    s->next = 0;
}

void IniDocument::removeKeys(const QString& section, const QSet<QString>& keys)
{
    if (keys.isEmpty())
        return;
    Section* s = sectionNamed(section);
    if (!s)
        return;
    const qsizetype removed =
        s->entries.removeIf([&keys](const Entry& entry) { return keys.contains(entry.key); });
    if (removed == 0)
        return;
    s->indexed = false;
    s->next = 0;
}

void IniDocument::retainSections(const QSet<QString>& names)
{
    QList<Section> kept;
    kept.reserve(sections_.size());
    sectionIndex_.clear();
    for (Section& section : sections_) {
        if (!names.contains(section.name))
            continue;
        sectionIndex_.insert(section.name, kept.size());
        kept.append(std::move(section));
    }
    sections_ = std::move(kept);
    lastSection_ = -1;
}

QStringList IniDocument::sectionNames() const
{
    QStringList names;
    names.reserve(sections_.size());
    for (const Section& section : sections_)
        names.append(section.name);
    return names;
}

QStringList IniDocument::keys(const QString& section) const
{
    QStringList names;
    if (const Section* s = sectionNamed(section))
        for (const Entry& entry : s->entries)
            names.append(entry.key);
    return names;
}

QByteArray IniDocument::toText() const
{
    QByteArray text;
    bool first = true;
    for (const Section& section : sections_) {
        if (!first)
            text += '\n';
        first = false;
        QByteArray header;
        appendEscapedName(header, section.name);
        // An unnamed section or one called "General" would read back as the top level.
        if (header.isEmpty())
            header = "General";
        else if (header.compare("general", Qt::CaseInsensitive) == 0)
            header.prepend('%');
        text += '[' + header + "]\n";
        for (const Entry& entry : section.entries) {
            appendEscapedName(text, entry.key);
            text += '=';
            appendEscapedValue(text, entry.value);
            text += '\n';
        }
    }
    return text;
}

IniDocument::Parsed IniDocument::fromText(const QByteArray& bytes)
{
    Parsed parsed;
    QByteArrayView data(bytes);
    if (data.startsWith("\xef\xbb\xbf"))
        data = data.sliced(3);
    if (data.contains('\0'))
        parsed.complete = false;

    QString section;
    qsizetype pos = 0;
    Line line;
    // Every page repeats the same keys and many of the same short values: one shared text for
    // each keeps a large store small and its reading quick.
    QHash<QByteArrayView, QString> keys;
    QHash<QByteArrayView, std::optional<QString>> shortValues;
    // The keys of the section being read, by their shared text: a key given twice is rare, and
    // only then does the later one go through the slower set().
    QSet<const QChar*> keysInSection;
    Section* current = nullptr;
    while (nextLine(data, pos, line)) {
        if (!line.ended)
            parsed.complete = false;
        if (line.text.startsWith('[')) {
            qsizetype close = line.text.indexOf(']');
            if (close < 0) {
                parsed.complete = false;
                close = line.text.size();
            }
            const QByteArrayView header = line.text.sliced(1, close - 1).trimmed();
            if (header.compare("general", Qt::CaseInsensitive) == 0)
                section.clear();
            else if (header.compare("%general", Qt::CaseInsensitive) == 0)
                section = QString::fromLatin1(header.sliced(1));
            else
                section = unescapedName(header);
            current = &parsed.document.sectionFor(section);
            // A section may stand twice in a file; its keys then go on from where they were.
            keysInSection.clear();
            for (const Entry& entry : current->entries)
                keysInSection.insert(entry.key.constData());
            continue;
        }
        if (line.equals < 0) {
            parsed.complete = false;
            continue;
        }
        const QByteArrayView rawKey = line.text.first(line.equals).trimmed();
        auto known = keys.constFind(rawKey);
        if (known == keys.constEnd())
            known = keys.insert(rawKey, unescapedName(rawKey));
        const QString& key = *known;
        const QByteArrayView rawValue = line.text.sliced(line.equals + 1);
        std::optional<QString> value;
        if (rawValue.size() <= 16) {
            auto seen = shortValues.constFind(rawValue);
            if (seen == shortValues.constEnd())
                seen = shortValues.insert(rawValue, plainValue(unescapedValue(rawValue)));
            value = *seen;
        } else {
            value = plainValue(unescapedValue(rawValue));
        }
        if (!value)
            continue;
        if (!current)
            current = &parsed.document.sectionFor(section);
        if (keysInSection.contains(key.constData())) {
            parsed.document.set(section, key, *value);
        } else {
            keysInSection.insert(key.constData());
            current->append(key, *value);
        }
    }
    return parsed;
}
