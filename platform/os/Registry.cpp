/*
 * Keeps the machine and user registry roots as registry-style text files, one per root, whose
 * paths RegistryFileName derives. TRegistry loads a whole file into FKeys, which holds key paths
 * and each value's data as raw text. It opens one key at a time (FPath, FOpen, FWritable) and
 * reads values from the loaded copy. Every change takes an exclusive flock on a side file,
 * reloads, edits and rewrites the file, so programs changing the same root take turns. Key paths
 * and value names are compared with SameText, and string data is stored quoted.
 */
#include "platform/os/Registry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "platform/core/StrUtils.h"
#include "platform/core/Stream.h"

namespace sumtrace {

namespace {

// An unset variable and an empty one both give Default.
std::string EnvOr(const char* Name, const std::string& Default) {
  const char* V = std::getenv(Name);
  return (V && *V) ? std::string(V) : Default;
}

// Holds an exclusive flock on "<file>.lock" so that two programs changing the same
// root one after the other never lose each other's values.
class TFileLock {
public:
  explicit TFileLock(const std::string& FileName) {
    FFd = ::open((FileName + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (FFd < 0) throw ERegistryException("Cannot lock the registry file \"" + FileName + "\"");
    // Blocks until any other holder lets go, and retries when a signal interrupts.
    while (::flock(FFd, LOCK_EX) != 0 && errno == EINTR) {
    }
  }
  ~TFileLock() { ::close(FFd); }
  TFileLock(const TFileLock&) = delete;
  TFileLock& operator=(const TFileLock&) = delete;

private:
  int FFd = -1;
};

// Reads a quoted string starting at S[I] == '"'; I ends after the closing quote.
bool ReadQuoted(const std::string& S, size_t& I, std::string& Out) {
  if (I >= S.size() || S[I] != '"') return false;
  Out.clear();
  for (++I; I < S.size(); ++I) {
    char C = S[I];
    if (C == '"') {
      ++I;
      return true;
    }
    // A backslash makes the next character literal, so "a\"b" reads as a"b. A lone backslash at
    // the end is kept.
    if (C == '\\' && I + 1 < S.size()) C = S[++I];
    Out += C;
  }
  return false;
}

// The inverse of ReadQuoted: escapes quotes and backslashes.
std::string Quote(const std::string& S) {
  std::string R = "\"";
  for (char C : S) {
    if (C == '"' || C == '\\') R += '\\';
    R += C;
  }
  return R + "\"";
}

} // namespace

// SUMTRACE_REGISTRY_DIR moves both roots. Otherwise the user's file is under XDG_CONFIG_HOME, or
// HOME/.config when that is unset. Any other root raises.
std::string RegistryFileName(HKEY Root) {
  std::string Dir = EnvOr("SUMTRACE_REGISTRY_DIR", "");
  if (Root == HKEY_LOCAL_MACHINE)
    return Dir.empty() ? std::string("/etc/sumtrace/registry.reg") : Dir + "/machine.reg";
  if (Root == HKEY_CURRENT_USER) {
    if (!Dir.empty()) return Dir + "/user.reg";
    std::string Config = EnvOr("XDG_CONFIG_HOME", EnvOr("HOME", "") + "/.config");
    return Config + "/sumtrace/registry.reg";
  }
  throw ERegistryException("Unknown registry root " + IntToHex(Root, 8));
}

// Collapses repeated backslashes and drops leading and trailing ones: "\A\\B\" becomes "A\B".
std::string NormaliseRegistryPath(const std::string& Path) {
  std::string R;
  for (char C : Path) {
    if (C == '\\' && (R.empty() || R.back() == '\\')) continue;
    R += C;
  }
  while (!R.empty() && R.back() == '\\') R.pop_back();
  // A root named in front ("HKEY_LOCAL_MACHINE\Software") is the file's own root.
  if (R.rfind("HKEY_", 0) == 0) {
    size_t Sep = R.find('\\');
    R = Sep == std::string::npos ? std::string() : R.substr(Sep + 1);
  }
  return R;
}

std::vector<TRegistry::TKey> ParseRegistryText(const std::string& Text) {
  std::vector<TRegistry::TKey> Keys;
  TRegistry::TKey* Current = nullptr;
  size_t I = 0;
  while (I < Text.size()) {
    // One logical line: a line ending in a backslash continues on the next.
    std::string Line;
    for (;;) {
      size_t End = Text.find('\n', I);
      std::string Part = Text.substr(I, End == std::string::npos ? std::string::npos : End - I);
      I = End == std::string::npos ? Text.size() : End + 1;
      while (!Part.empty() && (Part.back() == '\r' || Part.back() == ' ' || Part.back() == '\t'))
        Part.pop_back();
      Line += Line.empty() ? Part : TrimLeft(Part);
      // Continuation never applies to a section line or to the last line of the text.
      if (Line.empty() || Line.back() != '\\' || Line[0] == '[' || I >= Text.size()) break;
      Line.pop_back();
    }
    Line = TrimLeft(Line);
    // Blank lines and lines starting with ';' are skipped.
    if (Line.empty() || Line[0] == ';') continue;
    if (Line[0] == '[') {
      size_t Close = Line.rfind(']');
      Current = nullptr;
      // A malformed header or a "[-...]" section leaves Current null, so the values that follow it
      // are ignored.
      if (Close == std::string::npos || Close < 1 || Line[1] == '-') continue;
      std::string Path = NormaliseRegistryPath(Line.substr(1, Close - 1));
      // A repeated section adds to the key already read instead of making a second one.
      for (auto& K : Keys)
        if (SameText(K.Path, Path)) Current = &K;
      if (!Current) {
        Keys.push_back({Path, {}});
        Current = &Keys.back();
      }
      continue;
    }
    if (!Current) continue;
    std::string Name;
    size_t P = 0;
    // '@' names the default value, stored with an empty name.
    if (Line[0] == '@') {
      P = 1;
    } else if (!ReadQuoted(Line, P, Name)) {
      continue;
    }
    while (P < Line.size() && (Line[P] == ' ' || Line[P] == '\t')) ++P;
    if (P >= Line.size() || Line[P] != '=') continue;
    std::string Data = Trim(Line.substr(P + 1));
    // A later line with the same name replaces the earlier data.
    bool Replaced = false;
    for (auto& V : Current->Values)
      if (SameText(V.Name, Name)) {
        V.Data = Data;
        Replaced = true;
      }
    if (!Replaced) Current->Values.push_back({Name, Data});
  }
  return Keys;
}

std::string FormatRegistryText(const std::vector<TRegistry::TKey>& Keys) {
  // Writes each value as name=data, with an empty name as '@', so ParseRegistryText reads back the
  // same keys.
  std::string R = "Windows Registry Editor Version 5.00\n";
  for (const auto& K : Keys) {
    R += "\n[" + K.Path + "]\n";
    for (const auto& V : K.Values) R += (V.Name.empty() ? std::string("@") : Quote(V.Name)) + "=" + V.Data + "\n";
  }
  return R;
}

TRegistry::TRegistry(HKEY Root) : FRoot(Root) {}

TRegistry::~TRegistry() = default;

void TRegistry::SetRootKey(HKEY Value) {
  CloseKey();
  FRoot = Value;
}

void TRegistry::Load() {
  FKeys.clear();
  std::string File = RegistryFileName(FRoot);
  // A missing file loads as a root with no keys.
  if (!FileExists(File)) return;
  try {
    FKeys = ParseRegistryText(ReadFileToString(File));
  } catch (const EStreamError&) {
    // An unreadable root reads as an empty one, as a key that cannot be opened does.
  }
}

void TRegistry::Save() {
  std::string File = RegistryFileName(FRoot);
  std::error_code Ec;
  // Errors here are ignored; a directory that cannot be made shows up as a failed write below.
  std::filesystem::create_directories(std::filesystem::path(File).parent_path(), Ec);
  try {
    WriteFileAtomically(File, FormatRegistryText(FKeys));
  } catch (const EStreamError& E) {
    throw ERegistryException("Cannot write the registry: " + E.Message());
  }
}

TRegistry::TKey* TRegistry::FindKey(const std::string& Path) {
  for (auto& K : FKeys)
    if (SameText(K.Path, Path)) return &K;
  return nullptr;
}

const TRegistry::TValue* TRegistry::FindValue(const std::string& Name) const {
  if (!FOpen) return nullptr;
  for (const auto& K : FKeys)
    if (SameText(K.Path, FPath)) {
      for (const auto& V : K.Values)
        if (SameText(V.Name, Name)) return &V;
      return nullptr;
    }
  return nullptr;
}

// Reloads, and does not set FWritable, so WriteString raises on a key opened here.
bool TRegistry::OpenKeyReadOnly(const std::string& Key) {
  CloseKey();
  Load();
  TKey* Found = FindKey(NormaliseRegistryPath(Key));
  if (!Found) return false;
  FPath = Found->Path;
  FOpen = true;
  return true;
}

// Even an existing key is opened writable. A missing key is looked for again under the lock, so a
// key another program added in the meantime is not added twice.
bool TRegistry::OpenKey(const std::string& Key, bool CanCreate) {
  CloseKey();
  Load();
  std::string Path = NormaliseRegistryPath(Key);
  if (!FindKey(Path)) {
    if (!CanCreate) return false;
    std::string File = RegistryFileName(FRoot);
    std::error_code Ec;
    std::filesystem::create_directories(std::filesystem::path(File).parent_path(), Ec);
    TFileLock Lock(File);
    Load();
    if (!FindKey(Path)) {
      FKeys.push_back({Path, {}});
      Save();
    }
  }
  // FPath takes the spelling stored in the file.
  FPath = FindKey(Path)->Path;
  FOpen = true;
  FWritable = true;
  return true;
}

void TRegistry::CloseKey() {
  FOpen = false;
  FWritable = false;
  FPath.clear();
}

bool TRegistry::KeyExists(const std::string& Key) {
  Load();
  return FindKey(NormaliseRegistryPath(Key)) != nullptr;
}

bool TRegistry::ValueExists(const std::string& Name) const { return FindValue(Name) != nullptr; }

std::string TRegistry::ReadString(const std::string& Name) const {
  const TValue* V = FindValue(Name);
  // A missing value, or no open key, reads as an empty string. Data that is not a quoted string
  // raises.
  if (!V) return {};
  std::string Out;
  size_t P = 0;
  if (!ReadQuoted(V->Data, P, Out)) throw ERegistryException("Invalid data type for '" + Name + "'");
  return Out;
}

void TRegistry::WriteString(const std::string& Name, const std::string& Value) {
  if (!FOpen || !FWritable) throw ERegistryException("Failed to set data for '" + Name + "'");
  std::string File = RegistryFileName(FRoot);
  std::error_code Ec;
  std::filesystem::create_directories(std::filesystem::path(File).parent_path(), Ec);
  TFileLock Lock(File);
  // Re-read under the lock: another program may have changed the file meanwhile.
  Load();
  TKey* K = FindKey(FPath);
  // A key removed by another program since it was opened is added back.
  if (!K) {
    FKeys.push_back({FPath, {}});
    K = &FKeys.back();
  }
  for (auto& V : K->Values)
    if (SameText(V.Name, Name)) {
      V.Data = Quote(Value);
      Save();
      return;
    }
  K->Values.push_back({Name, Quote(Value)});
  Save();
}

bool TRegistry::DeleteValue(const std::string& Name) {
  // Returns false when the key is not open for writing, when the file is missing, or when no value
  // has that name. Only the first match is removed.
  if (!FOpen || !FWritable) return false;
  std::string File = RegistryFileName(FRoot);
  if (!FileExists(File)) return false;
  TFileLock Lock(File);
  Load();
  TKey* K = FindKey(FPath);
  if (!K) return false;
  for (auto It = K->Values.begin(); It != K->Values.end(); ++It)
    if (SameText(It->Name, Name)) {
      K->Values.erase(It);
      Save();
      return true;
    }
  return false;
}

} // namespace sumtrace
