// Decoding the viewer's images, with the peers' decoders of the same files side by
// side: BM_Decode/<format>/<image> for ours, BM_Decode/png-libpng/..., png-spng/...,
// gif-giflib/... and jpeg-libjpeg/... for libpng, libspng, giflib and libjpeg-turbo.
// Every decoder delivers 8-bit pixels with alpha (RGBA or our 0xAARRGGBB words) of
// the whole picture; for GIF every frame is composed onto the picture in turn.

#include <benchmark/benchmark.h>

#include <csetjmp>
#include <map>
#include <cstring>
#include <string>
#include <vector>

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>
#include <spng.h>

#include "htmlview/htmlview.h"
#include "platform/core/Stream.h"

namespace sumtrace {
namespace {

// Reads each named file once and keeps it for the whole process; the returned reference stays
// valid because map nodes do not move when later files are inserted.
const std::string& Data(const std::string& Name) {
  static std::map<std::string, std::string> Files;
  auto It = Files.find(Name);
  if (It == Files.end()) It = Files.emplace(Name, ReadFileToString(std::string(SUMTRACE_BENCH_DATA) + "/" + Name)).first;
  return It->second;
}

// The string must outlive the pointer, since this only views its bytes.
const uint8_t* Bytes(const std::string& S) { return reinterpret_cast<const uint8_t*>(S.data()); }

// --- ours ---

void OursPng(benchmark::State& State, const std::string& File) {
  const std::string& D = Data(File);
  for (auto _ : State) {
    TPNGImage Png;
    Png.LoadFromData(Bytes(D), D.size());
    benchmark::DoNotOptimize(Png.Image().Bits());
  }
}

void OursJpeg(benchmark::State& State, const std::string& File) {
  const std::string& D = Data(File);
  for (auto _ : State) {
    TAlphaImage Image = DecodeJpeg(Bytes(D), D.size());
    benchmark::DoNotOptimize(Image.Bits());
  }
}

void OursGif(benchmark::State& State, const std::string& File) {
  const std::string& D = Data(File);
  for (auto _ : State) {
    TGIFImage Gif;
    Gif.LoadFromData(Bytes(D), D.size());
    // Starting at 1 makes FrameCount - 1 NextFrame calls, for example 19 for a 20-frame file.
    for (int F = 1; F < Gif.FrameCount(); ++F) Gif.NextFrame();
    benchmark::DoNotOptimize(Gif.Bitmap().Bits());
  }
}

// --- libpng: the low-level interface with the transformations to RGBA ---

struct TPngSource {
  // Read cursor over a file in memory, shared by the libpng and giflib callbacks; Pos starts at 0
  // and only moves forward.
  const uint8_t* Data;
  size_t Size, Pos;
};

void PngRead(png_structp Png, png_bytep Out, png_size_t Count) {
  auto* S = static_cast<TPngSource*>(png_get_io_ptr(Png));
  // Comparing with Size - Pos avoids overflowing Pos + Count; libpng needs the full count, so a
  // short read raises png_error, which longjmps to the setjmp in LibPng.
  if (Count > S->Size - S->Pos) png_error(Png, "end of data");
  std::memcpy(Out, S->Data + S->Pos, Count);
  S->Pos += Count;
}

void LibPng(benchmark::State& State, const std::string& File) {
  const std::string& D = Data(File);
  std::vector<uint8_t> Pixels;
  std::vector<png_bytep> Rows;
  for (auto _ : State) {
    png_structp Png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop Info = png_create_info_struct(Png);
    // libpng reports errors by a longjmp back to here; the structs are freed and the benchmark
    // stops with an error.
    if (setjmp(png_jmpbuf(Png))) {
      png_destroy_read_struct(&Png, &Info, nullptr);
      State.SkipWithError("libpng failed");
      break;
    }
    TPngSource Source{Bytes(D), D.size(), 0};
    png_set_read_fn(Png, &Source, PngRead);
    png_read_info(Png, Info);
    // Together these make every input 8-bit RGBA: palette and gray expanded, 16-bit samples cut to
    // 8, gray turned to RGB, and an opaque alpha added where none exists.
    png_set_expand(Png);
    png_set_strip_16(Png);
    png_set_gray_to_rgb(Png);
    png_set_add_alpha(Png, 0xFF, PNG_FILLER_AFTER);
    // Lets png_read_image assemble interlaced files, such as the adam7 image, from their passes.
    png_set_interlace_handling(Png);
    png_read_update_info(Png, Info);
    const png_uint_32 W = png_get_image_width(Png, Info), H = png_get_image_height(Png, Info);
    // Four bytes per pixel; the buffers persist across iterations, so after the first pass
    // resizing does not allocate.
    Pixels.resize(static_cast<size_t>(W) * H * 4);
    Rows.resize(H);
    for (png_uint_32 Y = 0; Y < H; ++Y) Rows[Y] = Pixels.data() + static_cast<size_t>(Y) * W * 4;
    png_read_image(Png, Rows.data());
    png_read_end(Png, nullptr);
    png_destroy_read_struct(&Png, &Info, nullptr);
    benchmark::DoNotOptimize(Pixels.data());
  }
}

// --- libspng ---

void Spng(benchmark::State& State, const std::string& File) {
  const std::string& D = Data(File);
  std::vector<uint8_t> Pixels;
  for (auto _ : State) {
    spng_ctx* Ctx = spng_ctx_new(0);
    spng_set_png_buffer(Ctx, D.data(), D.size());
    size_t Size = 0;
    // SPNG_DECODE_TRNS turns a tRNS chunk into alpha, matching libpng's expansion.
    spng_decoded_image_size(Ctx, SPNG_FMT_RGBA8, &Size);
    Pixels.resize(Size);
    if (spng_decode_image(Ctx, Pixels.data(), Size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS) != 0) State.SkipWithError("spng failed");
    spng_ctx_free(Ctx);
    benchmark::DoNotOptimize(Pixels.data());
  }
}

// --- giflib: every frame read, then composed onto an RGBA picture ---

int GifRead(GifFileType* Gif, GifByteType* Out, int Count) {
  // Unlike libpng, giflib accepts short reads, so the count is clamped to what remains and the
  // number of bytes copied is returned.
  auto* S = static_cast<TPngSource*>(Gif->UserData);
  const size_t N = std::min(static_cast<size_t>(Count), S->Size - S->Pos);
  std::memcpy(Out, S->Data + S->Pos, N);
  S->Pos += N;
  return static_cast<int>(N);
}

void GifLib(benchmark::State& State, const std::string& File) {
  const std::string& D = Data(File);
  std::vector<uint32_t> Canvas, Saved;
  for (auto _ : State) {
    TPngSource Source{Bytes(D), D.size(), 0};
    int Error = 0;
    GifFileType* Gif = DGifOpen(&Source, GifRead, &Error);
    // DGifSlurp reads every frame's raster and extensions into SavedImages before any composing.
    if (!Gif || DGifSlurp(Gif) != GIF_OK) {
      State.SkipWithError("giflib failed");
      break;
    }
    const int W = Gif->SWidth, H = Gif->SHeight;
    Canvas.assign(static_cast<size_t>(W) * H, 0);
    for (int I = 0; I < Gif->ImageCount; ++I) {
      const SavedImage& Img = Gif->SavedImages[I];
      // Defaults for a frame without a graphics control block: no disposal and no transparent
      // index.
      GraphicsControlBlock Gcb{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
      DGifSavedExtensionToGCB(Gif, I, &Gcb);
      // A frame's local color map takes precedence over the global one; with neither, every index
      // maps to 0.
      const ColorMapObject* Map = Img.ImageDesc.ColorMap ? Img.ImageDesc.ColorMap : Gif->SColorMap;
      uint32_t Colors[256] = {};
      for (int C = 0; Map && C < Map->ColorCount; ++C)
        Colors[C] = 0xFF000000u | Map->Colors[C].Red | Map->Colors[C].Green << 8 | Map->Colors[C].Blue << 16;
      const GifImageDesc& Desc = Img.ImageDesc;
      // Rows and columns past the logical screen's W or H are skipped.
      for (int Y = 0; Y < Desc.Height && Desc.Top + Y < H; ++Y)
        for (int X = 0; X < Desc.Width && Desc.Left + X < W; ++X) {
          const int Index = Img.RasterBits[Y * Desc.Width + X];
          // Transparent pixels leave the canvas as it is, so earlier frames show through.
          if (Index != Gcb.TransparentColor)
            Canvas[static_cast<size_t>(Desc.Top + Y) * W + static_cast<size_t>(Desc.Left + X)] = Colors[Index];
        }
      // Clears the frame's rectangle to 0 after drawing, so the next frame starts from
      // transparency there; other disposal modes leave the pixels.
      if (Gcb.DisposalMode == DISPOSE_BACKGROUND)
        for (int Y = 0; Y < Desc.Height && Desc.Top + Y < H; ++Y)
          std::fill_n(Canvas.begin() + static_cast<ptrdiff_t>(Desc.Top + Y) * W + Desc.Left, std::min(Desc.Width, W - Desc.Left), 0u);
    }
    DGifCloseFile(Gif, &Error);
    benchmark::DoNotOptimize(Canvas.data());
  }
}

// --- libjpeg-turbo alone ---

struct TJpegError {
  // Public comes first so that the jpeg_error_mgr pointer libjpeg hands back can be cast to
  // TJpegError.
  jpeg_error_mgr Public;
  jmp_buf Return;
};

// Replaces libjpeg's default error_exit, which exits the process, with a jump back into LibJpeg.
void JpegFail(j_common_ptr Info) { std::longjmp(reinterpret_cast<TJpegError*>(Info->err)->Return, 1); }

void LibJpeg(benchmark::State& State, const std::string& File) {
  const std::string& D = Data(File);
  std::vector<uint8_t> Pixels;
  for (auto _ : State) {
    jpeg_decompress_struct Info;
    TJpegError Err;
    Info.err = jpeg_std_error(&Err.Public);
    Err.Public.error_exit = JpegFail;
    if (setjmp(Err.Return)) {
      jpeg_destroy_decompress(&Info);
      State.SkipWithError("libjpeg failed");
      break;
    }
    jpeg_create_decompress(&Info);
    jpeg_mem_src(&Info, Bytes(D), D.size());
    jpeg_read_header(&Info, TRUE);
    // A libjpeg-turbo color space of 4 bytes per pixel with alpha filled; it must be set between
    // reading the header and starting decompression.
    Info.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&Info);
    Pixels.resize(static_cast<size_t>(Info.output_width) * Info.output_height * 4);
    // One scanline per call; output_scanline advances with each read, so it also gives the next
    // row's place in Pixels.
    while (Info.output_scanline < Info.output_height) {
      JSAMPROW Row = Pixels.data() + static_cast<size_t>(Info.output_scanline) * Info.output_width * 4;
      jpeg_read_scanlines(&Info, &Row, 1);
    }
    jpeg_finish_decompress(&Info);
    jpeg_destroy_decompress(&Info);
    benchmark::DoNotOptimize(Pixels.data());
  }
}

// Its constructor registers the benchmarks when the static object is built, before main runs them;
// each PNG image gets three entries, and the JPEG and GIF files one pair each.
struct TRegistrar {
  TRegistrar() {
    for (const char* Image : {"screen481", "photo1024", "palette", "adam7"}) {
      const std::string File = std::string(Image) + ".png";
      benchmark::RegisterBenchmark((std::string("BM_Decode/png/") + Image).c_str(), OursPng, File)->Unit(benchmark::kMicrosecond);
      benchmark::RegisterBenchmark((std::string("BM_Decode/png-libpng/") + Image).c_str(), LibPng, File)->Unit(benchmark::kMicrosecond);
      benchmark::RegisterBenchmark((std::string("BM_Decode/png-spng/") + Image).c_str(), Spng, File)->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("BM_Decode/jpeg/photo1024", OursJpeg, std::string("photo1024.jpg"))->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_Decode/jpeg-libjpeg/photo1024", LibJpeg, std::string("photo1024.jpg"))->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_Decode/gif/anim20", OursGif, std::string("anim20.gif"))->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_Decode/gif-giflib/anim20", GifLib, std::string("anim20.gif"))->Unit(benchmark::kMicrosecond);
  }
} Registrar;

} // namespace
} // namespace sumtrace
