/*
 * Creates and frees a framebuffer together with its textures. Ensure can be called before each
 * use: it returns early while the size matches, and otherwise frees the old objects and builds new
 * ones. Only the size is compared, so a target has to be asked for with the same attachment flags
 * each time.
 */
#include "platform/render/RenderTarget.h"

#include "platform/log/Log.h"

#include <GLES3/gl3.h>

#include <algorithm>

void RenderTarget::Free() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (color) glDeleteTextures(1, &color);
    if (depth) glDeleteTextures(1, &depth);
    // Zeroed names make a second Free harmless and tell Ensure that nothing exists yet.
    fbo = color = depth = 0;
    width = height = 0;
}

void RenderTarget::Ensure(int w, int h, bool withColor, bool withDepth, bool depthCompare) {
    // The clamp comes before the comparison, so a 0 x 0 request matches an existing 1 x 1 target
    // and does not rebuild it.
    w = std::max(w, 1);
    h = std::max(h, 1);
    if (fbo && w == width && h == height) return;
    Free();
    width = w;
    height = h;
    glGenFramebuffers(1, &fbo);
    // A rebuild leaves this framebuffer bound but the early return above binds nothing, so callers
    // cannot rely on the binding either way.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    if (withColor) {
        glGenTextures(1, &color);
        glBindTexture(GL_TEXTURE_2D, color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // Only level 0 exists, and the default minifying filter expects mipmaps, which would leave
        // the texture incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    } else {
        // With no colour attachment, drawing and reading colour are switched off for this
        // framebuffer.
        GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
    }
    if (withDepth) {
        glGenTextures(1, &depth);
        glBindTexture(GL_TEXTURE_2D, depth);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, w, h, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        // Compare mode gives hardware 2x2 filtering of the shadow test; plain depth needs nearest.
        const GLint filter = depthCompare ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        if (depthCompare) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
            // A lookup passes when the reference depth is no farther than the stored one: 0.4
            // against a stored 0.5 gives 1, and 0.6 gives 0.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        }
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Warning("Render: an internal framebuffer is incomplete");
}
