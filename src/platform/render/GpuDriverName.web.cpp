/*
 * Asks the page's WebGL context for its renderer through JavaScript and hands the answer back as a
 * C++ string.
 */
#include "platform/render/GpuDriverName.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

// WebGL names itself ("WebKit WebGL"); the debug extension names the driver underneath.
EM_JS(char*, UnmaskedRenderer, (), {
    var gl = GLctx;
    var info = gl && gl.getExtension('WEBGL_debug_renderer_info');
    var name = gl ? String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER) || '') : '';
    var bytes = lengthBytesUTF8(name) + 1;
    var text = _malloc(bytes);
    stringToUTF8(name, text, bytes);
    return text;
});

std::string GpuDriverName() {
    char* text = UnmaskedRenderer();
    std::string name = text ? text : "";
    // The script allocated the text with malloc, so it is freed here, after the copy.
    std::free(text);
    return name;
}
