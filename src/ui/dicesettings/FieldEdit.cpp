#include "ui/dicesettings/FieldEdit.h"

#include "platform/Prompts.h"

#include <QKeyEvent>
#include <QValidator>

namespace {

constexpr char16_t Backspace = 8;
constexpr char16_t DeleteCharacter = 127;

// Keys that work the dialog rather than type into the field: focus moves, OK and Cancel.
bool isDialogKey(int key)
{
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: return true;
    default: return false;
    }
}

qint16 keyCode(QChar ch)
{
    // Codes beyond the 16-bit signed range are no digit or sign; 0 is refused by every filter.
    return ch.unicode() > 0x7fff ? 0 : static_cast<qint16>(ch.unicode());
}

} // namespace

// QLineEdit asks its validator about every change that does not come from setText, which is
// how pasted and dropped text reaches the same rules as typed keys.
class FieldEdit::InsertionJudge final : public QValidator {
public:
    explicit InsertionJudge(FieldEdit& field) : QValidator(&field), field_(field) {}

    State validate(QString& input, int&) const override
    {
        // Text set from code empties the undo history before it is validated; every change
        // that the user makes is recorded there first.
        if (!field_.isUndoAvailable() || field_.acceptsChange(input))
            return Acceptable;
        field_.prompts_.beep();
        return Invalid;
    }

private:
    FieldEdit& field_;
};

FieldEdit::FieldEdit(Prompts& prompts, KeyFilter filter, int typingLimit, QWidget* parent)
    : QLineEdit(parent), prompts_(prompts), filter_(filter), typingLimit_(typingLimit)
{
    setValidator(new InsertionJudge(*this));
    // The state before a change is taken from the signals of the change before it: QLineEdit
    // validates a change before it signals it.
    connect(this, &QLineEdit::textChanged, this, &FieldEdit::remember);
    connect(this, &QLineEdit::selectionChanged, this, &FieldEdit::remember);
    connect(this, &QLineEdit::cursorPositionChanged, this, &FieldEdit::remember);
    remember();
}

int FieldEdit::insertionPoint() const
{
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

void FieldEdit::remember()
{
    before_.text = text();
    before_.insertAt = insertionPoint();
    before_.replaced = hasSelectedText() ? static_cast<int>(selectedText().size()) : 0;
}

bool FieldEdit::acceptsChange(const QString& after) const
{
    const QString& old = before_.text;
    // The change replaced the selection (or nothing at the caret) with some text; when the new
    // text does not read that way (a drag within the field), take what differs.
    qsizetype at = before_.insertAt;
    qsizetype kept = old.size() - before_.replaced;
    const QStringView tail = QStringView(old).mid(at + before_.replaced);
    if (after.size() < kept || !after.startsWith(QStringView(old).left(at)) ||
        !after.endsWith(tail)) {
        at = 0;
        while (at < old.size() && at < after.size() && old[at] == after[at])
            ++at;
        qsizetype suffix = 0;
        while (suffix < old.size() - at && suffix < after.size() - at &&
               old[old.size() - 1 - suffix] == after[after.size() - 1 - suffix])
            ++suffix;
        kept = at + suffix;
    }
    const QStringView inserted = QStringView(after).mid(at, after.size() - kept);
    if (inserted.isEmpty())
        return true;
    if (typingLimit_ > 0 && after.size() > typingLimit_)
        return false;
    return FilterAcceptsText(filter_, inserted, static_cast<int>(at));
}

void FieldEdit::keyPressEvent(QKeyEvent* event)
{
    // Selecting is no typing: the field's whole text, ready to be typed over.
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        event->accept();
        return;
    }
    const QString typed = event->text();
    if (typed.isEmpty() || isDialogKey(event->key()) || filter_ == KeyFilter::None) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const qint16 code = keyCode(typed.front());
    const qint16 passed = filter_ == KeyFilter::Digits ? OnlyDigits(code)
                                                       : OnlyDigitsAndMinus(code, insertionPoint());
    const bool editingKey = code == Backspace || code == DeleteCharacter;
    const bool full =
        typingLimit_ > 0 && !editingKey && text().size() - selectedText().size() >= typingLimit_;
    if (passed == 0 || full) {
        prompts_.beep();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
