// strivex-bare-picture W H: the least a program can do to get one picture out of this GL: an
// offscreen context of W x H, one clear and one read-back. The yardstick of strivex-bench's first
// picture; it draws and writes nothing else.
#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "tools/offscreen/offscreen_context.h"

int main(int argc, char** argv) {
  const int width = argc == 3 ? std::atoi(argv[1]) : 0;
  const int height = argc == 3 ? std::atoi(argv[2]) : 0;
  if (width < 1 || height < 1 || width > 8192 || height > 8192) {
    std::fprintf(stderr, "usage: strivex-bare-picture W H (1 to 8192 each)\n");
    return 1;
  }
  OffscreenContext context;
  if (!context.Create(width, height)) {
    std::fprintf(stderr, "strivex-bare-picture: %s\n", context.ErrorText());
    return 1;
  }
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 3);
  return context.ReadPixelsRgb(pixels.data(), pixels.size()) ? 0 : 1;
}
