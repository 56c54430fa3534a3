#pragma once

// The GL ES 3.0 entry points, for the drawing code inside engine/gfx only.
#include <GLES3/gl3.h>

namespace engine::gfx::internal {

// Compiles and links a program; 0 with an error line naming `what` when it fails.
GLuint LinkProgram(const char* vertexSource, const char* fragmentSource, const char* what);

// The vertex program of everything drawn: positions already in clip space, texture coordinates in
// `vUv` and premultiplied colours in `vColor`.
extern const char* const kVertexSource;

}  // namespace engine::gfx::internal
