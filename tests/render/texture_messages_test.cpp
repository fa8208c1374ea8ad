// What a user reads on standard error when textures do not load: beside each fixed loader message a
// line that names the file and what is wrong with it, a file missing alone being silent; one line
// when no texture file can be opened at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "render/texture_set.h"
#include "support/bmp_writer.h"
#include "support/scratch_dir.h"

namespace {

const std::string kUntextured =
    ", so its surfaces are drawn untextured; replace it with a BMP file (the build writes the seven texture files "
    "to build/tex/, beside De_209.asc)\n";
const std::string kNoTextures =
    "): the robot, the ground and the sky are drawn untextured; the build writes the seven texture files to "
    "build/tex/, beside De_209.asc\n";

// Loads the texture files of `directory` and returns what standard error got; `loaded` counts the
// slots that hold a picture afterwards.
std::string LoadIn(const ScratchDir& directory, int* loaded = nullptr) {
  TextureSet set;
  WorkingDirectoryScope inside(directory.Path());
  testing::internal::CaptureStderr();
  set.LoadTextureFiles();
  if (loaded != nullptr) {
    *loaded = 0;
    for (const TextureSlotFile& entry : TextureSlotFiles) *loaded += set.pixels[entry.slot] != nullptr;
  }
  return testing::internal::GetCapturedStderr();
}

void WriteAllTextures(const ScratchDir& directory) {
  ASSERT_TRUE(directory.MakeDir("tex"));
  for (const TextureSlotFile& entry : TextureSlotFiles) ASSERT_TRUE(WriteBmp24(directory.File(entry.fileName), 8, 4, nullptr));
}

TEST(TextureMessages, EachRefusedFileIsNamedWithItsCauseAfterTheFixedMessage) {
  ScratchDir scratch;
  WriteAllTextures(scratch);
  std::string stars = ReadWholeFile(scratch.File("tex/stars2.bmp"));
  stars[14] = 108;  // a header form the reader does not take
  std::filesystem::resize_file(scratch.File("tex/blue1.bmp"), 54 + 50);
  std::filesystem::resize_file(scratch.File("tex/gray2.bmp"), 0);
  std::filesystem::resize_file(scratch.File("tex/sky1.bmp"), 30);
  std::filesystem::remove(scratch.File("tex/gray1.bmp"));  // missing alone: silent
  std::filesystem::remove(scratch.File("tex/gray3.bmp"));
  ASSERT_TRUE(scratch.MakeDir("tex/gray3.bmp"));
  { std::ofstream(scratch.File("tex/stars2.bmp"), std::ios::binary) << stars; }
  int loaded = -1;
  EXPECT_EQ(LoadIn(scratch, &loaded),
            "Error: Failed to open DIB file tex/gray2.bmp.\n"
            "tex/gray2.bmp is empty" + kUntextured +
            "Error: Image file conversion error.\n"
            "tex/blue1.bmp is cut short: its pixels end before its last row" + kUntextured +
            "Error: Unknown DIB file format.\n"
            "tex/stars2.bmp has a kind of bitmap header this reader does not take" + kUntextured +
            "Error: Failed to open DIB file tex/gray3.bmp.\n"
            "tex/gray3.bmp is a directory, not a file" + kUntextured +
            "Error: Image file conversion error.\n"
            "tex/sky1.bmp is cut short inside its bitmap header" + kUntextured);
  EXPECT_EQ(loaded, 1);  // grass
}

TEST(TextureMessages, NoTextureFileAtAllIsOneLineSayingWhereTheyWereLookedFor) {
  ScratchDir scratch;
  EXPECT_EQ(LoadIn(scratch), "no textures in " + scratch.Path() + "/tex (No such file or directory" + kNoTextures);
  { std::ofstream(scratch.File("tex")) << "a file, not a directory"; }
  EXPECT_EQ(LoadIn(scratch), "no textures in " + scratch.Path() + "/tex (Not a directory" + kNoTextures);
  std::filesystem::remove(scratch.File("tex"));
  ASSERT_TRUE(scratch.MakeDir("tex"));
  { std::ofstream(scratch.File("tex/other.bmp")) << "x"; }
  EXPECT_EQ(LoadIn(scratch), "no textures in " + scratch.Path() + "/tex (none of the seven texture files is there" +
                                 kNoTextures);
}

}  // namespace
