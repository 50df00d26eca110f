#pragma once

// Drop-down lists that a screen reader names by what they are for ("Page", "Die Type:") and
// whose selected entry is their value. On Linux, Qt's own interface gives a list's selected
// entry as its name and ignores the name the program sets, so a list would be announced only
// by what it happens to show. Called by each window that has lists; the first call installs.
void useNamedComboBoxes();
