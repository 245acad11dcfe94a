#pragma once
// The registry: string and number values under keys, kept in text files of the
// classic ".reg" form
//
//   Windows Registry Editor Version 5.00
//
//   [Software\Quelt\talvora\demon]
//   "ViewerHandle"="abc"
//
// The local machine's root lives in /etc/sumtrace/registry.reg, the current user's in
// $XDG_CONFIG_HOME/sumtrace/registry.reg (~/.config when unset). When the variable
// SUMTRACE_REGISTRY_DIR is set, both roots live in that directory instead
// (machine.reg and user.reg). Key paths and value names compare ignoring case.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Exception.h"

namespace sumtrace {

using HKEY = uint32_t;
constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;

class ERegistryException : public Exception {
public:
  using Exception::Exception;
};

// The file that holds a root; raises ERegistryException for an unknown root.
std::string RegistryFileName(HKEY Root);

class TRegistry {
public:
  explicit TRegistry(HKEY Root = HKEY_CURRENT_USER);
  ~TRegistry();
  TRegistry(const TRegistry&) = delete;
  TRegistry& operator=(const TRegistry&) = delete;

  HKEY RootKey() const { return FRoot; }
  void SetRootKey(HKEY Value);

  // Opens an existing key for reading; false when it does not exist.
  bool OpenKeyReadOnly(const std::string& Key);
  // Opens a key for reading and writing, creating it when CanCreate; false when it
  // does not exist and may not be created.
  bool OpenKey(const std::string& Key, bool CanCreate);
  void CloseKey();
  bool KeyExists(const std::string& Key);
  // The open key's path, normalised (no leading or trailing backslash).
  const std::string& CurrentPath() const { return FPath; }

  bool ValueExists(const std::string& Name) const;
  // The string value Name of the open key; empty when it is missing. A value of
  // another type raises ERegistryException.
  std::string ReadString(const std::string& Name) const;
  // Writes a string value into the open key and saves the root's file at once
  // (atomically); raises ERegistryException when no key is open for writing or the
  // file cannot be written.
  void WriteString(const std::string& Name, const std::string& Value);
  // Removes a value of the open key and saves; false when it was not there.
  bool DeleteValue(const std::string& Name);

  // The file's content as read; exposed for the registry's own tests and tools.
  struct TValue {
    std::string Name;   // empty for the key's default value ("@")
    std::string Data;   // the text after "=", as written (quoted string, dword:, hex:)
  };
  struct TKey {
    std::string Path;
    std::vector<TValue> Values;
  };

private:
  void Load();
  void Save();
  TKey* FindKey(const std::string& Path);
  const TValue* FindValue(const std::string& Name) const;

  HKEY FRoot;
  std::string FPath;
  bool FOpen = false;
  bool FWritable = false;
  std::vector<TKey> FKeys;
};

// Parses and writes the ".reg" text (exposed for tests and fuzzing).
std::vector<TRegistry::TKey> ParseRegistryText(const std::string& Text);
std::string FormatRegistryText(const std::vector<TRegistry::TKey>& Keys);
// "\Software\\Quelt\" gives "Software\Quelt".
std::string NormaliseRegistryPath(const std::string& Path);

} // namespace sumtrace
