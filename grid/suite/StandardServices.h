#pragma once
// The grid suite's standard parts, installed once for the process.
//
// A string grid takes its editing part and its data services from the
// process-wide defaults when it is made (grid/core/GridEditing.h and
// grid/core/GridServices.h); InstallStandardGridServices makes the suite's
// real ones those defaults: the editing part with the grid's own editors
// and the drop-down editors (grid/dropdown/GridDropDownAccessors.h),
// the row sorting, the saved column widths and order, and copying cells
// through the text stream. Call it once at start-up, before the first grid is
// made (the program's main does, and so do the test fixtures); a second
// call changes nothing. A grid made before it keeps the plain parts.

namespace grid {

void InstallStandardGridServices();

} // namespace grid
