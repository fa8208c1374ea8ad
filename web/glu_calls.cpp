/*
 * Builds the GLU matrices as column-major arrays of doubles and multiplies them onto the current
 * matrix, and keeps quadrics in a fixed pool of eight. A sphere is sent through the layer's own
 * immediate mode as one quad strip per stack, so inside a display list it is recorded like any
 * other primitive. Quadric pointers point into the pool; deleting one only marks its entry free
 * for LayerNewQuadric to hand out again.
 */
#include "web/glu_calls.h"

#include <cmath>

#include "platform/diagnostics.h"
#include "web/immediate_mode.h"

// The layer's quadric: GLU's type is opaque to its users, so the layer gives it its own content.
struct GLUquadric {
  bool inUse;
  GLenum orientation;
  // Stored as given; LayerSphere draws nothing unless it is GLU_FILL.
  GLenum drawStyle;
  bool texture;
};

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr int QuadricCapacity = 8;

GLUquadric quadrics[QuadricCapacity];

void MultiplyColumnMajor(const double m[16]) {
  GLfloat f[16];
  // Narrowed to float because the multiply goes through glMultMatrixf.
  for (int i = 0; i < 16; ++i) f[i] = static_cast<GLfloat>(m[i]);
  glMultMatrixf(f);
}

void Normalise(double v[3]) {
  const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  // A zero vector is left as it is, as when the eye equals the centre or up is parallel to the
  // view direction.
  if (length == 0.0) return;
  for (int i = 0; i < 3; ++i) v[i] /= length;
}

void CrossProduct(const double a[3], const double b[3], double out[3]) {
  out[0] = a[1] * b[2] - a[2] * b[1];
  out[1] = a[2] * b[0] - a[0] * b[2];
  out[2] = a[0] * b[1] - a[1] * b[0];
}

// One corner of the sphere: rho from 0 at +z to pi at -z, theta from 0 at +y through +x.
void SphereVertex(const GLUquadric& q, double radius, double rho, double theta, double s, double t) {
  const double nx = std::sin(theta) * std::sin(rho), ny = std::cos(theta) * std::sin(rho), nz = std::cos(rho);
  const double sign = q.orientation == GLU_INSIDE ? -1.0 : 1.0;
  LayerNormal3f(static_cast<GLfloat>(sign * nx), static_cast<GLfloat>(sign * ny), static_cast<GLfloat>(sign * nz));
  if (q.texture) LayerTexCoord2d(s, t);
  LayerVertex3d(nx * radius, ny * radius, nz * radius);
}

}  // namespace

void LayerLookAt(GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centreX, GLdouble centreY, GLdouble centreZ,
                 GLdouble upX, GLdouble upY, GLdouble upZ) {
  double forward[3] = {centreX - eyeX, centreY - eyeY, centreZ - eyeZ};
  const double up[3] = {upX, upY, upZ};
  Normalise(forward);
  double side[3], trueUp[3];
  CrossProduct(forward, up, side);
  Normalise(side);
  CrossProduct(side, forward, trueUp);
  // Rows side, trueUp and -forward, written column by column; the translation after it moves the
  // eye to the origin.
  const double m[16] = {side[0], trueUp[0], -forward[0], 0.0, side[1], trueUp[1], -forward[1], 0.0,
                        side[2], trueUp[2], -forward[2], 0.0, 0.0,     0.0,       0.0,         1.0};
  MultiplyColumnMajor(m);
  glTranslated(-eyeX, -eyeY, -eyeZ);
}

void LayerPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar) {
  const double depth = zFar - zNear;
  const double angle = fovy / 2.0 * Pi / 180.0;
  const double sine = std::sin(angle);
  // The current matrix is left unchanged in these cases. Example: fovy 90 gives angle pi/4 and
  // cotangent 1, so aspect 2 puts 0.5 in the first element.
  if (depth == 0.0 || sine == 0.0 || aspect == 0.0) return;  // no projection can be made
  const double cotangent = std::cos(angle) / sine;
  const double m[16] = {cotangent / aspect, 0.0, 0.0, 0.0, 0.0, cotangent, 0.0, 0.0, 0.0, 0.0,
                        -(zFar + zNear) / depth, -1.0, 0.0, 0.0, -2.0 * zNear * zFar / depth, 0.0};
  MultiplyColumnMajor(m);
}

GLUquadric* LayerNewQuadric() {
  for (GLUquadric& q : quadrics) {
    if (q.inUse) continue;
    // GLU's defaults: normals out, filled, no texture coordinates.
    q = {true, GLU_OUTSIDE, GLU_FILL, false};
    return &q;
  }
  return nullptr;  // as GLU reports that none can be made
}

void LayerDeleteQuadric(GLUquadric* quadric) {
  if (quadric != nullptr) quadric->inUse = false;
}

// Unlike deletion, there is no null check here.
void LayerQuadricOrientation(GLUquadric* quadric, GLenum orientation) { quadric->orientation = orientation; }

void LayerQuadricDrawStyle(GLUquadric* quadric, GLenum drawStyle) {
  if (drawStyle != GLU_FILL) OutputDebugStringA("GL layer: only the fill draw style of a quadric is drawn\n");
  quadric->drawStyle = drawStyle;
}

void LayerQuadricTexture(GLUquadric* quadric, GLboolean texture) { quadric->texture = texture != GL_FALSE; }

void LayerSphere(GLUquadric* quadric, GLdouble radius, GLint slices, GLint stacks) {
  if (quadric == nullptr || quadric->drawStyle != GLU_FILL || slices < 2 || stacks < 1) return;
  const GLUquadric& q = *quadric;
  for (int i = 0; i < stacks; ++i) {
    // Example: with 2 stacks, rho runs 0 to pi/2 then pi/2 to pi, and t runs from 1 at the top to
    // 0 at the bottom.
    const double rhoTop = Pi * i / stacks, rhoBottom = Pi * (i + 1) / stacks;
    const double tTop = 1.0 - static_cast<double>(i) / stacks, tBottom = 1.0 - static_cast<double>(i + 1) / stacks;
    LayerBegin(GL_QUAD_STRIP);
    for (int j = 0; j <= slices; ++j) {
      // The last column uses theta 0 rather than 2 pi, so its positions match the first column
      // exactly while s reaches 1.
      const double theta = j == slices ? 0.0 : 2.0 * Pi * j / slices;
      // Seen from inside, s runs the other way round, so that the picture is not mirrored.
      const double s = q.orientation == GLU_INSIDE ? 1.0 - static_cast<double>(j) / slices
                                                   : static_cast<double>(j) / slices;
      // Top then bottom for each column gives the pairs in quad-strip order.
      SphereVertex(q, radius, rhoTop, theta, s, tTop);
      SphereVertex(q, radius, rhoBottom, theta, s, tBottom);
    }
    LayerEnd();
  }
}
