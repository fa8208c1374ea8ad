// Display lists: what is sent between glNewList and glEndList (the state calls of layer_calls.h
// and the primitives of immediate_mode.h) is kept in the list, and glCallList replays it, each
// primitive as one array draw. A compiled list holds exactly its own vertices and commands,
// allocated when it is closed and freed when it is deleted or compiled again.
#pragma once

#include <GL/gl.h>

#include "web/layer_vertex.h"

constexpr int ListCapacity = 64;                 // list names 1 to 64
constexpr int ListVertexCapacity = 3 * 3072;     // a mesh of 3000 triangles and some more
constexpr int ListCommandCapacity = 8 * 3072;    // a few state changes per triangle

enum class ListOp : unsigned char { Enable, Disable, BindTexture, Material, PushMatrix, PopMatrix, Draw, CallList };

struct ListCommand {
  ListOp op;
  GLenum a;     // the capability, target, face or draw mode
  GLuint b;     // the texture, material parameter, list name or first vertex
  GLuint c;     // the vertex count of a draw
  GLfloat v[4];  // the material colour
};

GLuint LayerGenLists(GLsizei range);
void LayerNewList(GLuint list, GLenum mode);
void LayerEndList();
void LayerCallList(GLuint list);
void LayerDeleteLists(GLuint list, GLsizei range);

// Whether calls are being kept in a list now.
bool ListIsCompiling();
// Keeps a command in the list being compiled, and runs it too in GL_COMPILE_AND_EXECUTE mode.
void RecordListCommand(const ListCommand& command);
void BeginListPrimitive(GLenum drawMode);
void AppendListVertex(const LayerVertex& vertex);
void EndListPrimitive();

// Runs one command now.
void ExecuteListCommand(const ListCommand& command, const LayerVertex* vertices, int depth);
