#include "engine/DieTypeRegistry.h"
#include "notation/NotationCursor.h"
#include "notation/NotationGroup.h"
#include "notation/NotationText.h"
#include "notation/RollExpression.h"

#include <limits>

using namespace Qt::StringLiterals;

// How a text is cut into terms. The notation of one group already uses "+" and "-": for its
// total adder ("3d6+2", and "3(d6+2) * 2 + -1" as the dialog's labels write it), inside
// parentheses for its die adder ("(d6-1)"), and within die type words ("high-open-ended"). So:
// - A text in which no "+" or "-" outside parentheses is followed by dice is one group, read
//   exactly as the notation reader reads it: "2d6+1" is one setting with a total adder of 1.
// - Otherwise each "+" and "-" outside parentheses and die type words parts two terms, and
//   each term is a dice group or a whole number: "2d6+1d4" is two groups, "1d20+1d6+3" two
//   groups and the number 3, "2d6+1+1d4" 2d6, the number 1 and 1d4. A group keeps only what
//   is written within it (its count, die adder, die type, parameter, multiplier and sort
//   order), never a total adder.
// Dice begin with "d", "(", a count before "d" or "(", or a die type name written before the
// dice. After "+" a term may carry a sign of its own ("+ -1"), as after a total adder's "+".

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Takes the sign a term may carry after "+"; true when it is "-".
bool ownSign(NotationCursor& in)
{
    in.skipBlanks();
    const QChar c = in.peek();
    if (c != u'+' && c != u'-')
        return false;
    in.advance();
    return c == u'-';
}

bool holdsSeveralTerms(QStringView roll)
{
    int depth = 0;
    for (qsizetype i = 0; i < roll.size(); ++i) {
        const QChar c = roll[i];
        if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            depth = qMax(0, depth - 1);
        } else if (depth == 0 && (c == u'+' || c == u'-')) {
            NotationCursor after(roll);
            after.setPos(i + 1);
            if (c == u'+')
                ownSign(after);
            if (startsGroup(after))
                return true;
        }
    }
    return false;
}

ExpressionTerm readTerm(NotationCursor& in, int sign, QChar op)
{
    ExpressionTerm term;
    term.sign = sign;
    in.skipBlanks();
    term.at = in.pos();
    // A first term that is neither dice nor a number gets the notation reader's own message.
    if (startsGroup(in) || (op.isNull() && !isDigit(in.peek()))) {
        clsDiceSetting group = readGroup(in, GroupEnd::BeforeSign);
        if (!YieldsOneNumber(group.DieType, group.DieParam))
            in.fail(u"\""_s + NotationText::visible(group.Label, 40) +
                        u"\" gives no single number, so it cannot be added to other terms"_s,
                    term.at);
        term.value = std::move(group);
    } else if (isDigit(in.peek())) {
        const qint64 added = in.number(std::numeric_limits<qint16>::min(),
                                       std::numeric_limits<qint16>::max(), sign < 0, u"a number"_s);
        term.value = static_cast<qint32>(qAbs(added));
        in.skipBlanks();
        // Alone, a group's sort order may follow its total adder; in a sum, a group's
        // multiplier and sort order stand with its dice, before any number added to it.
        if (in.peek() == u'*')
            in.fail(u"the multiplier must come right after the dice"_s, in.pos());
        if (startsSortWord(in))
            in.fail(u"the sort order must come right after the dice"_s, in.pos());
        if (!in.atEnd() && in.peek() != u'+' && in.peek() != u'-')
            in.fail(u"expected \"+\" or \"-\" after the number"_s, in.pos());
    } else {
        in.fail(u"expected dice or a number after \""_s + op + u'"', in.pos());
    }
    term.length = in.text().sliced(term.at, in.pos() - term.at).trimmed().size();
    return term;
}

QList<ExpressionTerm> readTerms(QStringView roll)
{
    NotationCursor in(roll);
    QList<ExpressionTerm> terms;
    terms.reserve(4);
    int sign = 1;
    QChar op;
    for (;;) {
        terms.append(readTerm(in, sign, op));
        in.skipBlanks();
        if (in.atEnd())
            return terms;
        // A group stops only before a sign and a number only before one, so one stands here.
        op = in.peek();
        in.advance();
        sign = op == u'-' ? -1 : 1;
        if (op == u'+' && ownSign(in))
            sign = -1;
    }
}

ExpressionTerm singleGroup(QStringView roll)
{
    NotationCursor in(roll);
    ExpressionTerm term;
    clsDiceSetting group = readGroup(in, GroupEnd::AtEnd);
    while (roll[term.at].isSpace())
        ++term.at;
    term.length = group.Label.size();
    term.value = std::move(group);
    return term;
}

} // namespace

ExpressionReading readExpression(QStringView text)
{
    ExpressionReading reading;
    const qsizetype hash = text.indexOf(u'#');
    const QStringView roll = hash < 0 ? text : text.first(hash);
    if (roll.trimmed().isEmpty()) {
        reading.error = u"the notation is empty"_s;
        return reading;
    }
    try {
        RollExpression expression;
        if (holdsSeveralTerms(roll))
            expression.terms = readTerms(roll);
        else
            expression.terms.append(singleGroup(roll));
        expression.notation = roll.trimmed().toString();
        if (hash >= 0)
            expression.label = text.sliced(hash + 1).trimmed().toString();
        reading.expression = std::move(expression);
    } catch (const NotationFault& fault) {
        describeFault(text, fault, reading.error, reading.position);
        reading.offset = fault.at;
    }
    return reading;
}
