#pragma once

#include "model/clsDiceSetting.h"

#include <QString>
#include <array>

// A named page of exactly eight dice settings; position i (1..8) belongs to roll button i - 1.
class clsPage {
public:
    static constexpr int ButtonCount = 8;

    QString Label;
    std::array<clsDiceSetting, ButtonCount> Buttons;

    // Makes this the default page: "Default Page" with d4, d6, d8, d10, d12, d20, d30 and d%.
    void Create();

    // Every access goes by position, 1 to 8.
    clsDiceSetting& Button(int position) { return Buttons.at(position - 1); }
    const clsDiceSetting& Button(int position) const { return Buttons.at(position - 1); }

    friend bool operator==(const clsPage&, const clsPage&) = default;
};
