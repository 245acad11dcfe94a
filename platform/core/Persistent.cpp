/*
 * Implements a two-way copy protocol: Assign hands the work to Source's AssignTo, whose base
 * version raises EConvertError naming both classes.
 */
#include "platform/core/Persistent.h"

#include "platform/core/ClassBuilder.h"

namespace sumtrace {

const TClassInfo& TPersistent::StaticClass() {
  static const TClassInfo Info = TClassBuilder<TPersistent>("TPersistent", &TObject::StaticClass());
  return Info;
}

void TPersistent::Assign(TPersistent* Source) {
  if (Source) {
    Source->AssignTo(this);
    return;
  }
  // A null Source is never dispatched.
  throw EConvertError("Cannot assign nothing to a " + ClassName());
}

void TPersistent::AssignTo(TPersistent* Dest) {
  throw EConvertError("Cannot assign a " + ClassName() + " to a " + Dest->ClassName());
}

} // namespace sumtrace
