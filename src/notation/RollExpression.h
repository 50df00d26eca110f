#pragma once

#include "model/SignedGroup.h"
#include "model/clsDiceSetting.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <optional>
#include <variant>
#include <vector>

// A roll of several dice groups and whole numbers added and subtracted ("1d20+1d6+3",
// "2d6+1d4-1", "d20-d4"), with an optional label after "#" ("1d20+5 # attack").

struct ExpressionTerm {
    int sign = 1; // +1 added, -1 subtracted
    // A dice group, read as the notation reader reads it, or a whole number; a number adds
    // sign * number, which lies in -32768..32767 as a total adder does.
    std::variant<clsDiceSetting, qint32> value;
    qsizetype at = 0;     // the 0-based UTF-16 index where the term's text begins, after its sign
    qsizetype length = 0; // and its length, without surrounding blanks

    bool isDice() const { return std::holds_alternative<clsDiceSetting>(value); }
    const clsDiceSetting* dice() const { return std::get_if<clsDiceSetting>(&value); }
    const qint32* constant() const { return std::get_if<qint32>(&value); }
};

struct RollExpression {
    // In the order written; the first is added. A text of one group alone, as the notation
    // reader takes it, is a single term whose setting is the one readNotation gives.
    QList<ExpressionTerm> terms;
    QString notation; // the text before any "#", without surrounding blanks
    QString label;    // the text after the first "#", without surrounding blanks; may be empty

    // One dice group and nothing else: the expression is that setting.
    const clsDiceSetting* singleGroup() const
    {
        return terms.size() == 1 ? terms.front().dice() : nullptr;
    }

    // The dice groups with their signs, in order, and the sum of the whole numbers: what the
    // exact odds of the sum are convolved from.
    std::vector<SignedGroup> diceGroups() const
    {
        std::vector<SignedGroup> groups;
        for (const ExpressionTerm& term : terms)
            if (const clsDiceSetting* dice = term.dice())
                groups.push_back({term.sign, *dice});
        return groups;
    }
    qint64 constantSum() const
    {
        qint64 sum = 0;
        for (const ExpressionTerm& term : terms)
            if (const qint32* constant = term.constant())
                sum += qint64{term.sign} * *constant;
        return sum;
    }
};

struct ExpressionReading {
    std::optional<RollExpression> expression; // set when the text reads
    QString error;                            // otherwise the whole message, text and position
    qsizetype position = 0; // 1-based character of the fault, as readNotation says; 0 for none
    qsizetype offset = 0; // the 0-based UTF-16 index of the fault, where an editor puts its cursor
};

ExpressionReading readExpression(QStringView text);
