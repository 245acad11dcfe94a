#pragma once
// Gives a test its own endpoint directory and registry: fresh temporary folders named
// by XDG_RUNTIME_DIR and SUMTRACE_REGISTRY_DIR for the life of the object, so that
// tests running at the same time never see each other's endpoints, locks or values.

#include <cstdlib>
#include <filesystem>
#include <string>

namespace sumtrace::test {

class TScratchEnvironment {
public:
  TScratchEnvironment() {
    char Template[] = "/tmp/sumtrace-test-XXXXXX";
    Root = ::mkdtemp(Template);
    RuntimeDir = Root + "/run";
    RegistryDir = Root + "/registry";
    std::filesystem::create_directories(RuntimeDir);
    std::filesystem::create_directories(RegistryDir);
    std::filesystem::permissions(RuntimeDir, std::filesystem::perms::owner_all);
    Save("XDG_RUNTIME_DIR", OldRuntime, HadRuntime);
    Save("SUMTRACE_REGISTRY_DIR", OldRegistry, HadRegistry);
    ::setenv("XDG_RUNTIME_DIR", RuntimeDir.c_str(), 1);
    ::setenv("SUMTRACE_REGISTRY_DIR", RegistryDir.c_str(), 1);
  }
  ~TScratchEnvironment() {
    Restore("XDG_RUNTIME_DIR", OldRuntime, HadRuntime);
    Restore("SUMTRACE_REGISTRY_DIR", OldRegistry, HadRegistry);
    std::error_code Ec;
    std::filesystem::remove_all(Root, Ec);
  }
  TScratchEnvironment(const TScratchEnvironment&) = delete;
  TScratchEnvironment& operator=(const TScratchEnvironment&) = delete;

  std::string Root, RuntimeDir, RegistryDir;

private:
  static void Save(const char* Name, std::string& Old, bool& Had) {
    const char* V = std::getenv(Name);
    Had = V != nullptr;
    if (V) Old = V;
  }
  static void Restore(const char* Name, const std::string& Old, bool Had) {
    if (Had)
      ::setenv(Name, Old.c_str(), 1);
    else
      ::unsetenv(Name);
  }
  std::string OldRuntime, OldRegistry;
  bool HadRuntime = false, HadRegistry = false;
};

// Sets an environment variable for the life of the object.
class TEnvSetting {
public:
  TEnvSetting(const char* Name, const std::string& Value) : FName(Name) {
    if (const char* Old = std::getenv(Name)) {
      FHad = true;
      FOld = Old;
    }
    ::setenv(Name, Value.c_str(), 1);
  }
  ~TEnvSetting() {
    if (FHad) ::setenv(FName, FOld.c_str(), 1);
    else ::unsetenv(FName);
  }
  TEnvSetting(const TEnvSetting&) = delete;
  TEnvSetting& operator=(const TEnvSetting&) = delete;

private:
  const char* FName;
  std::string FOld;
  bool FHad = false;
};

} // namespace sumtrace::test
