// 24-bit BMP files for texture tests, painted pixel by pixel and written by the generator's writer.
#pragma once

#include <string>

#include "tools/robot_generator/bmp_writer.h"

using Rgb = robogen::Rgb;

// Pixel (x, y) of a test picture, y counted from the bottom row; null paints every pixel `fill`.
using PixelFunction = Rgb (*)(int x, int y);

inline bool WriteBmp24(const std::string& path, int width, int height, PixelFunction pixel, Rgb fill = {}) {
  robogen::Picture picture(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) picture.SetRgb(x, height - 1 - y, pixel != nullptr ? pixel(x, y) : fill);
  }
  return robogen::WriteBmpFile(path.c_str(), picture, robogen::BmpEncoding::Rgb24);
}
