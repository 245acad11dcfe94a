#include <cstdio>

// Placeholder until the main window exists.
int main() {
  std::puts("Sumtrace 1.1: the main window is not built yet.");
  return 0;
}
