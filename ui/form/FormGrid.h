// One grid for every page, in pixels: margins, and the gaps between columns,
// between the items of a column and within a row.
#pragma once

#include <QMargins>

namespace Form::Grid {
inline constexpr int Spacing = 6;
inline constexpr int RowSpacing = 4;
inline constexpr QMargins PanelPadding{4, 2, 4, 2};
inline constexpr QMargins GroupPadding{6, 2, 6, 6};
} // namespace Form::Grid
