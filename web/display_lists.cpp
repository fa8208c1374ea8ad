/*
 * Keeps a fixed table of list entries, indexed by name minus one, and a single scratch buffer that
 * collects commands and vertices while a list is open. LayerNewList opens the scratch for an
 * entry, the recording calls fill it, and LayerEndList copies just the used part into heap blocks
 * owned by that entry. Replay walks an entry's commands through ExecuteListCommand, which recurses
 * for nested calls up to a fixed depth. Only one list can be open at a time, because a nonzero
 * scratch.name is the open state.
 */
#include "web/display_lists.h"

#include <cstdlib>
#include <cstring>

#include "platform/diagnostics.h"
#include "web/layer_state.h"

namespace {

struct CompiledList {
  bool named = false;  // handed out by glGenLists and not deleted since
  // Draw commands address these by first-vertex offset, so a list's commands are only meaningful
  // with its own vertex block.
  LayerVertex* vertices = nullptr;
  int vertexCount = 0;
  ListCommand* commands = nullptr;
  int commandCount = 0;
};

// The entry for name n is lists[n - 1]; name 0 is never an entry.
CompiledList lists[ListCapacity];

// The list being compiled, until glEndList copies it into its table entry.
struct ListScratch {
  GLuint name = 0;  // 0: nothing is being compiled
  // Set for GL_COMPILE_AND_EXECUTE, so that each recorded command is also run at once.
  bool execute = false;
  // Lets the overflow message appear once per list; LayerNewList resets it.
  bool overflowed = false;
  LayerVertex vertices[ListVertexCapacity];
  int vertexCount = 0;
  ListCommand commands[ListCommandCapacity];
  int commandCount = 0;
  GLenum primitiveMode = GL_TRIANGLES;
  // Index of the open primitive's first vertex, so EndListPrimitive can count its vertices.
  int primitiveFirst = 0;
};

ListScratch scratch;

// A nested call deeper than this is skipped, which also stops a list that calls itself from
// recursing without end.
constexpr int MaxCallDepth = 8;

// Does not look at named, so a name in range that was never generated still gets an entry.
CompiledList* ListNamed(GLuint name) {
  if (name == 0 || name > static_cast<GLuint>(ListCapacity)) return nullptr;
  return &lists[name - 1];
}

// Leaves named alone; each caller sets it as it needs.
void ReleaseContents(CompiledList& list) {
  std::free(list.vertices);
  std::free(list.commands);
  list.vertices = nullptr;
  list.commands = nullptr;
  list.vertexCount = 0;
  list.commandCount = 0;
}

// Overflowing commands or vertices are dropped, and only the first overflow of a list is logged.
void NoteOverflow() {
  if (!scratch.overflowed) OutputDebugStringA("GL layer: display list too large; the rest of it is dropped\n");
  scratch.overflowed = true;
}

void Replay(const CompiledList& list, int depth) {
  for (int i = 0; i < list.commandCount; ++i) ExecuteListCommand(list.commands[i], list.vertices, depth);
}

}  // namespace

GLuint LayerGenLists(GLsizei range) {
  if (range <= 0) return 0;
  // First-fit search for range consecutive unnamed entries. Example: with entries 0 and 1 named
  // and range 2, first 0 and 1 each find no free entry, then first 2 finds entries 2 and 3 free,
  // and names 3 and 4 are returned.
  for (int first = 0; first + range <= ListCapacity; ++first) {
    int free = 0;
    while (free < range && !lists[first + free].named) ++free;
    if (free < range) {
      // Skips the free run and, with the loop's increment, the named entry that ended it.
      first += free;
      continue;
    }
    for (int i = 0; i < range; ++i) lists[first + i].named = true;
    return static_cast<GLuint>(first + 1);
  }
  return 0;  // as GL reports that no names are left
}

void LayerNewList(GLuint list, GLenum mode) {
  if (scratch.name != 0 || ListNamed(list) == nullptr) {
    OutputDebugStringA("GL layer: glNewList refused (a list is open, or the name is out of range)\n");
    return;
  }
  scratch.name = list;
  // Any other mode compiles without executing.
  scratch.execute = mode == GL_COMPILE_AND_EXECUTE;
  scratch.overflowed = false;
  scratch.vertexCount = 0;
  scratch.commandCount = 0;
}

