#pragma once
// The root of every error the program raises on purpose.

#include <exception>
#include <string>

namespace sumtrace {

class Exception : public std::exception {
public:
  explicit Exception(std::string Msg) : FMessage(std::move(Msg)) {}
  const std::string& Message() const { return FMessage; }
  void SetMessage(const std::string& Msg) { FMessage = Msg; }
  const char* what() const noexcept override { return FMessage.c_str(); }

private:
  std::string FMessage;
};

// Stream and file failures.
class EStreamError : public Exception {
public:
  using Exception::Exception;
};
class EFOpenError : public EStreamError {
public:
  using EStreamError::EStreamError;
};
class EFCreateError : public EStreamError {
public:
  using EStreamError::EStreamError;
};
class EReadError : public EStreamError {
public:
  using EStreamError::EStreamError;
};
class EWriteError : public EStreamError {
public:
  using EStreamError::EStreamError;
};

// A file that cannot be found or read (a component's own file access).
class EInOutError : public Exception {
public:
  using Exception::Exception;
};

// A value of the wrong form (a bad number, an unknown name).
class EConvertError : public Exception {
public:
  using Exception::Exception;
};

// An index past the end of a list.
class EListError : public Exception {
public:
  using Exception::Exception;
};

// A stored layout that cannot be read.
class ELayoutError : public Exception {
public:
  using Exception::Exception;
};

// A component name that is not a valid identifier or is taken.
class EComponentError : public Exception {
public:
  using Exception::Exception;
};

} // namespace sumtrace
