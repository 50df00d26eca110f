#pragma once

#include <QtGlobal>

// The value a dice setting stores in SortType: the order its dice are listed in.
namespace SortOrder {
inline constexpr qint16 None = 0; // the order they were rolled in
inline constexpr qint16 Ascending = 1;
inline constexpr qint16 Descending = 2;
} // namespace SortOrder
