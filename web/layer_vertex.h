// One vertex as the layer keeps it: what the immediate calls made current when the vertex was
// sent, in single precision, as GL itself keeps it. Interleaved so that one set of client-array
// pointers draws a whole run.
#pragma once

#include <GL/gl.h>

struct LayerVertex {
  GLfloat position[3];
  GLfloat normal[3];
  GLfloat texCoord[2];
};

// Draws `count` vertices as `mode` (GL_TRIANGLES or GL_LINES) through client arrays, the one way
// of drawing geometry that both the desktop GL and the browser's GL have.
void DrawLayerVertices(GLenum mode, const LayerVertex* vertices, GLsizei count);
