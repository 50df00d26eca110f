/*
 * Turns a list of numeric outcomes and the room on an axis into the range, marks and texts that
 * OddsChart shows. viewOf() needs its outcomes in ascending order and yields the range that
 * leftOutNote() words; both mark functions space their marks through niceStep().
 */
#include "ui/odds/ChartScale.h"

#include "odds/OddsText.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace ChartScale {

namespace {

// The smallest of 1, 2 and 5 times a power of ten at or above step.
double niceStep(double step)
{
    if (step <= 0)
        return 1;
    // A step of 0.03 gives a power of 0.01 and so returns 0.05. The tiny tolerance keeps a
    // rounding error from pushing an exact 0.02 up to 0.05.
    const double power = std::pow(10.0, std::floor(std::log10(step)));
    for (const double factor : {1.0, 2.0, 5.0, 10.0})
        if (factor * power >= step * (1 - 1e-12))
            return factor * power;
    return 10 * power;
}

} // namespace

View viewOf(const QList<OddsOutcome>& numeric)
{
    View view;
    if (numeric.isEmpty())
        return view;
    double total = 0;
    for (const OddsOutcome& outcome : numeric)
        total += outcome.probability;
    const bool longTail = numeric.last().value - numeric.first().value + 1 > LongTail;
    // A negative allowance stops both loops at once, so a short range stays whole.
    const double allowed = longTail ? total * LeftOutMass / 2 : -1;
    qsizetype first = 0;
    qsizetype last = numeric.size() - 1;
    while (first < last && view.massBelow + numeric.at(first).probability <= allowed)
        view.massBelow += numeric.at(first++).probability;
    while (last > first && view.massAbove + numeric.at(last).probability <= allowed)
        view.massAbove += numeric.at(last--).probability;
    view.low = numeric.at(first).value;
    view.high = numeric.at(last).value;
    return view;
}

QString leftOutNote(const View& view)
{
    const auto number = [](double value) { return QString::number(value, 'f', 0); };
    QStringList parts;
    if (view.massBelow > 0)
        parts << u"below "_s + number(view.low);
    if (view.massAbove > 0)
        parts << u"above "_s + number(view.high);
    if (parts.isEmpty())
        return {};
    // OddsChart::describe() cuts off the last character, so the text has to end in one full stop.
    return u"Results "_s + parts.join(u" and "_s) + u": "_s +
           percentText(view.massBelow + view.massAbove) + u'.';
}

QList<double> resultMarks(double low, double high, int maxMarks)
{
    QList<double> marks;
    if (high < low || maxMarks < 1)
        return marks;
    maxMarks = std::max(maxMarks, 2);
    double step = 1;
    // The factor 1.0001 lifts the step past its present value, so it climbs 1, 2, 5, 10. For 3 to
    // 47 and ten marks, step 2 gives 22 marks and step 5 gives 9, from 5 to 45.
    while ((std::floor(high / step) - std::ceil(low / step) + 1) > maxMarks)
        step = niceStep(step * 1.0001);
    for (double mark = std::ceil(low / step) * step; mark <= high + 1e-9; mark += step)
        marks << mark;
    return marks;
}

QList<double> probabilityMarks(double highest, int maxMarks)
{
    QList<double> marks;
    if (highest <= 0)
        return marks;
    // A highest of 0.17 with five marks asks for 0.0425 and gets 0.05, so the marks run from 0 to
    // 0.2.
    const double step = niceStep(highest / std::max(maxMarks - 1, 1));
    const int count = int(std::ceil(highest / step - 1e-9));
    for (int i = 0; i <= count; ++i)
        marks << i * step;
    return marks;
}

QString probabilityMarkText(double probability)
{
    const double percent = probability * 100;
    if (percent == 0)
        return u"0%"_s;
    return QString::number(percent, 'g', 3) + u'%';
}

} // namespace ChartScale
