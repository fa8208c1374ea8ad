// The GL state the layer keeps for itself, because the browser's GL lacks the calls that would
// keep or read it: the front material (set in halves, ambient and diffuse), colour material (which
// the layer applies itself), the lighting enables, the client-array flags, and the two attribute
// stacks over them. Every function here acts on GL now; recording into a display list is decided
// by the caller (layer_calls.h).
#pragma once

#include <GL/gl.h>

void ExecuteEnable(GLenum cap);
void ExecuteDisable(GLenum cap);
// GL_AMBIENT_AND_DIFFUSE goes to GL as its two halves.
void ExecuteMaterial(GLenum face, GLenum pname, const GLfloat* params);

void LayerColorMaterial(GLenum face, GLenum mode);
void LayerEnableClientState(GLenum array);
void LayerDisableClientState(GLenum array);
void LayerColorPointer(GLint size, GLenum type, GLsizei stride, const void* pointer);
// With colour material on and a colour array enabled, the elements are drawn in runs of one
// colour, each after setting that colour as the material (the colour of a primitive is that of its
// first vertex: the program's colours are constant per primitive).
void LayerDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices);
// Sets the client arrays back to the program's flags after the layer drew with its own.
void RestoreClientArrays();

// GL_LIGHTING_BIT and GL_CURRENT_BIT over what the layer keeps; other bits are not kept.
void LayerPushAttrib(GLbitfield mask);
void LayerPopAttrib();
// GL_CLIENT_VERTEX_ARRAY_BIT: the array enables (pointers are not kept).
void LayerPushClientAttrib(GLbitfield mask);
void LayerPopClientAttrib();

// The current normal and texture coordinate, which immediate mode gives each vertex it sends.
struct CurrentValues {
  GLfloat normal[3];
  GLfloat texCoord[2];
};
extern CurrentValues currentValues;
