/*
 * Gives the base checker's MarkError and Correct, both of which hand back the cell text unchanged.
 */
#include "grid/editing/CellCheck.h"

namespace grid {

QString TExtStringGridCheck::MarkError(int col, int row, const QString &s)
{
    Q_UNUSED(col) Q_UNUSED(row)
    return s;
}

QString TExtStringGridCheck::Correct(int col, int row, const QString &s)
{
    Q_UNUSED(col) Q_UNUSED(row)
    return s;
}

} // namespace grid
