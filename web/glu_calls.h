// The GLU calls the program makes: the camera and projection matrices, multiplied onto the current
// matrix as GLU defines them, and the textured sphere of a quadric (only the fill draw style is
// drawn; the normals point out, or in with GLU_INSIDE).
#pragma once

#include <GL/gl.h>
#include <GL/glu.h>

void LayerLookAt(GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centreX, GLdouble centreY, GLdouble centreZ,
                 GLdouble upX, GLdouble upY, GLdouble upZ);
void LayerPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar);

GLUquadric* LayerNewQuadric();
void LayerDeleteQuadric(GLUquadric* quadric);
void LayerQuadricOrientation(GLUquadric* quadric, GLenum orientation);
void LayerQuadricDrawStyle(GLUquadric* quadric, GLenum drawStyle);
void LayerQuadricTexture(GLUquadric* quadric, GLboolean texture);
void LayerSphere(GLUquadric* quadric, GLdouble radius, GLint slices, GLint stacks);
