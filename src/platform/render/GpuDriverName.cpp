/*
 * Reads GL's renderer string, turning a null answer into an empty name.
 */
#include "platform/render/GpuDriverName.h"

#include <GLES3/gl3.h>

std::string GpuDriverName() {
    const GLubyte* name = glGetString(GL_RENDERER);
    return name ? reinterpret_cast<const char*>(name) : "";
}
