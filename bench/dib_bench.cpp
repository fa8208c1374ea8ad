// Decoding speed of LoadDibImage against stb_image on the same files in the same run: a
// 1024 x 1024 24-bit bitmap and a 1024 x 1024 8-bit run-length bitmap, both written by the
// generator's BMP writer into a temporary directory. Prints the median time of each decoder and
// their ratio.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_timing.h"
#include "image/dib_loader.h"
#include "tools/robot_generator/bmp_writer.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace {

constexpr int kSide = 1024;
constexpr int kIterations = 41;

// Row 0 of a Picture is its top row; y here counts from the bottom, as the file stores the rows.
std::string WriteTrueColour(const std::string& dir) {
  robogen::Picture picture(kSide, kSide);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      picture.SetRgb(x, kSide - 1 - y, {static_cast<uint8_t>((x ^ y) * 7), static_cast<uint8_t>(x * y >> 4),
                                        static_cast<uint8_t>(x + y)});
    }
  }
  const std::string path = dir + "/bgr24.bmp";
  robogen::WriteBmpFile(path.c_str(), picture, robogen::BmpEncoding::Rgb24);
  return path;
}

// Rows of runs of varying length with a literal stretch in every row, as a painted texture has.
std::string WriteRunLength(const std::string& dir) {
  robogen::Rgb palette[robogen::Picture::kMaxPalette];
  for (uint32_t i = 0; i < robogen::Picture::kMaxPalette; ++i) {
    const uint32_t c = i * 0x010305u;
    palette[i] = {static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c)};
  }
  robogen::Picture picture(kSide, kSide);
  picture.SetPalette(palette, robogen::Picture::kMaxPalette);
  for (int y = 0; y < kSide; ++y) {
    const int row = kSide - 1 - y;
    int x = 0;
    int run = 1 + (y * 13) % 60;
    while (x < kSide - 40) {
      const int n = std::min(run, kSide - 40 - x);
      for (int i = 0; i < n; ++i) picture.SetIndex(x + i, row, (x / 8 + y) & 0xFF);
      x += n;
      run = 1 + (run * 7 + 3) % 90;
    }
    for (int i = 0; i < 40; ++i) picture.SetIndex(x + i, row, (i * 5 + y) & 0xFF);
  }
  const std::string path = dir + "/rle8.bmp";
  robogen::WriteBmpFile(path.c_str(), picture, robogen::BmpEncoding::Palette8Rle);
  return path;
}

template <typename Decode>
double TimeOnce(Decode decode) {
  const auto start = BenchClock::now();
  const bool ok = decode();
  const double ms = MillisecondsSince(start);
  return ok ? ms : -1.0;
}

void Compare(const char* label, const std::string& path) {
  std::vector<double> ours, theirs;
  const char* stbFailure = nullptr;
  bool same = true;
  for (int i = 0; i < kIterations; ++i) {
    RgbImage* image = nullptr;
    ours.push_back(TimeOnce([&] { return (image = LoadDibImage(path.c_str())) != nullptr; }));
    unsigned char* stb = nullptr;
    int w = 0, h = 0, n = 0;
    theirs.push_back(TimeOnce([&] { return (stb = stbi_load(path.c_str(), &w, &h, &n, 3)); }));
    if (stb == nullptr) stbFailure = stbi_failure_reason();
    if (image != nullptr && stb != nullptr && i == 0) {
      // stb delivers the top row first, LoadDibImage the bottom row.
      for (int r = 0; r < kSide && same; ++r) {
        same = std::memcmp(image->data + static_cast<size_t>(r) * kSide * 3,
                           stb + static_cast<size_t>(kSide - 1 - r) * kSide * 3, kSide * 3) == 0;
      }
    }
    if (image != nullptr) {
      std::free(image->data);
      std::free(image);
    }
    stbi_image_free(stb);
  }
  double oursMs = Median(ours);
  std::printf("%-28s LoadDibImage %8.3f ms", label, oursMs);
  if (stbFailure != nullptr) {
    std::printf("   stb_image: cannot decode it (\"%s\")\n", stbFailure);
    return;
  }
  double theirsMs = Median(theirs);
  std::printf("   stb_image %8.3f ms   stb/LoadDibImage %5.2fx   pixels %s\n", theirsMs,
              theirsMs / oursMs, same ? "identical" : "DIFFER");
}

}  // namespace

int main() {
  char dir[] = "/tmp/strivex-dib-bench-XXXXXX";
  if (mkdtemp(dir) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::string bgr = WriteTrueColour(dir);
  const std::string rle = WriteRunLength(dir);
  std::printf("median of %d decodes of each file, both decoders reading the file from disk\n",
              kIterations);
  Compare("1024x1024 24-bit", bgr);
  Compare("1024x1024 8-bit RLE8", rle);
  std::remove(bgr.c_str());
  std::remove(rle.c_str());
  rmdir(dir);
  return 0;
}
