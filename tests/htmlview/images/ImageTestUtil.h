#pragma once
// What the image tests share: reading test files and digests of decoded pictures.

#include <string>
#include <vector>

#include "htmlview/htmlview.h"
#include "platform/core/Stream.h"
#include "tests/support/Md5.h"

namespace sumtrace::test {

inline std::string DataDir() { return std::string(SUMTRACE_SOURCE_DIR) + "/tests/data/"; }

inline const uint8_t* Bytes(const std::string& S) { return reinterpret_cast<const uint8_t*>(S.data()); }

// The MD5 of a picture as 8-bit RGBA rows, alpha-0 pixels as 0,0,0,0.
inline std::string Digest(const TAlphaImage& Image) { return Md5Hex(Image.ToRgba()); }

// Lines of a tab-separated file split into fields, the header line left out.
inline std::vector<std::vector<std::string>> ReadTsv(const std::string& FileName) {
  std::vector<std::vector<std::string>> Rows;
  const std::string Text = ReadFileToString(FileName);
  size_t Pos = Text.find('\n');
  while (Pos != std::string::npos && Pos + 1 < Text.size()) {
    const size_t End = Text.find('\n', Pos + 1);
    const std::string Line = Text.substr(Pos + 1, (End == std::string::npos ? Text.size() : End) - Pos - 1);
    Pos = End;
    if (Line.empty()) continue;
    std::vector<std::string> Fields;
    size_t B = 0;
    for (size_t T; (T = Line.find('\t', B)) != std::string::npos; B = T + 1) Fields.push_back(Line.substr(B, T - B));
    Fields.push_back(Line.substr(B));
    Rows.push_back(std::move(Fields));
  }
  return Rows;
}

} // namespace sumtrace::test
