#include "htmlview/images/JpegDecoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "htmlview/images/ImageError.h"

namespace sumtrace {

namespace {

// A progressive file may hold any number of scans; real ones have a dozen.
constexpr int MaxScans = 500;
// The library's own working memory (progressive files keep every coefficient).
constexpr long MaxLibraryMemory = 1L << 30;

// The library reports errors through this: instead of ending the program it jumps
// back to the decoding routine with the message.
struct TErrorManager {
  jpeg_error_mgr Public;
  jmp_buf Return;
  char Message[JMSG_LENGTH_MAX];
};

void OnError(j_common_ptr Info) {
  auto* Err = reinterpret_cast<TErrorManager*>(Info->err);
  Err->Public.format_message(Info, Err->Message);
  std::longjmp(Err->Return, 1);
}

void OnMessage(j_common_ptr, int) {}   // warnings (damaged data the library can live with) are ignored

void OnProgress(j_common_ptr Info) {
  auto* D = reinterpret_cast<j_decompress_ptr>(Info);
  if (D->input_scan_number > MaxScans) {
    auto* Err = reinterpret_cast<TErrorManager*>(Info->err);
    std::snprintf(Err->Message, sizeof Err->Message, "too many scans");
    std::longjmp(Err->Return, 1);
  }
}

// The part that runs under the library's error handling: no object with a destructor
// may live here, since an error leaves it by a long jump. Pixels is sized by the
// caller through Allocate once the header is known.
struct TJob {
  const uint8_t* Data;
  size_t Size;
  int Width = 0, Height = 0;
  bool Cmyk = false;
  TAlphaImage* Image;
  std::vector<uint8_t>* CmykRow;
};

bool Allocate(TJob& Job, jpeg_decompress_struct& Info, std::string& Error) {
  try {
    CheckedImageArea(Info.image_width, Info.image_height);
    // Every 8 x 8 block costs at least one bit of data, whatever the scans.
    const uint64_t Blocks = ((uint64_t{Info.image_width} + 7) / 8) * ((uint64_t{Info.image_height} + 7) / 8);
    if (Blocks > 8 * static_cast<uint64_t>(Job.Size)) throw EImageError("the JPEG file is too short for its size");
    *Job.Image = TAlphaImage(static_cast<int>(Info.image_width), static_cast<int>(Info.image_height), TAlphaImage::TNoFill());
    if (Job.Cmyk) Job.CmykRow->resize(static_cast<size_t>(Info.image_width) * 4);
    return true;
  } catch (const std::exception& E) {
    Error = E.what();
    return false;
  }
}

void Decode(TJob& Job, std::string& Error) {
  jpeg_decompress_struct Info;
  TErrorManager Err;
  jpeg_progress_mgr Progress;
  Info.err = jpeg_std_error(&Err.Public);
  Err.Public.error_exit = OnError;
  Err.Public.emit_message = OnMessage;
  Err.Message[0] = '\0';
  if (setjmp(Err.Return)) {
    jpeg_destroy_decompress(&Info);
    Error = Err.Message;
    return;
  }
  jpeg_create_decompress(&Info);
  Info.mem->max_memory_to_use = MaxLibraryMemory;
  Progress.progress_monitor = OnProgress;
  Info.progress = &Progress;
  jpeg_mem_src(&Info, Job.Data, static_cast<unsigned long>(Job.Size));
  jpeg_read_header(&Info, TRUE);
  Job.Cmyk = Info.jpeg_color_space == JCS_CMYK || Info.jpeg_color_space == JCS_YCCK;
  // Four-byte pixels in the order of our pixel words; the library fills the alpha.
  Info.out_color_space = Job.Cmyk ? JCS_CMYK : JCS_EXT_BGRA;
  if (!Allocate(Job, Info, Error)) {
    jpeg_destroy_decompress(&Info);
    return;
  }
  Job.Width = static_cast<int>(Info.image_width);
  Job.Height = static_cast<int>(Info.image_height);
  jpeg_start_decompress(&Info);
  uint32_t* Out = Job.Image->Bits();
  while (Info.output_scanline < Info.output_height) {
    const size_t Y = Info.output_scanline;
    uint32_t* Row = Out + Y * static_cast<size_t>(Job.Width);
    JSAMPROW Rows[1] = {Job.Cmyk ? Job.CmykRow->data() : reinterpret_cast<JSAMPROW>(Row)};
    if (jpeg_read_scanlines(&Info, Rows, 1) != 1) break;
    if (Job.Cmyk) {
      // Files with four components are written by Adobe programs with inverted
      // samples: each one is the amount of paper left, so ink K darkens C, M, Y.
      const uint8_t* P = Job.CmykRow->data();
      for (int X = 0; X < Job.Width; ++X, P += 4) {
        const uint32_t K = P[3];
        Row[X] = OpaqueAlpha | ((P[0] * K / 255) << 16) | ((P[1] * K / 255) << 8) | (P[2] * K / 255);
      }
    }
  }
  // Rows the library could not give stay clear; the rest of a damaged file is not
  // needed: what was decoded is shown.
  for (size_t Y = Info.output_scanline; Y < static_cast<size_t>(Job.Height); ++Y)
    std::fill_n(Job.Image->ScanLine(static_cast<int>(Y)), Job.Width, 0u);
  jpeg_abort_decompress(&Info);
  jpeg_destroy_decompress(&Info);
}

} // namespace

TAlphaImage DecodeJpeg(const uint8_t* Data, size_t Size) {
  if (!Data || Size < 4) throw EImageError("not a JPEG picture");
  TAlphaImage Image;
  std::vector<uint8_t> CmykRow;
  TJob Job{Data, Size, 0, 0, false, &Image, &CmykRow};
  std::string Error;
  Decode(Job, Error);
  if (!Error.empty()) throw EImageError("JPEG: " + Error);
  return Image;
}

} // namespace sumtrace
