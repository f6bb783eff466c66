#include "grid/suite/StandardServices.h"

#include "grid/core/GridEditing.h"
#include "grid/editing/EditDispatch.h"

namespace grid {

void InstallStandardGridServices() { SetDefaultGridEditing(MakeGridEditDispatch); }

} // namespace grid