void LayerEndList() {
  CompiledList* list = ListNamed(scratch.name);
  // Cleared before anything else, so the list is closed even when copying fails; with no list
  // open, ListNamed(0) gives null and nothing happens.
  scratch.name = 0;
  if (list == nullptr) return;
  ReleaseContents(*list);
  // A name compiled without glGenLists becomes named here.
  list->named = true;
  const size_t vertexBytes = sizeof(LayerVertex) * static_cast<size_t>(scratch.vertexCount);
  const size_t commandBytes = sizeof(ListCommand) * static_cast<size_t>(scratch.commandCount);
  // One byte more, so that an empty list still gets non-null blocks and null can only mean the
  // allocation failed.
  list->vertices = static_cast<LayerVertex*>(std::malloc(vertexBytes + 1));
  list->commands = static_cast<ListCommand*>(std::malloc(commandBytes + 1));
  if (list->vertices == nullptr || list->commands == nullptr) {
    OutputDebugStringA("GL layer: out of memory for a display list; it stays empty\n");
    ReleaseContents(*list);
    return;
  }
  std::memcpy(list->vertices, scratch.vertices, vertexBytes);
  std::memcpy(list->commands, scratch.commands, commandBytes);
  list->vertexCount = scratch.vertexCount;
  list->commandCount = scratch.commandCount;
}

void LayerCallList(GLuint name) {
  if (ListIsCompiling()) {
    // Recorded by name, so a replay runs whatever the called list holds at replay time.
    RecordListCommand({ListOp::CallList, 0, name, 0, {}});
    return;
  }
  const CompiledList* list = ListNamed(name);
  if (list != nullptr) Replay(*list, 0);
}

void LayerDeleteLists(GLuint name, GLsizei range) {
  // A range of zero or less deletes nothing; names out of range are skipped.
  for (GLsizei i = 0; i < range; ++i) {
    CompiledList* list = ListNamed(name + static_cast<GLuint>(i));
    if (list == nullptr) continue;
    ReleaseContents(*list);
    list->named = false;
  }
}

bool ListIsCompiling() { return scratch.name != 0; }

void RecordListCommand(const ListCommand& command) {
  if (scratch.commandCount == ListCommandCapacity) return NoteOverflow();
  scratch.commands[scratch.commandCount++] = command;
  // The scratch vertices already hold whatever vertices a Draw here refers to.
  if (scratch.execute) ExecuteListCommand(command, scratch.vertices, 0);
}

void BeginListPrimitive(GLenum drawMode) {
  scratch.primitiveMode = drawMode;
  scratch.primitiveFirst = scratch.vertexCount;
}

void AppendListVertex(const LayerVertex& vertex) {
  if (scratch.vertexCount == ListVertexCapacity) return NoteOverflow();
  scratch.vertices[scratch.vertexCount++] = vertex;
}

void EndListPrimitive() {
  const int first = scratch.primitiveFirst;
  const int count = scratch.vertexCount - first;
  if (count == 0) return;  // an empty glBegin/glEnd pair draws nothing and needs no command
  if (scratch.commandCount > 0) {
    // A primitive right after one of the same mode, with no state between: one draw for both.
    ListCommand& last = scratch.commands[scratch.commandCount - 1];
    // Merges only when the last command is a Draw of this mode ending at this primitive's first
    // vertex. Example: {Draw, GL_TRIANGLES, 0, 6} followed by 3 more triangle vertices at first 6
    // becomes {Draw, GL_TRIANGLES, 0, 9}.
    if (last.op == ListOp::Draw && last.a == scratch.primitiveMode && last.b + last.c == static_cast<GLuint>(first)) {
      last.c += static_cast<GLuint>(count);
      // Only the new vertices are drawn; the earlier ones ran when they were recorded.
      if (scratch.execute) DrawLayerVertices(scratch.primitiveMode, scratch.vertices + first, count);
      return;
    }
  }
  RecordListCommand({ListOp::Draw, scratch.primitiveMode, static_cast<GLuint>(first), static_cast<GLuint>(count), {}});
}

void ExecuteListCommand(const ListCommand& command, const LayerVertex* vertices, int depth) {
  switch (command.op) {
    case ListOp::Enable: ExecuteEnable(command.a); break;
    case ListOp::Disable: ExecuteDisable(command.a); break;
    case ListOp::BindTexture: glBindTexture(command.a, command.b); break;
    case ListOp::Material: ExecuteMaterial(command.a, command.b, command.v); break;
    case ListOp::PushMatrix: glPushMatrix(); break;
    case ListOp::PopMatrix: glPopMatrix(); break;
    // b is an offset into whichever vertex block the caller passes: the replayed list's own, or
    // the scratch while compiling.
    case ListOp::Draw: DrawLayerVertices(command.a, vertices + command.b, static_cast<GLsizei>(command.c)); break;
    case ListOp::CallList: {
      const CompiledList* list = ListNamed(command.b);
      if (list != nullptr && depth < MaxCallDepth) Replay(*list, depth + 1);
      break;
    }
  }
}
