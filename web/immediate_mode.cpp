#include "web/immediate_mode.h"

#include <initializer_list>

#include "platform/diagnostics.h"
#include "web/display_lists.h"
#include "web/layer_state.h"
#include "web/layer_vertex.h"

namespace {

// Vertices of the primitives sent outside a display list, drawn when the run ends or fills. A
// multiple of 6, so that a full run always ends on a whole triangle, line or quad.
constexpr int ImmediateCapacity = 6 * 1024;

struct Primitive {
  bool open = false;
  bool supported = true;  // a mode the layer draws; the vertices of any other are dropped
  GLenum mode = GL_TRIANGLES;   // as sent: GL_TRIANGLES, GL_LINES, GL_QUADS or GL_QUAD_STRIP
  GLenum drawMode = GL_TRIANGLES;
  LayerVertex pending[4];      // corners of a quad not yet complete
  int pendingCount = 0;
  LayerVertex immediate[ImmediateCapacity];
  int immediateCount = 0;
};

Primitive primitive;

void FlushImmediate() {
  DrawLayerVertices(primitive.drawMode, primitive.immediate, primitive.immediateCount);
  primitive.immediateCount = 0;
}

void Emit(const LayerVertex& vertex) {
  if (ListIsCompiling()) {
    AppendListVertex(vertex);
    return;
  }
  if (primitive.immediateCount == ImmediateCapacity) FlushImmediate();
  primitive.immediate[primitive.immediateCount++] = vertex;
}

// A quad's two triangles, (a, b, c) and (a, c, d). The split decides how colour and texture are
// interpolated inside the quad; callers pass the corners so that it is the desktop GL's split.
void EmitQuad(const LayerVertex& a, const LayerVertex& b, const LayerVertex& c, const LayerVertex& d) {
  for (const LayerVertex* v : {&a, &b, &c, &a, &c, &d}) Emit(*v);
}

void AddVertex(GLfloat x, GLfloat y, GLfloat z) {
  if (!primitive.open || !primitive.supported) return;  // as GL, a vertex outside glBegin/glEnd draws nothing
  const LayerVertex vertex = {{x, y, z},
                              {currentValues.normal[0], currentValues.normal[1], currentValues.normal[2]},
                              {currentValues.texCoord[0], currentValues.texCoord[1]}};
  switch (primitive.mode) {
    case GL_QUADS:
      primitive.pending[primitive.pendingCount++] = vertex;
      if (primitive.pendingCount == 4) {
        // Along the diagonal from the second corner to the fourth.
        EmitQuad(primitive.pending[1], primitive.pending[2], primitive.pending[3], primitive.pending[0]);
        primitive.pendingCount = 0;
      }
      break;
    case GL_QUAD_STRIP:
      // Vertices 2i, 2i+1, 2i+3, 2i+2 bound quad i.
      primitive.pending[primitive.pendingCount++] = vertex;
      if (primitive.pendingCount == 4) {
        EmitQuad(primitive.pending[0], primitive.pending[1], primitive.pending[3], primitive.pending[2]);
        primitive.pending[0] = primitive.pending[2];
        primitive.pending[1] = primitive.pending[3];
        primitive.pendingCount = 2;
      }
      break;
    default:
      Emit(vertex);
      break;
  }
}

}  // namespace

void LayerBegin(GLenum mode) {
  if (primitive.open) {
    OutputDebugStringA("GL layer: glBegin inside glBegin/glEnd ignored\n");
    return;
  }
  const bool lines = mode == GL_LINES;
  primitive.supported = lines || mode == GL_TRIANGLES || mode == GL_QUADS || mode == GL_QUAD_STRIP;
  if (!primitive.supported) OutputDebugStringA("GL layer: primitive mode not supported; its vertices are dropped\n");
  primitive.open = true;
  primitive.mode = mode;
  primitive.drawMode = lines ? GL_LINES : GL_TRIANGLES;
  primitive.pendingCount = 0;
  if (ListIsCompiling()) BeginListPrimitive(primitive.drawMode);
}

void LayerEnd() {
  if (!primitive.open) return;
  primitive.open = false;
  if (ListIsCompiling()) {
    EndListPrimitive();
  } else {
    FlushImmediate();
  }
}

void LayerVertex3d(GLdouble x, GLdouble y, GLdouble z) {
  AddVertex(static_cast<GLfloat>(x), static_cast<GLfloat>(y), static_cast<GLfloat>(z));
}

void LayerVertex3f(GLfloat x, GLfloat y, GLfloat z) { AddVertex(x, y, z); }

void LayerNormal3dv(const GLdouble* n) {
  LayerNormal3f(static_cast<GLfloat>(n[0]), static_cast<GLfloat>(n[1]), static_cast<GLfloat>(n[2]));
}

void LayerNormal3f(GLfloat x, GLfloat y, GLfloat z) {
  currentValues.normal[0] = x;
  currentValues.normal[1] = y;
  currentValues.normal[2] = z;
}

void LayerTexCoord2d(GLdouble s, GLdouble t) {
  currentValues.texCoord[0] = static_cast<GLfloat>(s);
  currentValues.texCoord[1] = static_cast<GLfloat>(t);
}

void LayerTexCoord2dv(const GLdouble* st) { LayerTexCoord2d(st[0], st[1]); }
