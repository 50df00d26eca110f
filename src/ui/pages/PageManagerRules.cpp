#include "ui/pages/PageManagerRules.h"

#include "model/PageCollection.h"

#include <QSet>
#include <algorithm>

namespace PageManagerRules {

bool PageExists(const QStringList& names, const QString& candidate)
{
    return std::any_of(names.begin(), names.end(), [&](const QString& name) {
        return PageCollection::sameKey(name, candidate);
    });
}

QString ProposePageName(const QStringList& names)
{
    // One pass over the names, not one for each number tried: with thousands of pages named
    // "Page n" the search would otherwise take minutes.
    QSet<QString> taken;
    taken.reserve(names.size());
    for (const QString& name : names)
        taken.insert(PageCollection::keyOf(name));
    // There are fewer names than numbers to try, so the search always ends.
    for (qsizetype n = 1;; ++n) {
        QString proposal = QStringLiteral("Page ") + QString::number(n);
        if (!taken.contains(PageCollection::keyOf(proposal)))
            return proposal;
    }
}

ButtonStates EnabledButtons(int selected, int count)
{
    if (selected < 0 || selected >= count)
        return {};
    const bool many = count > 1;
    return {true, many, many && selected > 0, many && selected < count - 1};
}

} // namespace PageManagerRules
