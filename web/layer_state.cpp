/*
 * Shadows the front material, colour material, lighting enables and client-array flags next to the
 * real GL calls, so the layer can restore them later without reading GL back. The Execute and
 * client-state calls update the shadow and then forward to GL. LayerDrawElements uses the shadow
 * to stand in for colour material, setting the material once for each run of primitives that share
 * a colour. The two attribute stacks take copies of the shadow and, on pop, send the saved values
 * back to GL. The colour array is tracked here but is never enabled in GL.
 */
#include "web/layer_state.h"

#include <cstdint>
#include <cstring>

#include "platform/diagnostics.h"

// Starts at GL's initial current normal (0, 0, 1) and texture coordinate (0, 0).
CurrentValues currentValues = {{0.0f, 0.0f, 1.0f}, {0.0f, 0.0f}};

namespace {

// GL's initial front material and enables.
struct LightingValues {
  GLfloat ambient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
  GLfloat diffuse[4] = {0.8f, 0.8f, 0.8f, 1.0f};
  bool colourMaterial = false;
  GLenum colourMaterialMode = GL_AMBIENT_AND_DIFFUSE;
  bool lighting = false;
  bool light0 = false;
};

// Kept in step by every call here that changes these values, so a pop can compare against it and
// restore without querying GL.
LightingValues lighting;

struct ClientArrays {
  bool vertex = false, normal = false, colour = false, texCoord = false;
};

ClientArrays clientArrays;

struct ColourPointer {
  GLint size = 4;
  GLenum type = GL_FLOAT;
  GLsizei stride = 0;
  const void* pointer = nullptr;
};

// The defaults match GL's initial colour pointer: four floats, tightly packed, and no array.
ColourPointer colourPointer;

constexpr int AttribStackDepth = 16;  // GL's own minimum depth

// Both groups are always saved; the mask decides which of them the pop puts back.
struct AttribEntry {
  GLbitfield mask;
  LightingValues lighting;
  CurrentValues current;
};

struct AttribStack {
  AttribEntry entries[AttribStackDepth];
  int depth = 0;
};

AttribStack attribStack;

struct ClientAttribStack {
  ClientArrays entries[AttribStackDepth];
  int depth = 0;
};

ClientAttribStack clientAttribStack;

// Sets GL only; the callers decide whether the shadow in lighting also changes.
void SetRealMaterial(GLenum face, const GLfloat* ambient, const GLfloat* diffuse) {
  glMaterialfv(face, GL_AMBIENT, ambient);
  glMaterialfv(face, GL_DIFFUSE, diffuse);
}

void SetEnabled(GLenum cap, bool on) { on ? glEnable(cap) : glDisable(cap); }

// Returns null for arrays the layer does not track, so callers skip the flag but still forward the
// call to GL.
bool* ClientFlag(GLenum array) {
  switch (array) {
    case GL_VERTEX_ARRAY: return &clientArrays.vertex;
    case GL_NORMAL_ARRAY: return &clientArrays.normal;
    case GL_COLOR_ARRAY: return &clientArrays.colour;
    case GL_TEXTURE_COORD_ARRAY: return &clientArrays.texCoord;
    default: return nullptr;
  }
}

void SetClientArray(GLenum array, bool on) { on ? glEnableClientState(array) : glDisableClientState(array); }

// A stride of 0 means tightly packed, which is 16 bytes for the four floats the draw requires;
// index 3 then starts at byte 48.
const GLfloat* ColourOfVertex(GLuint index) {
  const GLsizei stride = colourPointer.stride != 0 ? colourPointer.stride : 4 * sizeof(GLfloat);
  return reinterpret_cast<const GLfloat*>(static_cast<const unsigned char*>(colourPointer.pointer) +
                                          static_cast<size_t>(index) * stride);
}

}  // namespace

// GL_COLOR_MATERIAL never reaches GL, so GL keeps lighting with whatever material the layer last
// set.
void ExecuteEnable(GLenum cap) {
  if (cap == GL_COLOR_MATERIAL) {
    lighting.colourMaterial = true;  // applied by the layer's own draws, never by GL
    return;
  }
  if (cap == GL_LIGHTING) lighting.lighting = true;
  if (cap == GL_LIGHT0) lighting.light0 = true;
  glEnable(cap);
}

void ExecuteDisable(GLenum cap) {
  if (cap == GL_COLOR_MATERIAL) {
    lighting.colourMaterial = false;
    return;
  }
  if (cap == GL_LIGHTING) lighting.lighting = false;
  if (cap == GL_LIGHT0) lighting.light0 = false;
  glDisable(cap);
}

// Only the front face is shadowed, matching the layer's own draws and restores, which set GL_FRONT
// alone.
void ExecuteMaterial(GLenum face, GLenum pname, const GLfloat* params) {
  const bool front = face == GL_FRONT || face == GL_FRONT_AND_BACK;
  if (pname == GL_AMBIENT_AND_DIFFUSE) {
    if (front) {
      std::memcpy(lighting.ambient, params, sizeof lighting.ambient);
      std::memcpy(lighting.diffuse, params, sizeof lighting.diffuse);
    }
    SetRealMaterial(face, params, params);
    return;
  }
  if (front && pname == GL_AMBIENT) std::memcpy(lighting.ambient, params, sizeof lighting.ambient);
  if (front && pname == GL_DIFFUSE) std::memcpy(lighting.diffuse, params, sizeof lighting.diffuse);
  glMaterialfv(face, pname, params);
}

