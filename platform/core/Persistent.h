#pragma once
// An object with published properties that can copy another of its kind.

#include "platform/core/Object.h"

namespace sumtrace {

class TPersistent : public TObject {
  SUMTRACE_CLASS(TPersistent)
  // Copies Source into this object. Classes that know how to copy from Source
  // override it; otherwise Source is asked to copy itself here (AssignTo), and
  // when neither knows how, EConvertError is raised.
  virtual void Assign(TPersistent* Source);

protected:
  virtual void AssignTo(TPersistent* Dest);
};

} // namespace sumtrace
