#include "persistence/StoreLayout.h"

#include "persistence/SettingsStore.h"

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
    return QString::number(position) + QLatin1String(field);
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
    // Defaults of a setting whose keys are missing: a one-die d6 total labelled "1".
    setting.Label = store.read(pageLabel, buttonKey(position, "Label"), QStringLiteral("1"));
    setting.NumDice = readInt16(store, pageLabel, buttonKey(position, "NumDice"), 1);
    setting.DieType = readInt16(store, pageLabel, buttonKey(position, "DieType"), 0);
    setting.DieSize = readInt16(store, pageLabel, buttonKey(position, "DieSize"), 6);
    setting.DieParam = readInt16(store, pageLabel, buttonKey(position, "DieParam"), 0);
    setting.DieAdder = readInt16(store, pageLabel, buttonKey(position, "DieAdder"), 0);
    setting.TotalAdder = readInt16(store, pageLabel, buttonKey(position, "TotalAdder"), 0);
    setting.TotalMultiplier =
        readInt16(store, pageLabel, buttonKey(position, "TotalMultiplier"), 1);
    setting.SortType = readInt16(store, pageLabel, buttonKey(position, "SortType"), 0);
}

void SaveToRegistry(SettingsStore& store, const clsDiceSetting& setting, const QString& pageLabel,
                    int position)
{
    const auto number = [](qint16 value) { return QString::number(value); };
    store.write(pageLabel, buttonKey(position, "Label"), setting.Label);
    store.write(pageLabel, buttonKey(position, "NumDice"), number(setting.NumDice));
    store.write(pageLabel, buttonKey(position, "DieType"), number(setting.DieType));
    store.write(pageLabel, buttonKey(position, "DieSize"), number(setting.DieSize));
    store.write(pageLabel, buttonKey(position, "DieParam"), number(setting.DieParam));
    store.write(pageLabel, buttonKey(position, "DieAdder"), number(setting.DieAdder));
    store.write(pageLabel, buttonKey(position, "TotalAdder"), number(setting.TotalAdder));
    store.write(pageLabel, buttonKey(position, "TotalMultiplier"), number(setting.TotalMultiplier));
    store.write(pageLabel, buttonKey(position, "SortType"), number(setting.SortType));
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
    const qint16 numPages = readInt16(store, StartupSection, QStringLiteral("NumPages"), 0);
    if (numPages != 0) {
        const QString currentName = store.read(StartupSection, QStringLiteral("CurrentPage"), {});
        int current = -1;
        for (int n = 1; n <= numPages; ++n) {
            const QString label = store.read(StartupSection, pageEntryKey(n), QString());
            if (label.isEmpty() || loaded.pages.containsIgnoringCase(label))
                continue;
            auto page = std::make_unique<clsPage>();
            page->Create();
            LoadFromRegistry(store, *page, label);
            if (label == currentName || n == 1)
                current = loaded.pages.count();
            loaded.pages.append(std::move(page));
        }
        // With entry 1 empty and no page named current, the first stored page is shown.
        loaded.currentIndex = current < 0 ? 0 : current;
    }
    if (loaded.pages.isEmpty()) {
        auto page = std::make_unique<clsPage>();
        page->Create();
        loaded.pages.append(std::move(page));
        loaded.currentIndex = 0;
    }
    return loaded;
}

void save(SettingsStore& store, const ExitState& state)
{
    store.write(StartupSection, QStringLiteral("Left"), QString::number(state.positionTwips.x()));
    store.write(StartupSection, QStringLiteral("Top"), QString::number(state.positionTwips.y()));
    store.write(StartupSection, QStringLiteral("ShowIndividualRolls"),
                truthText(state.options.showIndividualRolls));
    store.write(StartupSection, QStringLiteral("ShowRollsLog"),
                truthText(state.options.showRollsLog));
    store.write(StartupSection, QStringLiteral("Sound"), truthText(state.options.sound));
    int n = 0;
    for (const clsPage* page : state.pagesInListOrder) {
        SaveToRegistry(store, *page);
        store.write(StartupSection, pageEntryKey(++n), page->Label);
    }
    store.write(StartupSection, QStringLiteral("NumPages"), QString::number(n));
    store.write(StartupSection, QStringLiteral("CurrentPage"), state.currentPage);
    store.flush();
}

} // namespace StoreLayout
