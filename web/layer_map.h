// Force-included (-include) before every source of the program in the browser build and in the
// native test of the layer, and nowhere else: the program's GL, GLU and toolkit calls that the
// browser's GL lacks go to the layer in this folder, and its sources stay as they are.
#pragma once

#include <GL/gl.h>
#include <GL/glu.h>

#include "web/display_lists.h"
#include "web/glu_calls.h"
#include "web/immediate_mode.h"
#include "web/layer_calls.h"
#include "web/layer_state.h"

#define glBegin LayerBegin
#define glEnd LayerEnd
#define glVertex3d LayerVertex3d
#define glVertex3f LayerVertex3f
#define glNormal3dv LayerNormal3dv
#define glNormal3f LayerNormal3f
#define glTexCoord2d LayerTexCoord2d
#define glTexCoord2dv LayerTexCoord2dv

#define glGenLists LayerGenLists
#define glNewList LayerNewList
#define glEndList LayerEndList
#define glCallList LayerCallList
#define glDeleteLists LayerDeleteLists

#define glEnable LayerEnable
#define glDisable LayerDisable
#define glBindTexture LayerBindTexture
#define glMaterialfv LayerMaterialfv
#define glPushMatrix LayerPushMatrix
#define glPopMatrix LayerPopMatrix
#define glDrawBuffer LayerDrawBuffer
#define glShadeModel LayerShadeModel

#define glColorMaterial LayerColorMaterial
#define glEnableClientState LayerEnableClientState
#define glDisableClientState LayerDisableClientState
#define glColorPointer LayerColorPointer
#define glDrawElements LayerDrawElements
#define glPushAttrib LayerPushAttrib
#define glPopAttrib LayerPopAttrib
#define glPushClientAttrib LayerPushClientAttrib
#define glPopClientAttrib LayerPopClientAttrib

#define gluLookAt LayerLookAt
#define gluPerspective LayerPerspective
#define gluNewQuadric LayerNewQuadric
#define gluDeleteQuadric LayerDeleteQuadric
#define gluQuadricOrientation LayerQuadricOrientation
#define gluQuadricDrawStyle LayerQuadricDrawStyle
#define gluQuadricTexture LayerQuadricTexture
#define gluSphere LayerSphere

#ifdef __EMSCRIPTEN__
#include <GL/glut.h>

#include "web/page_menu.h"
#include "web/page_motion.h"
#define glutCreateMenu PageCreateMenu
#define glutAddMenuEntry PageAddMenuEntry
#define glutAttachMenu PageAttachMenu
#define glutChangeToMenuEntry PageChangeToMenuEntry
#define glutMotionFunc PageMotionFunc
#define glutPassiveMotionFunc PagePassiveMotionFunc
#endif
