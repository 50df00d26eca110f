/*
 * Stores the list as compact JSON text under one key and reads it back, dropping the oldest
 * entries beyond the limit in both directions.
 */
#include "persistence/QuickRollHistory.h"

#include "persistence/SettingsStore.h"
#include "persistence/StoreLayout.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

const QString HistoryKey = QStringLiteral("QuickRollHistory");

} // namespace

namespace QuickRollHistory {

QStringList read(const SettingsStore& store)
{
    const QString text = store.read(StoreLayout::StartupSection, HistoryKey, QString());
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    QStringList history;
    // Text that does not parse gives an empty array, so the loop adds nothing. Blank entries are
    // dropped, but the others keep their outer spaces.
    for (const QJsonValue& entry : document.array())
        if (entry.isString() && !entry.toString().trimmed().isEmpty())
            history.append(entry.toString());
    if (history.size() > MaxEntries)
        history.remove(0, history.size() - MaxEntries);
    return history;
}

void write(SettingsStore& store, const QStringList& history)
{
    if (history.isEmpty())
        return;
    // With 53 entries the copy starts at 3; with 20 the difference is -30, so qMax makes it start
    // at 0.
    const QStringList kept = history.mid(qMax<qsizetype>(0, history.size() - MaxEntries));
    const QString text = QString::fromUtf8(
        QJsonDocument(QJsonArray::fromStringList(kept)).toJson(QJsonDocument::Compact));
    store.write(StoreLayout::StartupSection, HistoryKey, text);
}

} // namespace QuickRollHistory
