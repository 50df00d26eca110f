#include "persistence/StoreLayout.h"

#include "model/SettingFields.h"
#include "persistence/SettingsStore.h"
#include "persistence/StoreUpdater.h"

#include <QHash>
#include <array>
#include <cmath>

namespace StoreLayout {
namespace {

const QString trueText = QStringLiteral("True");
const QString falseText = QStringLiteral("False");

QString truthText(bool value)
{
    return value ? trueText : falseText;
}

QString buttonKey(int position, const char* field)
{
    // Made once: a save of many pages writes the same 72 keys for each.
    static const QHash<QByteArrayView, std::array<QString, clsPage::ButtonCount>> keys = [] {
        QHash<QByteArrayView, std::array<QString, clsPage::ButtonCount>> made;
        const auto add = [&made](const char* name) {
            std::array<QString, clsPage::ButtonCount>& row = made[QByteArrayView(name)];
            for (int p = 1; p <= clsPage::ButtonCount; ++p)
                row[size_t(p - 1)] = QString::number(p) + QLatin1String(name);
        };
        add(SettingFields::LabelKey);
        for (const SettingFields::NumberField& number : SettingFields::Numbers)
            add(number.key);
        return made;
    }();
    const auto found = keys.constFind(QByteArrayView(field));
    if (found == keys.constEnd() || position < 1 || position > clsPage::ButtonCount)
        return QString::number(position) + QLatin1String(field);
    return (*found)[size_t(position - 1)];
}

bool holdsAnyButtonKey(const SettingsStore& store, const QString& section)
{
    const auto isField = [](QStringView name) {
        if (name == QLatin1String(SettingFields::LabelKey))
            return true;
        for (const SettingFields::NumberField& field : SettingFields::Numbers)
            if (name == QLatin1String(field.key))
                return true;
        return false;
    };
    for (const QString& key : store.keys(section))
        if (key.size() > 1 && key.at(0) >= u'1' && key.at(0) <= u'8' &&
            isField(QStringView(key).sliced(1)))
            return true;
    return false;
}

QSet<QString> startupKeys(const SettingsStore& store)
{
    const QStringList keys = store.keys(StartupSection);
    return QSet<QString>(keys.begin(), keys.end());
}

// The stored page count, or nothing when the key is gone; a count that does not read is 0.
std::optional<qint16> storedPageCount(const SettingsStore& store, const QSet<QString>& startup)
{
    const QString key = QStringLiteral("NumPages");
    if (!startup.contains(key))
        return std::nullopt;
    return toInt16(store.read(StartupSection, key, QString()), 0);
}

QString pageEntryKey(int n)
{
    return QStringLiteral("Page") + QString::number(n);
}

qint16 readInt16(const SettingsStore& store, const QString& section, const QString& key,
                 qint16 defaultValue)
{
    return toInt16(store.read(section, key, QString::number(defaultValue)), defaultValue);
}

bool readTruth(const SettingsStore& store, const QString& key, bool defaultValue)
{
    return toTruth(store.read(StartupSection, key, truthText(defaultValue)), defaultValue);
}

std::optional<int> readTwips(const SettingsStore& store, const QString& key)
{
    bool ok = false;
    const float value = store.read(StartupSection, key, QString()).toFloat(&ok);
    // Twips of any real desktop lie far inside this range; anything beyond is damage.
    constexpr float limit = 1.0e8f;
    if (!ok || !std::isfinite(value) || std::fabs(value) > limit)
        return std::nullopt;
    return static_cast<int>(std::lround(value));
}

} // namespace

bool isPageEntryKey(const QString& key)
{
    if (!key.startsWith(QLatin1String("Page")) || key.size() == 4)
        return false;
    for (const QChar c : QStringView(key).sliced(4))
        if (!c.isDigit())
            return false;
    return true;
}

qint16 toInt16(const QString& text, qint16 defaultValue)
{
    bool ok = false;
    const qint16 value = text.toShort(&ok);
    return ok ? value : defaultValue;
}

bool toTruth(const QString& text, bool defaultValue)
{
    if (text == trueText)
        return true;
    if (text == falseText)
        return false;
    return defaultValue;
}

void LoadFromRegistry(const SettingsStore& store, clsDiceSetting& setting, const QString& pageLabel,
                      int position)
{
    setting.Label = store.read(pageLabel, buttonKey(position, SettingFields::LabelKey),
                               QLatin1String(SettingFields::LabelDefault));
    for (const SettingFields::NumberField& field : SettingFields::Numbers)
        setting.*field.member =
            readInt16(store, pageLabel, buttonKey(position, field.key), field.missing);
}

namespace {

// The text of a setting's number; the small ones that nearly every setting holds are made once
// and shared, so that a save of many pages does not make a text for each.
QString numberText(qint16 value)
{
    constexpr int smallest = -128;
    constexpr int largest = 1024;
    static const QList<QString> common = [] {
        QList<QString> texts;
        texts.reserve(largest - smallest + 1);
        for (int n = smallest; n <= largest; ++n)
            texts.append(QString::number(n));
        return texts;
    }();
    if (value < smallest || value > largest)
        return QString::number(value);
    return common.at(value - smallest);
}

} // namespace

void SaveToRegistry(SettingsStore& store, const clsDiceSetting& setting, const QString& pageLabel,
                    int position)
{
    store.write(pageLabel, buttonKey(position, SettingFields::LabelKey), setting.Label);
    for (const SettingFields::NumberField& field : SettingFields::Numbers)
        store.write(pageLabel, buttonKey(position, field.key), numberText(setting.*field.member));
}

void LoadFromRegistry(const SettingsStore& store, clsPage& page, const QString& newLabel)
{
    page.Label = newLabel;
    for (int position = 1; position <= clsPage::ButtonCount; ++position)
        LoadFromRegistry(store, page.Button(position), newLabel, position);
}

void SaveToRegistry(SettingsStore& store, const clsPage& page)
{
    for (int position = 1; position <= clsPage::ButtonCount; ++position)
        SaveToRegistry(store, page.Button(position), page.Label, position);
}

void writeProgramPath(SettingsStore& store, const QString& programFilePath)
{
    store.write(StartupSection, QStringLiteral("Path"), programFilePath);
}

std::optional<QPoint> readPositionTwips(const SettingsStore& store)
{
    const std::optional<int> left = readTwips(store, QStringLiteral("Left"));
    const std::optional<int> top = readTwips(store, QStringLiteral("Top"));
    if (!left || !top)
        return std::nullopt;
    return QPoint(*left, *top);
}

Options readOptions(const SettingsStore& store)
{
    Options options;
    options.showIndividualRolls = readTruth(store, QStringLiteral("ShowIndividualRolls"), true);
    options.showRollsLog = readTruth(store, QStringLiteral("ShowRollsLog"), false);
    options.sound = readTruth(store, QStringLiteral("Sound"), true);
    return options;
}

LoadedPages loadPages(const SettingsStore& store)
{
    LoadedPages loaded;
    const std::optional<qint16> storedCount = storedPageCount(store, startupKeys(store));
    QStringList labels;
    if (storedCount) {
        for (int n = 1; n <= *storedCount; ++n)
            labels.append(store.read(StartupSection, pageEntryKey(n), QString()));
    } else {
        // The count is lost, yet the pages' own sections may be whole: keep what is there.
        for (const QString& section : store.sections())
            if (section != StartupSection && holdsAnyButtonKey(store, section))
                labels.append(section);
    }
    const QString currentName = store.read(StartupSection, QStringLiteral("CurrentPage"), {});
    int current = -1;
    for (qsizetype n = 0; n < labels.size(); ++n) {
        const QString& label = labels.at(n);
        if (label.isEmpty() || loaded.pages.containsIgnoringCase(label))
            continue;
        auto page = std::make_unique<clsPage>();
        page->Create();
        LoadFromRegistry(store, *page, label);
        if (label == currentName || n == 0)
            current = loaded.pages.count();
        loaded.pages.append(std::move(page));
    }
    // With entry 1 empty and no page named current, the first stored page is shown.
    loaded.currentIndex = current < 0 ? 0 : current;
    if (loaded.pages.isEmpty()) {
        auto page = std::make_unique<clsPage>();
        page->Create();
        loaded.pages.append(std::move(page));
        loaded.currentIndex = 0;
    }
    return loaded;
}

bool looksDamaged(const SettingsStore& store)
{
    const QSet<QString> startup = startupKeys(store);
    const std::optional<qint16> count = storedPageCount(store, startup);
    if (!count) {
        for (const QString& section : store.sections())
            if (section != StartupSection && holdsAnyButtonKey(store, section))
                return true;
        return false;
    }
    for (int n = 1; n <= *count; ++n)
        if (!startup.contains(pageEntryKey(n)))
            return true;
    return false;
}

void writeWindowAndOptions(SettingsStore& store, const ExitState& state)
{
    store.write(StartupSection, QStringLiteral("Left"), QString::number(state.positionTwips.x()));
    store.write(StartupSection, QStringLiteral("Top"), QString::number(state.positionTwips.y()));
    store.write(StartupSection, QStringLiteral("ShowIndividualRolls"),
                truthText(state.options.showIndividualRolls));
    store.write(StartupSection, QStringLiteral("ShowRollsLog"),
                truthText(state.options.showRollsLog));
    store.write(StartupSection, QStringLiteral("Sound"), truthText(state.options.sound));
}

void save(SettingsStore& store, const ExitState& state)
{
    // A first update writes everything.
    StoreUpdater().update(store, state);
}

} // namespace StoreLayout
