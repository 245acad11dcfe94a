// The conformance suites: PngSuite, the BMP suite and two GIF sets. Every valid file
// decodes to its reference pixels; every broken file is refused cleanly or shown
// without harm. Where a GIF set's expectation and this viewer's defined behaviour
// differ, the test says which rule of ours makes the difference and checks ours.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "tests/htmlview/images/ImageTestUtil.h"

namespace sumtrace::test {
namespace {

TImageHandle DecodeFile(const std::string& Path) {
  const std::string Data = ReadFileToString(Path);
  return DecodeImageByContent(Bytes(Data), Data.size());
}

TEST(PngSuite, ValidFilesMatchTheirDigestsAndBrokenOnesAreRefused) {
  const auto Rows = ReadTsv(DataDir() + "pngsuite/expected-rgba.tsv");
  ASSERT_EQ(Rows.size(), 175u);
  int Valid = 0, Refused = 0;
  for (const auto& R : Rows) {
    const std::string Data = ReadFileToString(DataDir() + "pngsuite/" + R[0]);
    if (R[1] == "valid") {
      TPNGImage Png;
      ASSERT_NO_THROW(Png.LoadFromData(Bytes(Data), Data.size())) << R[0];
      EXPECT_EQ(std::to_string(Png.Width()), R[2]) << R[0];
      EXPECT_EQ(std::to_string(Png.Height()), R[3]) << R[0];
      EXPECT_EQ(Digest(Png.Image()), R[5]) << R[0];
      // The transparency kind follows tRNS and alpha channels.
      const bool HasAlpha = Png.Header().ColorType() == pctGrayscaleAlpha || Png.Header().ColorType() == pctRGBAlpha;
      EXPECT_EQ(Png.Transparent(), HasAlpha || Png.Chunks().Has("tRNS")) << R[0];
      ++Valid;
    } else {
      TPNGImage Png;
      EXPECT_THROW(Png.LoadFromData(Bytes(Data), Data.size()), EPNGImageException) << R[0];
      EXPECT_EQ(Png.Chunks().Count(), 0) << R[0];
      ++Refused;
    }
  }
  EXPECT_EQ(Valid, 161);
  EXPECT_EQ(Refused, 14);
}

TEST(PngSuite, InvalidFilesGiveTheirMessages) {
  const std::map<std::string, std::string> Expected = {
      {"xs1n0g01.png", png_messages::CorruptedData},  {"xhdn0g08.png", png_messages::CorruptedData},
      {"xcsn0g01.png", png_messages::CorruptedData},  {"xc1n0g08.png", png_messages::UnknownColorType},
      {"xc9n2c08.png", png_messages::UnknownColorType}, {"xdtn0g01.png", png_messages::NoImageData},
      {"xd3n2c08.png", png_messages::CorruptedData}};
  for (const auto& [File, Message] : Expected) {
    const std::string Data = ReadFileToString(DataDir() + "pngsuite/" + File);
    try {
      TPNGImage Png;
      Png.LoadFromData(Bytes(Data), Data.size());
      ADD_FAILURE() << File << " was accepted";
    } catch (const EPNGImageException& E) {
      EXPECT_EQ(E.Message(), Message) << File;
    }
  }
}

TEST(BmpSuite, GoodFilesMatchAndOthersAreRefusedOrShownInBounds) {
  const auto Rows = ReadTsv(DataDir() + "bmpsuite/expected-rgba.tsv");
  int Good = 0;
  for (const auto& R : Rows) {
    if (R[1] != "g") continue;
    TImageHandle H;
    ASSERT_NO_THROW(H = DecodeFile(DataDir() + "bmpsuite/" + R[0])) << R[0];
    EXPECT_EQ(std::to_string(H.Width()) + "x" + std::to_string(H.Height()), R[2] + "x" + R[3]) << R[0];
    EXPECT_EQ(Digest(*H.Picture()), R[5]) << R[0];
    EXPECT_FALSE(H.Picture()->HasTransparency()) << R[0];
    ++Good;
  }
  EXPECT_EQ(Good, 27);
  // Bad, questionable and related-format files: refused with EImageError, or decoded
  // to a picture whose pixels all exist (the sanitizer build checks the reads).
  int Refused = 0, Shown = 0;
  for (const char* Dir : {"b", "q", "x"})
    for (const auto& E : std::filesystem::directory_iterator(DataDir() + "bmpsuite/" + Dir)) {
      try {
        TImageHandle H = DecodeFile(E.path().string());
        EXPECT_EQ(H.Picture()->PixelCount(), static_cast<size_t>(H.Width()) * static_cast<size_t>(H.Height()));
        ++Shown;
      } catch (const EImageError&) {
        ++Refused;
      }
    }
  EXPECT_GE(Refused, 10);
  EXPECT_GT(Shown, 0);
}

// GIF: the composed picture after each frame, as digests, and the delays.
struct TGifResult {
  int Width = 0, Height = 0;
  std::vector<std::string> Digests;
  std::vector<int> Delays;
  std::vector<TAlphaImage> Pictures;
  int LoopCount = 0;
};

// Digests of every frame, or (EndsOnly) of the first and the last only.
TGifResult DecodeGifFile(const std::string& Path, bool KeepPictures = false, bool EndsOnly = false) {
  const std::string Data = ReadFileToString(Path);
  TGIFImage Gif;
  Gif.LoadFromData(Bytes(Data), Data.size());
  TGifResult R{Gif.Width(), Gif.Height(), {}, {}, {}, Gif.LoopCount()};
  for (int F = 1; F <= Gif.FrameCount(); ++F) {
    if (F > 1) Gif.NextFrame();
    const bool Wanted = !EndsOnly || F == 1 || F == Gif.FrameCount();
    R.Digests.push_back(Wanted ? Digest(Gif.Bitmap()) : std::string());
    R.Delays.push_back(Gif.Frame(F).DelayMs);
    if (KeepPictures) R.Pictures.push_back(Wanted ? Gif.Bitmap() : TAlphaImage());
  }
  return R;
}

// The picture with every pixel of alpha 0 replaced by an opaque colour.
std::string DigestOver(TAlphaImage Image, uint32_t Background) {
  for (size_t I = 0; I < Image.PixelCount(); ++I)
    if ((Image.Bits()[I] >> 24) == 0) Image.Bits()[I] = OpaqueAlpha | Background;
  return Digest(Image);
}

TEST(GifWuffsSet, FilesMatchTheReferenceFrames) {
  const std::string Dir = DataDir() + "gif/wuffs/";
  // The reference decoders start the canvas in the background colour (here entry 0,
  // blue); ours starts it transparent. For these files the pixels our frames do
  // not cover are compared as that colour.
  const std::map<std::string, uint32_t> BackgroundFilled = {{"artificial-gif/metadata-empty.gif", 0x0000FF},
                                                            {"artificial-gif/metadata-full.gif", 0x0000FF},
                                                            {"artificial-gif/multiple-loop-counts.gif", 0x0000FF},
                                                            {"artificial-gif/small-frame-interlaced.gif", 0x0000FF}};
  int Checked = 0;
  for (const auto& R : ReadTsv(Dir + "expected-rgba.tsv")) {
    const std::string& File = R[0];
    if (R[4] == "-") {
      // No agreed reference: refused, or shown without harm.
      try {
        const TGifResult G = DecodeGifFile(Dir + File);
        EXPECT_FALSE(G.Digests.empty()) << File;
      } catch (const EImageError&) {
      }
      continue;
    }
    TGifResult G;
    ASSERT_NO_THROW(G = DecodeGifFile(Dir + File, BackgroundFilled.count(File) > 0, true)) << File;
    EXPECT_EQ(std::to_string(G.Width) + "x" + std::to_string(G.Height), R[1] + "x" + R[2]) << File;
    const int FileFrames = std::stoi(R[3]);
    EXPECT_EQ(static_cast<int>(G.Digests.size()), std::min(FileFrames, MaxGifFrames)) << File;
    auto Check = [&](size_t Index, const std::string& Expected) {
      const auto It = BackgroundFilled.find(File);
      const std::string Got = It == BackgroundFilled.end() ? G.Digests[Index] : DigestOver(G.Pictures[Index], It->second);
      EXPECT_EQ(Got, Expected) << File << " frame " << Index + 1;
    };
    Check(0, R[4]);
    if (FileFrames <= MaxGifFrames) Check(G.Digests.size() - 1, R[5]);
    ++Checked;
  }
  EXPECT_EQ(Checked, 18);
}

TEST(GifWuffsSet, AFileOf380FramesShowsItsFirst256) {
  const TGifResult G = DecodeGifFile(DataDir() + "gif/wuffs/gifplayer-muybridge.gif", false, true);
  ASSERT_EQ(G.Digests.size(), 256u);
  EXPECT_EQ(G.Digests[255], "05ec9289f7773630ee47bc76e27df373");
}

// A section of a gif-test-suite .conf file.
using TConf = std::map<std::string, std::map<std::string, std::string>>;

TConf ReadConf(const std::string& FileName) {
  TConf Conf;
  std::istringstream In(ReadFileToString(FileName));
  std::string Line, Section;
  while (std::getline(In, Line)) {
    if (Line.empty() || Line[0] == '#') continue;
    if (Line[0] == '[') {
      Section = Line.substr(1, Line.find(']') - 1);
      continue;
    }
    const size_t Eq = Line.find('=');
    if (Eq == std::string::npos) continue;
    auto Trim = [](std::string S) {
      while (!S.empty() && S.back() == ' ') S.pop_back();
      while (!S.empty() && S.front() == ' ') S.erase(0, 1);
      return S;
    };
    Conf[Section][Trim(Line.substr(0, Eq))] = Trim(Line.substr(Eq + 1));
  }
  return Conf;
}

std::vector<std::string> SplitList(const std::string& S) {
  std::vector<std::string> Out;
  std::stringstream In(S);
  std::string Item;
  while (std::getline(In, Item, ','))
    if (!Item.empty()) Out.push_back(Item);
  return Out;
}

// The reference picture of a frame, as RGBA with alpha-0 pixels zeroed.
std::string ReferenceDigest(const std::string& Dir, const std::map<std::string, std::string>& Frame) {
  if (auto It = Frame.find("pixels"); It != Frame.end()) {
    std::string Rgba = ReadFileToString(Dir + It->second);
    for (size_t I = 0; I + 3 < Rgba.size(); I += 4)
      if (Rgba[I + 3] == 0) Rgba[I] = Rgba[I + 1] = Rgba[I + 2] = 0;
    return Md5Hex(Rgba);
  }
  const std::string Png = ReadFileToString(Dir + Frame.at("image"));
  TPNGImage Image;
  Image.LoadFromData(Bytes(Png), Png.size());
  return Digest(Image.Image());
}

TEST(GifTestSuite, FilesDecodeAsTheirConfigurationsSayOrAsOurRulesSay) {
  const std::string Dir = DataDir() + "gif/gif-test-suite/";
  // Files the suite expects refused but our rules show: plain text extensions are
  // skipped (the image after one is shown), and indices past a short colour table
  // show the table's missing entries as black.
  const std::set<std::string> ShownByOurRules = {"plain-text", "invalid-colors"};
  // A GIF without any image: the suite expects an empty transparent picture, we
  // refuse it (as the other set's no-frames.gif).
  const std::set<std::string> RefusedByOurRules = {"no-data"};
  // Our picture grows to the largest frame edge; the reference keeps the logical
  // screen. The reference is compared with our picture's logical-screen part.
  const std::set<std::string> GrowsToFrames = {"image-overlap-bg", "image-outside-bg"};

  std::istringstream Tests(ReadFileToString(Dir + "TESTS"));
  std::string Name;
  int Count = 0;
  while (Tests >> Name) {
    ++Count;
    const TConf Conf = ReadConf(Dir + Name + ".conf");
    const auto& C = Conf.at("config");
    const std::vector<std::string> Frames = SplitList(C.count("frames") ? C.at("frames") : "");
    const std::string File = Dir + C.at("input");
    if (RefusedByOurRules.count(Name) || (Frames.empty() && !ShownByOurRules.count(Name))) {
      EXPECT_THROW(DecodeGifFile(File), EImageError) << Name;
      continue;
    }
    TGifResult G;
    ASSERT_NO_THROW(G = DecodeGifFile(File, GrowsToFrames.count(Name) > 0)) << Name;
    if (ShownByOurRules.count(Name)) continue;
    if (GrowsToFrames.count(Name)) {
      const int W = std::stoi(C.at("width")), H = std::stoi(C.at("height"));
      TAlphaImage Part(W, H);
      for (int Y = 0; Y < H; ++Y) std::copy_n(G.Pictures[0].ScanLine(Y), W, Part.ScanLine(Y));
      EXPECT_EQ(Digest(Part), ReferenceDigest(Dir, Conf.at(Frames[0]))) << Name;
      continue;
    }
    EXPECT_EQ(std::to_string(G.Width) + "x" + std::to_string(G.Height), C.at("width") + "x" + C.at("height")) << Name;
    // Unless it forces animation, the suite counts a run of images without delay as
    // one frame ending with the next image that has a delay (or the last); each of
    // ours is a frame of its own.
    const bool Forced = C.count("force-animation") && C.at("force-animation") == "yes";
    std::vector<size_t> Ends;
    for (size_t I = 0; I < G.Delays.size(); ++I)
      if (Forced || G.Delays[I] > 0 || I + 1 == G.Delays.size()) Ends.push_back(I);
    ASSERT_EQ(Ends.size(), Frames.size()) << Name;
    for (size_t F = 0; F < Frames.size(); ++F) {
      const auto& Section = Conf.at(Frames[F]);
      EXPECT_EQ(G.Digests[Ends[F]], ReferenceDigest(Dir, Section)) << Name << " frame " << F;
      if (Section.count("delay")) {
        EXPECT_EQ(G.Delays[Ends[F]], std::stoi(Section.at("delay")) * 10) << Name;
      }
    }
    // Loop counts: the NETSCAPE2.0 value (0 for ever); 1 when the file has none (the
    // suite says 0 or infinite for those), and the ANIMEXTS1.0 extension is not read.
    const std::string Loop = C.at("loop-count");
    const std::string Raw = ReadFileToString(File);
    if (Raw.find("NETSCAPE2.0") == std::string::npos) {
      EXPECT_EQ(G.LoopCount, 1) << Name;
    } else if (Name.rfind("loop-buffer", 0) != 0) {
      EXPECT_EQ(G.LoopCount, Loop == "infinite" ? 0 : std::stoi(Loop)) << Name;
    }
  }
  EXPECT_EQ(Count, 84);
}

} // namespace
} // namespace sumtrace::test
