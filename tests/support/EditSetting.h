#pragma once

#include "model/PageBook.h"

#include <utility>

// Changes the setting at position (1 to 8) of the book's current page the way the program does:
// a copy changed and handed back to the book, which announces it.
template <typename Change> void editCurrentSetting(PageBook& book, int position, Change&& change)
{
    const clsPage* page = book.currentPage();
    clsDiceSetting setting = page->Button(position);
    std::forward<Change>(change)(setting);
    book.setSetting(*page, position, setting);
}
