#include "ui/pages/PageManagerRules.h"

#include "model/PageCollection.h"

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
    // There are fewer names than numbers to try, so the search always ends.
    for (qsizetype n = 1;; ++n) {
        QString proposal = QStringLiteral("Page ") + QString::number(n);
        if (!PageExists(names, proposal))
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
