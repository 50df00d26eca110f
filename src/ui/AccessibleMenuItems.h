#pragma once

// Option items of menus as a screen reader reads them: Qt reports a checked item as checked,
// but an unchecked one as a plain item, so "Show Rolls Log" would be heard without its state.
// Items that can be checked are check boxes within their menu, heard "not checked" when
// they are not. Called by
// each window with such items; the first call installs.
void useCheckableMenuItems();
