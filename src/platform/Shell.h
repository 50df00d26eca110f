#pragma once

#include <QString>

// The desktop's "open" for web addresses and mailto: targets.
class Shell {
public:
    virtual ~Shell() = default;
    // False when the desktop has nothing to open the target with (no browser, no mail program).
    virtual bool open(const QString& target) = 0;
};
