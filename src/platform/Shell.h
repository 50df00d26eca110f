#pragma once

#include <QString>

// The desktop's "open" for web addresses and mailto: targets.
class Shell {
public:
    virtual ~Shell() = default;
    virtual void open(const QString& target) = 0;
};
