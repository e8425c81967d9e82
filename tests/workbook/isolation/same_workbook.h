#pragma once

#include <gtest/gtest.h>

#include "core/workbook/workbook.h"

namespace zelmar::testing {

/// The same sheets, names and cells, in the same order.
inline void expect_same_workbook(const Workbook& a, const Workbook& b) {
  ASSERT_EQ(a.sheet_count(), b.sheet_count());
  for (int s = 1; s <= a.sheet_count(); ++s) {
    const Sheet& x = a.sheet(s);
    const Sheet& y = b.sheet(s);
    EXPECT_EQ(x.name(), y.name());
    EXPECT_EQ(x.last_row(), y.last_row());
    EXPECT_EQ(x.used_rows(), y.used_rows());
    ASSERT_EQ(x.cell_count(), y.cell_count()) << "sheet " << s;
    for (std::size_t i = 0; i < x.cell_count(); ++i) {
      EXPECT_EQ(x.entries()[i].row, y.entries()[i].row);
      EXPECT_EQ(x.entries()[i].column, y.entries()[i].column);
      EXPECT_EQ(x.value_of(x.entries()[i]), y.value_of(y.entries()[i])) << "sheet " << s << " cell " << i;
    }
  }
}

}  // namespace zelmar::testing
