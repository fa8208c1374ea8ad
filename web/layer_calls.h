// The state calls that a display list keeps: kept in the list while one is being compiled,
// otherwise run at once (layer_state.h). And glDrawBuffer, which has nothing to do: the layer only
// ever draws into the back buffer of the page's canvas or of the test's surface.
#pragma once

#include <GL/gl.h>

void LayerEnable(GLenum cap);
void LayerDisable(GLenum cap);
void LayerBindTexture(GLenum target, GLuint texture);
void LayerMaterialfv(GLenum face, GLenum pname, const GLfloat* params);
void LayerPushMatrix();
void LayerPopMatrix();
void LayerDrawBuffer(GLenum mode);
// Smooth shading is what both GLs do unasked; flat shading is not supported (and not used).
void LayerShadeModel(GLenum mode);
