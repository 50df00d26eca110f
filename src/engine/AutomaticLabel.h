#pragma once

#include <QString>
#include <QtGlobal>

// The texts of the dialog's fields that the automatic label describes, exactly as they stand.
struct LabelFields {
    QString NumDice;
    QString DieSize;
    QString DieParam;
    QString DieAdder;
    QString TotalMultiplier;
    QString TotalAdder;
};

// The dice notation that describes the fields for the die type with the given code, such as
// "3(d6+2) * 2 + -1" or "Exalted (7)". Texts are compared exactly ("01" is not "1"); where a
// number is needed a text reads by FieldValue, so a text that is no number counts as 0. An
// unknown code adds nothing for the type.
QString AutomaticLabel(const LabelFields& fields, qint16 dieTypeCode);
