#pragma once

#include <optional>

// Keeps screen readers from hearing what no user did. Qt reports some changes a screen reader
// takes as the user's: a text field that loses the focus clears its selection, and a field that
// takes it selects its text before the focus is reported (heard as "Text unselected." and a
// second "selected"); a text field's selection is told only once its focus has been; an item view
// that is hidden or has no focus reports its new current line as the focus. Such reports are
// dropped here, everything else goes on as Qt sends it.
class QAccessibleEvent;

namespace AccessibleEvents {

// Installs the filter once; windows that need it call this as they are made.
void install();

// Whether the filter hands the event on; a focus it hands on is the one told last.
bool tells(const QAccessibleEvent& event);

// An item view that takes the focus is told to have it, and then its current item: a screen
// reader would otherwise hear only "list with 2 items", and not which item the keys act on (it
// finds no selected child in Qt's lists). The accessible child index of that item for the
// view's own focus report; none for any other report.
std::optional<int> focusedItemAfter(const QAccessibleEvent& event);

} // namespace AccessibleEvents
