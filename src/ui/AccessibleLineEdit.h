#pragma once

// Text fields as a screen reader reads them. Qt's own interface reports a field's text as runs
// of no characters, which makes a screen reader speak the field cut short by its last
// character ("d4" read as "d", "1" as nothing); this one reports the text as one run. Called by
// each window that has text fields; the first call installs.
void useWholeTextFields();
