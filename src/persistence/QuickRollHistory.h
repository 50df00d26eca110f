#pragma once

#include <QStringList>

class SettingsStore;

// The expressions typed into the bar's quick-roll field, oldest first, kept in a key of their
// own in the "Startup" section as one JSON array of texts.
namespace QuickRollHistory {

inline constexpr qsizetype MaxEntries = 50;

// The stored history, the newest MaxEntries entries; empty when absent or unreadable.
QStringList read(const SettingsStore& store);
// Writes the newest MaxEntries entries. An empty history writes nothing, so a store that never
// had one gets no key.
void write(SettingsStore& store, const QStringList& history);

} // namespace QuickRollHistory
