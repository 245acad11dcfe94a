#pragma once
// Byte streams: the abstract stream, one in memory and one on a file.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace sumtrace {

enum TSeekOrigin : uint8_t { soBeginning, soCurrent, soEnd };

class TStream : public TObject {
public:
  // Reads up to Count bytes; returns how many were read (0 at the end).
  virtual int64_t Read(void* Buffer, int64_t Count) = 0;
  // Writes Count bytes; returns how many were written.
  virtual int64_t Write(const void* Buffer, int64_t Count) = 0;
  // Moves the position; returns the new position.
  virtual int64_t Seek(int64_t Offset, TSeekOrigin Origin) = 0;
  virtual int64_t Size();
  virtual void SetSize(int64_t NewSize) = 0;

  int64_t Position() { return Seek(0, soCurrent); }
  void SetPosition(int64_t Pos) { Seek(Pos, soBeginning); }
  // Like Read and Write, but raise EReadError / EWriteError when short.
  void ReadBuffer(void* Buffer, int64_t Count);
  void WriteBuffer(const void* Buffer, int64_t Count);
  // Copies Count bytes (all of Source from its start when Count is 0).
  int64_t CopyFrom(TStream& Source, int64_t Count);
};

class TMemoryStream : public TStream {
public:
  TMemoryStream() = default;
  int64_t Read(void* Buffer, int64_t Count) override;
  int64_t Write(const void* Buffer, int64_t Count) override;
  int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
  int64_t Size() override { return static_cast<int64_t>(FData.size()); }
  void SetSize(int64_t NewSize) override;

  const uint8_t* Memory() const { return FData.data(); }
  uint8_t* Memory() { return FData.data(); }
  void Clear();
  void LoadFromFile(const std::string& FileName);
  void SaveToFile(const std::string& FileName);
  void LoadFromStream(TStream& Source);
  std::string DataString() const { return std::string(FData.begin(), FData.end()); }

private:
  std::vector<uint8_t> FData;
  int64_t FPosition = 0;
};

// File open modes: fmCreate makes (or empties) the file for writing; the others open
// an existing file.
enum TFileMode : uint8_t { fmOpenRead, fmOpenWrite, fmOpenReadWrite, fmCreate };

class TFileStream : public TStream {
public:
  // Raises EFOpenError (or EFCreateError for fmCreate) naming the file and the reason.
  TFileStream(const std::string& FileName, TFileMode Mode);
  ~TFileStream() override;
  int64_t Read(void* Buffer, int64_t Count) override;
  int64_t Write(const void* Buffer, int64_t Count) override;
  int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
  void SetSize(int64_t NewSize) override;
  const std::string& FileName() const { return FFileName; }

private:
  std::FILE* FFile = nullptr;
  std::string FFileName;
};

// A stream over a text held by value (read-only use is the common one).
class TStringStream : public TMemoryStream {
public:
  explicit TStringStream(const std::string& Text = {});
};

// Writes Data to FileName through a temporary file in the same directory that is
// renamed into place, so that a failed write never leaves a half-written file.
void WriteFileAtomically(const std::string& FileName, const std::string& Data);
// Reads a whole file; raises EFOpenError when it cannot be read.
std::string ReadFileToString(const std::string& FileName);
bool FileExists(const std::string& FileName);

} // namespace sumtrace
