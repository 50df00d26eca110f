#pragma once

#include "ui/dicesettings/KeyFilters.h"

#include <QLineEdit>

class Prompts;

// A text field of the dice settings dialog that lets only the characters of its key filter be
// typed, and no more than its typing limit. A refused key is dropped with the system's beep.
// Text that arrives other than by a key (pasted, dropped, middle-clicked) is judged as if it
// had been typed where it lands, and is refused whole with a beep when any character of it
// would be. Text set from code is never judged, so the spin buttons and the loading may put
// longer texts into the field than can be typed.
class FieldEdit : public QLineEdit {
    Q_OBJECT

public:
    FieldEdit(Prompts& prompts, KeyFilter filter, int typingLimit, QWidget* parent = nullptr);

    KeyFilter keyFilter() const { return filter_; }
    int typingLimit() const { return typingLimit_; } // 0: no limit

    // Where typed text goes: the start of the selection, or the caret without one.
    int insertionPoint() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    class InsertionJudge;
    friend class InsertionJudge;

    // The field as it was before the change being judged.
    struct Before {
        QString text;
        int insertAt = 0;
        int replaced = 0;
    };
    void remember();
    bool acceptsChange(const QString& after) const;

    Prompts& prompts_;
    KeyFilter filter_;
    int typingLimit_;
    Before before_;
};
