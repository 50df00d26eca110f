#pragma once

#include "model/clsPage.h"
#include "persistence/StoreLayout.h"

#include <QHash>
#include <QString>
#include <QStringList>

class SettingsStore;

// Brings the store up to the bar's state, as StoreLayout::save would leave it, but writes only
// what differs from what it wrote the last time: a change to one page of many thousand costs
// that page, not all of them. The first update writes everything.
class StoreUpdater {
public:
    void update(SettingsStore& store, const StoreLayout::ExitState& state);

private:
    // The sections of the pages as last written, by label.
    QHash<QString, clsPage> sections_;
    // The page entries as last written, in order.
    QStringList entries_;
    bool first_ = true;
};
