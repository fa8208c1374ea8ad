// glBegin/glEnd with current-value semantics: a normal or texture coordinate sent at any time
// becomes the current value, and every vertex takes the values current when it is sent. Quads and
// quad strips become triangles. A finished primitive is drawn at once, or kept in the display list
// being compiled.
#pragma once

#include <GL/gl.h>

void LayerBegin(GLenum mode);
void LayerEnd();
void LayerVertex3d(GLdouble x, GLdouble y, GLdouble z);
void LayerVertex3f(GLfloat x, GLfloat y, GLfloat z);
void LayerNormal3dv(const GLdouble* n);
void LayerNormal3f(GLfloat x, GLfloat y, GLfloat z);
void LayerTexCoord2d(GLdouble s, GLdouble t);
void LayerTexCoord2dv(const GLdouble* st);
