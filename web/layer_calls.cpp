#include "web/layer_calls.h"

#include "platform/diagnostics.h"
#include "web/display_lists.h"
#include "web/layer_state.h"

namespace {

// Keeps the command in the list being compiled; true when it was kept (and so is not run now,
// unless the list is compiled and executed, which RecordListCommand sees to).
bool Kept(const ListCommand& command) {
  if (!ListIsCompiling()) return false;
  RecordListCommand(command);
  return true;
}

}  // namespace

void LayerEnable(GLenum cap) {
  if (!Kept({ListOp::Enable, cap, 0, 0, {}})) ExecuteEnable(cap);
}

void LayerDisable(GLenum cap) {
  if (!Kept({ListOp::Disable, cap, 0, 0, {}})) ExecuteDisable(cap);
}

void LayerBindTexture(GLenum target, GLuint texture) {
  if (!Kept({ListOp::BindTexture, target, texture, 0, {}})) glBindTexture(target, texture);
}

void LayerMaterialfv(GLenum face, GLenum pname, const GLfloat* params) {
  // Four values for the colours the program sets; a one-value parameter keeps its first only.
  const bool colour = pname == GL_AMBIENT || pname == GL_DIFFUSE || pname == GL_AMBIENT_AND_DIFFUSE ||
                      pname == GL_SPECULAR || pname == GL_EMISSION;
  ListCommand command = {ListOp::Material, face, pname, 0, {params[0], 0.0f, 0.0f, 0.0f}};
  if (colour) command.v[1] = params[1], command.v[2] = params[2], command.v[3] = params[3];
  if (!Kept(command)) ExecuteMaterial(face, pname, params);
}

void LayerPushMatrix() {
  if (!Kept({ListOp::PushMatrix, 0, 0, 0, {}})) glPushMatrix();
}

void LayerPopMatrix() {
  if (!Kept({ListOp::PopMatrix, 0, 0, 0, {}})) glPopMatrix();
}

void LayerDrawBuffer(GLenum) {}

void LayerShadeModel(GLenum mode) {
  if (mode != GL_SMOOTH) OutputDebugStringA("GL layer: only smooth shading is supported\n");
}
