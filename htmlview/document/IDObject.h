#pragma once
// Anything an ID attribute or an anchor can name: it reports where it is.

namespace sumtrace {

class TIDObject {
public:
  virtual ~TIDObject() = default;
  // The top of the object in document coordinates (after layout).
  virtual int YPosition() const = 0;
};

} // namespace sumtrace