// The face is ignored. Per-vertex colour is applied only when the mode is GL_AMBIENT_AND_DIFFUSE.
void LayerColorMaterial(GLenum, GLenum mode) { lighting.colourMaterialMode = mode; }

void LayerEnableClientState(GLenum array) {
  bool* flag = ClientFlag(array);
  if (flag != nullptr) *flag = true;
  // The colour array stays off in GL: the layer reads it itself (LayerDrawElements).
  if (array != GL_COLOR_ARRAY) glEnableClientState(array);
}

void LayerDisableClientState(GLenum array) {
  bool* flag = ClientFlag(array);
  if (flag != nullptr) *flag = false;
  if (array != GL_COLOR_ARRAY) glDisableClientState(array);
}

void LayerColorPointer(GLint size, GLenum type, GLsizei stride, const void* pointer) {
  colourPointer = {size, type, stride, pointer};
}

void RestoreClientArrays() {
  SetClientArray(GL_VERTEX_ARRAY, clientArrays.vertex);
  SetClientArray(GL_NORMAL_ARRAY, clientArrays.normal);
  SetClientArray(GL_TEXTURE_COORD_ARRAY, clientArrays.texCoord);
}

void LayerDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
  // If any condition fails, GL draws the elements unchanged with the current material.
  const bool perVertexColour = lighting.colourMaterial && clientArrays.colour && colourPointer.pointer != nullptr &&
                               colourPointer.type == GL_FLOAT && colourPointer.size == 4 &&
                               type == GL_UNSIGNED_SHORT && lighting.colourMaterialMode == GL_AMBIENT_AND_DIFFUSE;
  if (!perVertexColour) {
    glDrawElements(mode, count, type, indices);
    return;
  }
  // Modes other than lines and triangles are treated as one vertex per primitive.
  const GLsizei per = mode == GL_LINES ? 2 : mode == GL_TRIANGLES ? 3 : 1;
  const GLushort* index = static_cast<const GLushort*>(indices);
  const GLfloat* runColour = nullptr;
  GLsizei runStart = 0;
  // For triangles with count 9 whose first vertices have colours A, A, B: i=0 opens run A, i=3
  // continues it, and i=6 draws indices 0 to 5 and opens run B at 6.
  for (GLsizei i = 0; i + per <= count; i += per) {
    const GLfloat* colour = ColourOfVertex(index[i]);
    if (runColour != nullptr && std::memcmp(colour, runColour, 4 * sizeof(GLfloat)) == 0) continue;
    if (runColour != nullptr) glDrawElements(mode, i - runStart, type, index + runStart);
    SetRealMaterial(GL_FRONT, colour, colour);
    runColour = colour;
    runStart = i;
  }
  // Drops any incomplete trailing primitive: with count 10 and triangles, 10 - 1 - 6 = 3 indices
  // are drawn from 6.
  if (runColour != nullptr) glDrawElements(mode, count - count % per - runStart, type, index + runStart);
  // What colour material leaves as the material: the last colour drawn.
  if (runColour != nullptr) {
    std::memcpy(lighting.ambient, runColour, sizeof lighting.ambient);
    std::memcpy(lighting.diffuse, runColour, sizeof lighting.diffuse);
  }
}

void LayerPushAttrib(GLbitfield mask) {
  if (attribStack.depth == AttribStackDepth) {
    OutputDebugStringA("GL layer: attribute stack overflow; push ignored\n");
    return;
  }
  // Copies the values, so changes made after the push do not alter the saved entry.
  attribStack.entries[attribStack.depth++] = {mask, lighting, currentValues};
}

void LayerPopAttrib() {
  if (attribStack.depth == 0) {
    OutputDebugStringA("GL layer: attribute stack underflow; pop ignored\n");
    return;
  }
  const AttribEntry& entry = attribStack.entries[--attribStack.depth];
  if (entry.mask & GL_LIGHTING_BIT) {
    const LightingValues& saved = entry.lighting;
    SetRealMaterial(GL_FRONT, saved.ambient, saved.diffuse);
    // The material is always sent, but an enable is sent only when it differs from the current
    // one.
    if (saved.lighting != lighting.lighting) SetEnabled(GL_LIGHTING, saved.lighting);
    if (saved.light0 != lighting.light0) SetEnabled(GL_LIGHT0, saved.light0);
    lighting = saved;
  }
  // No GL call is needed, because immediate mode attaches these values to each vertex as it is
  // sent.
  if (entry.mask & GL_CURRENT_BIT) currentValues = entry.current;
}

// The mask is ignored; only the enable flags are saved.
void LayerPushClientAttrib(GLbitfield) {
  if (clientAttribStack.depth == AttribStackDepth) {
    OutputDebugStringA("GL layer: client attribute stack overflow; push ignored\n");
    return;
  }
  clientAttribStack.entries[clientAttribStack.depth++] = clientArrays;
}

void LayerPopClientAttrib() {
  if (clientAttribStack.depth == 0) {
    OutputDebugStringA("GL layer: client attribute stack underflow; pop ignored\n");
    return;
  }
  clientArrays = clientAttribStack.entries[--clientAttribStack.depth];
  // The colour flag is restored here but stays off in GL.
  RestoreClientArrays();
}
