/*
 * Makes and frees a colour-only framebuffer; Create sizes the renderbuffer before attaching it,
 * and Free zeroes both names, so a second call only deletes name 0, which GL ignores.
 */
#include "platform/render/GlFramebuffer.h"

#include <GLES3/gl3.h>

void GlFramebuffer::Create(int width, int height) {
    glGenRenderbuffers(1, &m_colour);
    glBindRenderbuffer(GL_RENDERBUFFER, m_colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenFramebuffers(1, &m_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_colour);
}

void GlFramebuffer::Free() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &m_fbo);
    glDeleteRenderbuffers(1, &m_colour);
    m_fbo = m_colour = 0;
}
