// Small GL helpers shared by the GL backend's passes: program building, the vertex layout, and
// the tables of GL objects kept beside the renderer's records (indexed by handle index).
#pragma once

#include <epoxy/gl.h>

#include <string_view>
#include <vector>

#include "platform/render/gl_shaders.h"

namespace mz::platform {

struct GlMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
};

struct GlTarget {
  GLuint fbo = 0, depth = 0;
};

struct GlTables {
  std::vector<GlMesh> meshes;
  std::vector<GLuint> textures;
  std::vector<GlTarget> targets;
  std::vector<GlMesh> batches;

  template <class T>
  static T& at(std::vector<T>& list, uint32_t index) {
    if (index >= list.size()) list.resize(index + 1);
    return list[index];
  }
};

// Compiles and links; 0 with a log line naming the shader on failure.
GLuint buildProgram(const ShaderSource& source, std::string_view defines = {});

// Uploads vertices and indices into a new VAO with the Vertex layout (attributes 0-3); with
// `instanceBuffer`, attributes 4-7 read a model matrix per instance from it.
GlMesh createGlMesh(const void* vertices, size_t vertexBytes, const uint32_t* indices, size_t indexCount,
                    GLuint instanceBuffer);
void destroyGlMesh(GlMesh& mesh);
// Points attributes 4-7 of the bound VAO at instance `first` of the bound instance buffer.
void pointInstances(uint32_t first);

}  // namespace mz::platform
