#include "model/clsPage.h"

void clsPage::Create()
{
    // The seventh button is a thirty-sided die; only the eighth is the percentile die.
    static constexpr std::array<qint16, ButtonCount> defaultSizes{4, 6, 8, 10, 12, 20, 30, 100};
    Label = QStringLiteral("Default Page");
    for (int position = 1; position <= ButtonCount; ++position)
        Button(position).Create(defaultSizes[position - 1]);
}
