// The browser build's stand-in for libepoxy: WebGL 2 through emscripten's OpenGL ES 3.0 headers,
// whose entry points need no loader.
#pragma once

#include <GLES3/gl3.h>
