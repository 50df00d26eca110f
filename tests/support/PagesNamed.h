#pragma once

#include "model/PageCollection.h"

#include <QStringList>

#include <memory>

// A collection of fresh pages with the given names, in that order.
inline PageCollection pagesNamed(const QStringList& names)
{
    PageCollection pages;
    for (const QString& name : names) {
        auto page = std::make_unique<clsPage>();
        page->Create();
        page->Label = name;
        pages.append(std::move(page));
    }
    return pages;
}
