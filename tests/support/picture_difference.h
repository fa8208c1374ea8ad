// How far a picture is from the expected one, both packed RGB of one size: pixels that differ at
// all, pixels more than 40 levels off in a channel, and the PSNR (1e9 for identical pictures).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

struct PictureDifference {
  int pixels = 0, beyond40 = 0;
  double psnr = 1e9;
};

inline PictureDifference ComparePictures(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
  PictureDifference d;
  double squares = 0.0;
  const size_t size = std::min(a.size(), b.size()) / 3 * 3;
  for (size_t p = 0; p < size; p += 3) {
    int most = 0;
    for (size_t c = p; c < p + 3; ++c) {
      most = std::max(most, std::abs(a[c] - b[c]));
      squares += (a[c] - b[c]) * (a[c] - b[c]);
    }
    d.pixels += most > 0;
    d.beyond40 += most > 40;
  }
  if (squares > 0) d.psnr = 10.0 * std::log10(255.0 * 255.0 * static_cast<double>(size) / squares);
  return d;
}

// The worst of each measure of two differences.
inline PictureDifference WorseOf(const PictureDifference& a, const PictureDifference& b) {
  return {std::max(a.pixels, b.pixels), std::max(a.beyond40, b.beyond40), std::min(a.psnr, b.psnr)};
}
