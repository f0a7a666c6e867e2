/*
 * Builds shader programs and uploads indexed meshes. Both hand GL names to the caller, who must
 * release them; destroyGlMesh() does so for a mesh. A failed compileStage() returns 0, which
 * buildProgram() turns into a clean-up and a 0 of its own. createGlMesh() sets its instance
 * attributes through pointInstances(), so the matrix layout is written in one place.
 */
#include "platform/render/gl_util.h"

#include <string>

#include "platform/core/log.h"
#include "platform/render/mesh_data.h"

namespace mz::platform {
namespace {

GLuint compileStage(GLenum stage, const std::string& text, std::string_view name) {
  const GLuint shader = glCreateShader(stage);
  const char* source = text.c_str();
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint compiled = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  // The failed shader object is deleted here, so a result of 0 leaves the caller nothing to free.
  if (!compiled) {
    char info[2048] = {};
    glGetShaderInfoLog(shader, sizeof info, nullptr, info);
    logError(std::string("The ") + std::string(name) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
             " shader does not compile: " + info);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GLuint buildProgram(const ShaderSource& source, std::string_view defines) {
  // Both stages are compiled before either result is tested, so errors in both reach the log in
  // one attempt.
  const GLuint vs =
      compileStage(GL_VERTEX_SHADER, shaderText(source.vertex, kContextDialect, defines, source.shared), source.name);
  const GLuint fs = compileStage(GL_FRAGMENT_SHADER,
                                 shaderText(source.fragment, kContextDialect, defines, source.shared), source.name);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // An attached shader is only marked for deletion; GL frees it along with the program, so its
  // name need not be kept.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint linked = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (!linked) {
    char info[2048] = {};
    glGetProgramInfoLog(program, sizeof info, nullptr, info);
    logError(std::string("The ") + std::string(source.name) + " shader does not link: " + info);
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

GlMesh createGlMesh(const void* vertices, size_t vertexBytes, const uint32_t* indices, size_t indexCount,
                    GLuint instanceBuffer) {
  GlMesh mesh;
  glGenVertexArrays(1, &mesh.vao);
  glBindVertexArray(mesh.vao);
  glGenBuffers(1, &mesh.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), vertices, GL_STATIC_DRAW);
  glGenBuffers(1, &mesh.ibo);
  // This binding is stored in the VAO, so the VAO must still be bound here; drawing later needs
  // only mesh.vao.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCount * sizeof(uint32_t)), indices,
               GL_STATIC_DRAW);
  mesh.indexCount = static_cast<GLsizei>(indexCount);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
  if (instanceBuffer) {
    // glVertexAttribPointer captures the array buffer bound at the time of the call. Attributes
    // 0-3 thus keep reading mesh.vbo, while 4-7 read this buffer.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    for (GLuint column = 0; column < 4; ++column) {
      glEnableVertexAttribArray(4 + column);
      // A divisor of 1 advances the attribute once per instance instead of once per vertex; the
      // matrix takes four attributes, one per column.
      glVertexAttribDivisor(4 + column, 1);
    }
    pointInstances(0);
  }
  glBindVertexArray(0);
  return mesh;
}

void pointInstances(uint32_t first) {
  const auto stride = static_cast<GLsizei>(sizeof(float) * 16);
  for (GLuint column = 0; column < 4; ++column) {
    // Instance 2, column 1 starts at float 2 * 16 + 4 = 36, byte 144. Moving the pointers this way
    // does the work of a base instance, which neither GL 3.3 core nor WebGL 2 offers in its draw
    // calls.
    const size_t offset = (static_cast<size_t>(first) * 16 + column * 4) * sizeof(float);
    glVertexAttribPointer(4 + column, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
  }
}

void destroyGlMesh(GlMesh& mesh) {
  if (mesh.vao) glDeleteVertexArrays(1, &mesh.vao);
  if (mesh.vbo) glDeleteBuffers(1, &mesh.vbo);
  if (mesh.ibo) glDeleteBuffers(1, &mesh.ibo);
  // Zeroed names make a second call do nothing. The instance buffer is not held in GlMesh and
  // stays with its owner.
  mesh = {};
}

}  // namespace mz::platform
