#pragma once
// Text helpers for 8-bit strings. Where a routine takes or gives a character
// position, positions count from 1 and 0 means "not found".

#include <cstdint>
#include <string>

#include "platform/core/Set.h"

namespace sumtrace {

// Case mapping of the letters A..Z and a..z only; other bytes stay as they are.
std::string UpperCase(const std::string& S);
std::string LowerCase(const std::string& S);
bool SameText(const std::string& A, const std::string& B);
int CompareText(const std::string& A, const std::string& B);

std::string Trim(const std::string& S);       // removes spaces and control characters at both ends
std::string TrimLeft(const std::string& S);
std::string TrimRight(const std::string& S);

// Position of the first Sub in S at or after Offset (1-based), or 0.
int Pos(const std::string& Sub, const std::string& S, int Offset = 1);
// Count characters of S from position Index (1-based), clipped to the text.
std::string Copy(const std::string& S, int Index, int Count);
void Delete(std::string& S, int Index, int Count);
void Insert(const std::string& Sub, std::string& S, int Index);

enum TReplaceFlag : uint8_t { rfReplaceAll, rfIgnoreCase };
using TReplaceFlags = TSet<TReplaceFlag>;
std::string StringReplace(const std::string& S, const std::string& OldPattern,
                          const std::string& NewPattern, TReplaceFlags Flags);

std::string IntToStr(int64_t Value);
std::string IntToHex(uint64_t Value, int Digits);
// Decimal, or hexadecimal with a leading '$' or "0x"; surrounding spaces are allowed.
bool TryStrToInt(const std::string& S, int64_t& Value);
int64_t StrToInt(const std::string& S);               // EConvertError when not a number
int64_t StrToIntDef(const std::string& S, int64_t Default);
// A number with '.' as decimal separator; EConvertError when not a number.
bool TryStrToFloat(const std::string& S, long double& Value);
long double StrToFloat(const std::string& S);

// File names ('/' separates directories).
std::string ExtractFileName(const std::string& Path);
std::string ExtractFilePath(const std::string& Path); // with the trailing '/'
std::string ExtractFileDir(const std::string& Path);  // without it
std::string ExtractFileExt(const std::string& Path);  // with the '.', or empty
std::string ChangeFileExt(const std::string& Path, const std::string& Ext);
std::string IncludeTrailingPathDelimiter(const std::string& Path);

} // namespace sumtrace
