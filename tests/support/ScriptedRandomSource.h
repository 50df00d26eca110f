#pragma once

#include "engine/RandomSource.h"

#include <QList>
#include <QString>

// Hands out given draws in order and records every request as "f<n>" (face draw of n) or
// "z<n>" (zero-based draw of n). A draw that does not fit the size asked for fails the running
// test. A draw beyond the script gets the lowest value and is recorded (overrun()), since some
// tests roll with an empty script only to see whether a roll draws at all.
class ScriptedRandomSource final : public RandomSource {
public:
    explicit ScriptedRandomSource(QList<int> draws = {}) : draws_(std::move(draws)) {}

    void setDraws(QList<int> draws)
    {
        draws_ = std::move(draws);
        next_ = 0;
        requests_.clear();
    }

    void reseed() override { ++reseeds_; }
    int face(int n) override;
    int zeroBased(int n) override;

    const QStringList& requests() const { return requests_; }
    int reseeds() const { return reseeds_; }
    int remaining() const { return static_cast<int>(draws_.size()) - next_; }
    bool overrun() const { return overrun_; }

private:
    int take(int low, int high, const QString& request);

    QList<int> draws_;
    int next_ = 0;
    int reseeds_ = 0;
    bool overrun_ = false;
    QStringList requests_;
};
