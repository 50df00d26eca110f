#pragma once

#include "odds/OddsDistribution.h"

#include <QList>
#include <QString>

// The scales of the odds chart, worked out apart from any drawing: which range of results it
// shows, where the marks of its two axes go and what they read.
namespace ChartScale {

// The chart leaves out the far ends of a long tail, as long as together they hold no more than
// this share of the numeric results' mass.
inline constexpr double LeftOutMass = 1e-4;

struct View {
    double low = 0;
    double high = -1;
    double massBelow = 0; // of the numeric results below low
    double massAbove = 0; // and above high
    bool isEmpty() const { return high < low; }
};

// Only a range of more results than this is a long tail worth cutting.
inline constexpr int LongTail = 30;

// The range of the numeric outcomes (in numeric order) that holds all but LeftOutMass of their
// mass, each end giving up at most half of it; the whole range when it is no long tail.
View viewOf(const QList<OddsOutcome>& numeric);

// What the view leaves out, "results below -60 and above 160: 0.003%", or nothing.
QString leftOutNote(const View& view);

// Whole-number marks from low to high, 1, 2 or 5 times a power of ten apart, the fewest steps
// that keep at most maxMarks; every value when maxMarks allows it.
QList<double> resultMarks(double low, double high, int maxMarks);

// Probability marks from 0 up to the first mark at or above highest, at most about maxMarks.
QList<double> probabilityMarks(double highest, int maxMarks);
// A mark's text: "0%", "2.5%", "0.01%".
QString probabilityMarkText(double probability);

} // namespace ChartScale
