// The one place engine/render/gl includes OpenGL from: libepoxy resolves every entry point
// at first use, for the context current at the time.
#pragma once

#include <epoxy/gl.h>
