#include "persistence/StoreUpdater.h"

#include "persistence/SettingsStore.h"

#include <QSet>

namespace {

QString pageEntryKey(qsizetype n)
{
    return QStringLiteral("Page") + QString::number(n);
}

} // namespace

void StoreUpdater::update(SettingsStore& store, const StoreLayout::ExitState& state)
{
    using StoreLayout::StartupSection;
    StoreLayout::writeWindowAndOptions(store, state);

    const QList<const clsPage*>& pages = state.pagesInListOrder;
    bool listChanged = first_ || pages.size() != entries_.size();
    for (qsizetype i = 0; i < pages.size(); ++i) {
        const clsPage& page = *pages.at(i);
        const auto written = sections_.constFind(page.Label);
        if (first_ || written == sections_.constEnd() || !(*written == page)) {
            StoreLayout::SaveToRegistry(store, page);
            sections_.insert(page.Label, page);
        }
        if (first_ || i >= entries_.size() || entries_.at(i) != page.Label) {
            store.write(StartupSection, pageEntryKey(i + 1), page.Label);
            listChanged = true;
        }
    }
    store.write(StartupSection, QStringLiteral("NumPages"), QString::number(pages.size()));
    store.write(StartupSection, QStringLiteral("CurrentPage"), state.currentPage);

    if (listChanged) {
        // Pages gone or renamed leave no section, and no entry but the count's, behind; each in
        // one pass, however many there are.
        QSet<QString> kept{StartupSection};
        entries_.clear();
        entries_.reserve(pages.size());
        for (const clsPage* page : pages) {
            kept.insert(page->Label);
            entries_.append(page->Label);
        }
        store.retainSections(kept);
        sections_.removeIf([&kept](const auto& section) { return !kept.contains(section.key()); });
        QStringList stray;
        for (const QString& key : store.keys(StartupSection))
            if (StoreLayout::isStrayPageEntry(key, pages.size()))
                stray.append(key);
        store.removeKeys(StartupSection, stray);
    }
    first_ = false;
}
