#pragma once
// Named locks: a lock that one program of the user holds at a time, found by name.
// It is an flock on "<name>.lock" in the user's private endpoint directory, so the
// system releases it when the holder ends, even by a crash: no stale lock survives.

#include <cstdint>
#include <memory>
#include <string>

namespace sumtrace {

class TNamedLock {
public:
  // Takes the lock of that name; nullptr when another holder has it. Raises EOSError
  // when the lock file cannot be made.
  static std::unique_ptr<TNamedLock> TryAcquire(const std::string& Name);
  // Whether some holder (this program included) has the lock now.
  static bool IsHeld(const std::string& Name);

  ~TNamedLock();
  TNamedLock(const TNamedLock&) = delete;
  TNamedLock& operator=(const TNamedLock&) = delete;

  const std::string& Name() const { return FName; }
  // A non-zero number that identifies the lock within this program.
  uint32_t Handle() const { return static_cast<uint32_t>(FFd); }

private:
  TNamedLock(std::string Name, int Fd) : FName(std::move(Name)), FFd(Fd) {}
  std::string FName;
  int FFd;
};

// The file that carries a lock name: characters other than letters, digits, '.',
// '_' and '-' are written as %XX, and very long names are shortened with a hash.
std::string NamedLockFileName(const std::string& Name);

} // namespace sumtrace
