// What the program's frames cannot show of the layer: values current at a vertex, list names used
// up and given back, a list called from a list and compiled again, the attribute stacks.
// Flat colours on a small surface: a pixel is the material colour (times the texture, if any).
#include "web/layer_map.h"

#include <gtest/gtest.h>


#include "tools/offscreen/offscreen_context.h"

namespace {

constexpr int Side = 64;

struct Rgb8 {
  int r, g, b;
  bool operator==(const Rgb8&) const = default;
};

class LayerCalls : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(context.Create(Side, Side)) << context.ErrorText();
    glViewport(0, 0, Side, Side);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glDisable(GL_LIGHT0);
    const GLfloat fullAmbient[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, fullAmbient);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  // Only a light from the viewer, no ambient light: a face is lit by its normal alone.
  void LightFromViewer() {
    const GLfloat none[4] = {0.0f, 0.0f, 0.0f, 1.0f}, towardViewer[4] = {0.0f, 0.0f, 1.0f, 0.0f};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
    glLightfv(GL_LIGHT0, GL_AMBIENT, none);
    glLightfv(GL_LIGHT0, GL_POSITION, towardViewer);
    glEnable(GL_LIGHT0);
  }
  static Rgb8 Pixel(int x, int y) {
    unsigned char rgb[3] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    return {rgb[0], rgb[1], rgb[2]};
  }
  static void Material(float r, float g, float b) {
    const GLfloat colour[4] = {r, g, b, 1.0f};
    glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, colour);
  }
  // The left half (x < 0) or the right half of the surface as two triangles; filled: drawn alone.
  static void Half(bool right) {
    const double x0 = right ? 0.0 : -1.0, x1 = x0 + 1.0;
    const double corners[6][2] = {{x0, -1}, {x1, -1}, {x1, 1}, {x0, -1}, {x1, 1}, {x0, 1}};
    for (const auto& c : corners) glVertex3d(c[0], c[1], 0.0);
  }
  static void FillHalf(bool right) {
    glBegin(GL_TRIANGLES);
    Half(right);
    glEnd();
  }
  OffscreenContext context;
};

const Rgb8 Black = {0, 0, 0}, White = {255, 255, 255}, Red = {255, 0, 0}, Blue = {0, 0, 255};

// A normal sent inside glBegin/glEnd is the current normal of the vertices sent after it, until the
// next one; one sent after a primitive's last vertex changes nothing of it.
TEST_F(LayerCalls, EachVertexTakesTheNormalCurrentWhenItIsSent) {
  LightFromViewer();
  Material(1.0f, 1.0f, 1.0f);
  const GLdouble toViewer[3] = {0.0, 0.0, 1.0}, away[3] = {0.0, 0.0, -1.0};
  glNormal3dv(toViewer);
  glBegin(GL_TRIANGLES);
  Half(false);
  glNormal3dv(away);
  Half(true);
  glNormal3dv(toViewer);
  glEnd();
  EXPECT_EQ(Pixel(16, 32), White);
  EXPECT_EQ(Pixel(48, 32), Black);
}

// A list keeps its state calls and primitives without drawing them (GL_COMPILE) and replays them,
// also from another list; compiling a name again replaces what it held.
TEST_F(LayerCalls, ListsReplayWhatWasCompiled) {
  const GLuint inner = glGenLists(1), outer = glGenLists(1);
  ASSERT_NE(inner, 0u);
  ASSERT_NE(outer, inner);
  glNewList(inner, GL_COMPILE);
  Material(0.0f, 0.0f, 1.0f);
  FillHalf(false);
  glEndList();
  glNewList(outer, GL_COMPILE);
  glCallList(inner);
  Material(1.0f, 0.0f, 0.0f);
  FillHalf(true);
  glEndList();
  EXPECT_EQ(Pixel(16, 32), Black) << "drawn while compiling";
  glCallList(outer);
  EXPECT_EQ(Pixel(16, 32), Blue);
  EXPECT_EQ(Pixel(48, 32), Red);

  glNewList(inner, GL_COMPILE);
  glEndList();
  glClear(GL_COLOR_BUFFER_BIT);
  glCallList(outer);
  EXPECT_EQ(Pixel(16, 32), Black) << "the old contents replayed";
  EXPECT_EQ(Pixel(48, 32), Red);
  glDeleteLists(inner, 1);
  glDeleteLists(outer, 1);
}

// Names run out as GL's do (0), and a deleted name is handed out again.
TEST_F(LayerCalls, ListNamesRunOutAndComeBack) {
  GLuint names[ListCapacity];
  for (GLuint& name : names) name = glGenLists(1);
  EXPECT_EQ(glGenLists(1), 0u);
  for (int i = 1; i < ListCapacity; ++i) EXPECT_NE(names[i], names[i - 1]);
  glDeleteLists(names[7], 1);
  EXPECT_EQ(glGenLists(1), names[7]);
  for (GLuint name : names) glDeleteLists(name, 1);
}

// The lighting attributes come back with their material; colour material draws each line in its
// vertex colour and leaves the popped material in force.
TEST_F(LayerCalls, AttributeStackAndColourMaterial) {
  Material(1.0f, 0.0f, 0.0f);
  glPushAttrib(GL_LIGHTING_BIT);
  Material(0.0f, 0.0f, 1.0f);
  const GLfloat vertices[4][3] = {{-0.484375f, -1.0f, 0.0f}, {-0.484375f, 1.0f, 0.0f}, {0.515625f, -1.0f, 0.0f}, {0.515625f, 1.0f, 0.0f}};
  const GLfloat colours[4][4] = {{0, 0, 1, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}};
  const GLushort indices[4] = {0, 1, 2, 3};
  glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
  glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
  glEnable(GL_COLOR_MATERIAL);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, vertices);
  glColorPointer(4, GL_FLOAT, 0, colours);
  glDrawElements(GL_LINES, 4, GL_UNSIGNED_SHORT, indices);
  glPopClientAttrib();
  glPopAttrib();
  EXPECT_EQ(Pixel(16, 32), Blue);
  EXPECT_EQ(Pixel(48, 32), White);
  EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
  FillHalf(false);
  EXPECT_EQ(Pixel(8, 8), Red) << "material after the pop";
}

}  // namespace
