#pragma once

class QMenu;
class QPoint;

// Option items of menus as a screen reader reads them: Qt reports a checked item as checked,
// but an unchecked one as a plain item, so "Show Rolls Log" would be heard without its state.
// Items that can be checked are check boxes within their menu, heard "not checked" when
// they are not. Called by
// each window with such items; the first call installs.
void useCheckableMenuItems();

// Opens a context menu at a point of the screen with the menu itself focused, so that a screen
// reader hears it open by its name ("d4 menu"); Down or Enter then reaches its first item, as in
// any Qt menu. Qt tells only of a menu's items, and a screen reader names no menu it meets only
// as an item's parent; a first item chosen at once would also make it pass over the menu.
void popupMenuHeard(QMenu* menu, const QPoint& at);
