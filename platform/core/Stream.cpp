/*
 * Implements byte streams. TStream builds Size, ReadBuffer, WriteBuffer and CopyFrom on its three
 * abstract calls Read, Write and Seek. TMemoryStream serves those calls from a growable byte
 * vector, and TFileStream serves them from a C stdio file. The position is a plain offset that
 * each successful Read and Write advances; a memory stream may sit past its end, and a write there
 * fills the gap with zeros. The whole-file helpers read through TFileStream and write through a
 * temporary file that is renamed into place.
 */
#include "platform/core/Stream.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

#include "platform/core/Exception.h"

namespace sumtrace {

// Finds the size by seeking to the end and then back. This relies on Seek returning the new
// position, and it leaves the position where it was.
int64_t TStream::Size() {
  int64_t Here = Seek(0, soCurrent);
  int64_t End = Seek(0, soEnd);
  Seek(Here, soBeginning);
  return End;
}

void TStream::ReadBuffer(void* Buffer, int64_t Count) {
  if (Count > 0 && Read(Buffer, Count) != Count) throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* Buffer, int64_t Count) {
  if (Count > 0 && Write(Buffer, Count) != Count) throw EWriteError("Stream write error");
}

// Count 0 rewinds Source and copies all of it. Data moves in 64 KiB chunks: 150000 bytes go as
// 65536, 65536 and 18928. If the source ends early, ReadBuffer raises EReadError after the earlier
// chunks have already been written.
int64_t TStream::CopyFrom(TStream& Source, int64_t Count) {
  if (Count == 0) {
    Source.SetPosition(0);
    Count = Source.Size();
  }
  std::vector<uint8_t> Buf(64 * 1024);
  int64_t Done = 0;
  while (Done < Count) {
    int64_t N = std::min<int64_t>(Count - Done, static_cast<int64_t>(Buf.size()));
    Source.ReadBuffer(Buf.data(), N);
    WriteBuffer(Buf.data(), N);
    Done += N;
  }
  return Done;
}

int64_t TMemoryStream::Read(void* Buffer, int64_t Count) {
  // A position at or past the end reads nothing. Otherwise the count is clipped to the bytes that
  // are left.
  if (Count <= 0 || FPosition >= Size()) return 0;
  int64_t N = std::min(Count, Size() - FPosition);
  std::memcpy(Buffer, FData.data() + FPosition, static_cast<size_t>(N));
  FPosition += N;
  return N;
}

int64_t TMemoryStream::Write(const void* Buffer, int64_t Count) {
  if (Count <= 0) return 0;
  // Growing fills any gap between the old end and the position with zero bytes. With 10 bytes and
  // the position at 20, writing 5 gives 25 bytes, and bytes 10 to 19 are zero.
  if (FPosition + Count > Size()) FData.resize(static_cast<size_t>(FPosition + Count));
  std::memcpy(FData.data() + FPosition, Buffer, static_cast<size_t>(Count));
  FPosition += Count;
  return Count;
}

int64_t TMemoryStream::Seek(int64_t Offset, TSeekOrigin Origin) {
  int64_t Base = Origin == soBeginning ? 0 : Origin == soCurrent ? FPosition : Size();
  // Clamped at 0 only. The position may go past the end, and Size stays the same until a write.
  FPosition = std::max<int64_t>(0, Base + Offset);
  return FPosition;
}

void TMemoryStream::SetSize(int64_t NewSize) {
  FData.resize(static_cast<size_t>(std::max<int64_t>(0, NewSize)));
  // Shrinking pulls the position back to the new end.
  if (FPosition > Size()) FPosition = Size();
}

void TMemoryStream::Clear() {
  FData.clear();
  FPosition = 0;
}

void TMemoryStream::LoadFromFile(const std::string& FileName) {
  std::string Data = ReadFileToString(FileName);
  FData.assign(Data.begin(), Data.end());
  FPosition = 0;
}

void TMemoryStream::SaveToFile(const std::string& FileName) {
  // Writes all the data, whatever the position. fmCreate empties an existing file, and the file is
  // closed when F leaves scope.
  TFileStream F(FileName, fmCreate);
  F.WriteBuffer(FData.data(), Size());
}

void TMemoryStream::LoadFromStream(TStream& Source) {
  // Rewinds Source, so the whole of it is loaded, not just what lies after its position.
  Source.SetPosition(0);
  int64_t N = Source.Size();
  FData.resize(static_cast<size_t>(N));
  Source.ReadBuffer(FData.data(), N);
  FPosition = 0;
}

TStringStream::TStringStream(const std::string& Text) {
  Write(Text.data(), static_cast<int64_t>(Text.size()));
  // Rewinds so that reading starts at the first character of Text.
  SetPosition(0);
}

TFileStream::TFileStream(const std::string& FileName, TFileMode Mode) : FFileName(FileName) {
  // fmOpenWrite and fmOpenReadWrite both map to "r+b", so the file must already exist. Only
  // fmCreate makes a file or empties one.
  const char* M = Mode == fmOpenRead ? "rb" : Mode == fmCreate ? "w+b" : "r+b";
  FFile = std::fopen(FileName.c_str(), M);
  if (!FFile) {
    // errno is read straight after fopen, before any other call can change it.
    std::string Why = std::strerror(errno);
    if (Mode == fmCreate) throw EFCreateError("Cannot create file \"" + FileName + "\". " + Why);
    throw EFOpenError("Cannot open file \"" + FileName + "\". " + Why);
  }
  // fopen can succeed on a directory, so this is checked separately and the handle is closed
  // before raising.
  if (std::filesystem::is_directory(FileName)) {
    std::fclose(FFile);
    FFile = nullptr;
    throw EFOpenError("Cannot open file \"" + FileName + "\". It is a directory");
  }
}

TFileStream::~TFileStream() {
  if (FFile) std::fclose(FFile);
}

int64_t TFileStream::Read(void* Buffer, int64_t Count) {
  if (Count <= 0) return 0;
  // A short count means end of file or an error. ReadBuffer turns a short count into EReadError.
  return static_cast<int64_t>(std::fread(Buffer, 1, static_cast<size_t>(Count), FFile));
}

int64_t TFileStream::Write(const void* Buffer, int64_t Count) {
  if (Count <= 0) return 0;
  return static_cast<int64_t>(std::fwrite(Buffer, 1, static_cast<size_t>(Count), FFile));
}

int64_t TFileStream::Seek(int64_t Offset, TSeekOrigin Origin) {
  int W = Origin == soBeginning ? SEEK_SET : Origin == soCurrent ? SEEK_CUR : SEEK_END;
  if (std::fseek(FFile, static_cast<long>(Offset), W) != 0) return std::ftell(FFile);
  return std::ftell(FFile);
}

void TFileStream::SetSize(int64_t NewSize) {
  // Buffered writes are flushed first so that the resize by path sees them. The stream position is
  // not moved.
  std::fflush(FFile);
  std::error_code Ec;
  std::filesystem::resize_file(FFileName, static_cast<uintmax_t>(std::max<int64_t>(0, NewSize)), Ec);
  if (Ec) throw EWriteError("Cannot resize \"" + FFileName + "\": " + Ec.message());
}

void WriteFileAtomically(const std::string& FileName, const std::string& Data) {
  namespace fs = std::filesystem;
  fs::path Target(FileName);
  // The temporary file sits in the target's directory, so the final rename stays within one file
  // system.
  fs::path Dir = Target.has_parent_path() ? Target.parent_path() : fs::path(".");
  std::random_device Rd;
  // A random suffix keeps writers of the same target from sharing one temporary name.
  fs::path Temp = Dir / (Target.filename().string() + ".tmp" + std::to_string(Rd()));
  std::FILE* F = std::fopen(Temp.c_str(), "wb");
  if (!F) throw EFCreateError("Cannot create file \"" + FileName + "\". " + std::strerror(errno));
  // A full disk or a size limit may show only when the buffer is flushed or the file
  // closed: every step is checked, and the first failure is the one reported.
  int Error = 0;
  // Cleared so that a failing call which sets no errno is reported as EIO rather than as a stale
  // error.
  errno = 0;
  if (!Data.empty() && std::fwrite(Data.data(), 1, Data.size(), F) != Data.size()) Error = errno ? errno : EIO;
  if (std::fflush(F) != 0 && !Error) Error = errno ? errno : EIO;
  if (std::fclose(F) != 0 && !Error) Error = errno ? errno : EIO;
  std::error_code Ec;
  if (Error) {
    fs::remove(Temp, Ec);
    throw EWriteError("Cannot write file \"" + FileName + "\". " + std::strerror(Error));
  }
  // On success the temporary file takes the target's name in one step. On failure the temporary
  // file is removed.
  fs::rename(Temp, Target, Ec);
  if (Ec) {
    std::error_code Ignored;
    fs::remove(Temp, Ignored);
    throw EFCreateError("Cannot create file \"" + FileName + "\". " + Ec.message());
  }
}

std::string ReadFileToString(const std::string& FileName) {
  TFileStream F(FileName, fmOpenRead);
  std::string Data;
  char Buf[65536];
  int64_t N;
  while ((N = F.Read(Buf, sizeof Buf)) > 0) Data.append(Buf, static_cast<size_t>(N));
  return Data;
}

bool FileExists(const std::string& FileName) {
  std::error_code Ec;
  // The error_code form gives false instead of raising, and both directories and missing paths
  // give false.
  return std::filesystem::is_regular_file(FileName, Ec);
}

} // namespace sumtrace
