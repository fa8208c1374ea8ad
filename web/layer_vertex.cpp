#include "web/layer_vertex.h"

#include "web/layer_state.h"

void DrawLayerVertices(GLenum mode, const LayerVertex* vertices, GLsizei count) {
  if (count <= 0) return;
  constexpr GLsizei Stride = sizeof(LayerVertex);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_NORMAL_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glVertexPointer(3, GL_FLOAT, Stride, vertices[0].position);
  glNormalPointer(GL_FLOAT, Stride, vertices[0].normal);
  glTexCoordPointer(2, GL_FLOAT, Stride, vertices[0].texCoord);
  glDrawArrays(mode, 0, count);
  // Back to what the program's own client-state calls left (all off outside its own array draws).
  RestoreClientArrays();
}
