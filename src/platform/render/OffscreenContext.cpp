/*
 * Sets up a GLES 3 context through EGL without any surface and draws into a framebuffer object
 * instead. Create runs Init, which waits for a display opening begun ahead, then opens the
 * display, picks a config, makes the context current and builds the framebuffer. Methods that
 * touch the framebuffer later make the context current first, and GpuContext is told its id at the
 * same time.
 */
#include "platform/render/OffscreenContext.h"

#include "platform/log/Log.h"
#include "platform/render/GpuContext.h"
#include "platform/render/PngWriter.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <algorithm>
#include <thread>

namespace {

constexpr int kMaxSize = 8192;

// Returns the first display that both exists and initialises, or EGL_NO_DISPLAY when every way
// fails. The extension functions are looked up at run time, so each is checked for null before
// use.
EGLDisplay OpenDisplay() {
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    // Surfaceless first: it needs neither a display server nor a device node.
    if (getPlatformDisplay) {
        EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) return d;
    }
    EGLDisplay d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) return d;
    auto queryDevices = reinterpret_cast<PFNEGLQUERYDEVICESEXTPROC>(eglGetProcAddress("eglQueryDevicesEXT"));
    if (getPlatformDisplay && queryDevices) {
        EGLDeviceEXT devices[8];
        EGLint count = 0;
        if (queryDevices(8, devices, &count)) {
            for (EGLint i = 0; i < count; ++i) {
                d = getPlatformDisplay(EGL_PLATFORM_DEVICE_EXT, devices[i], nullptr);
                if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) return d;
            }
        }
    }
    return EGL_NO_DISPLAY;
}

// The display opened ahead: EGL hands out the same display again, already initialised.
struct DisplayAhead {
    std::thread opening;
    // Destroying a std::thread that is still joinable terminates the process, so the end of the
    // process joins it here.
    ~DisplayAhead() { Wait(); }
    void Wait() {
        if (opening.joinable()) opening.join();
    }
};
DisplayAhead g_ahead;

} // namespace

void OffscreenContext::OpenDisplayAhead() {
    // Assigning over a joinable thread would terminate the process too, so a second call before
    // Wait does nothing.
    if (g_ahead.opening.joinable()) return;
    // The display returned is dropped: what counts is that it is now initialised, and Init's own
    // OpenDisplay call gets it again.
    g_ahead.opening = std::thread([] { OpenDisplay(); });
}

std::unique_ptr<OffscreenContext> OffscreenContext::Create(int width, int height) {
    // The constructor is private, which rules out std::make_unique. When Init fails, the
    // destructor releases whatever it had got as far as making.
    std::unique_ptr<OffscreenContext> context(new OffscreenContext());
    if (!context->Init(width, height)) return nullptr;
    return context;
}

bool OffscreenContext::Init(int width, int height) {
    // Joining first keeps two threads from opening the display at once.
    g_ahead.Wait();
    EGLDisplay display = OpenDisplay();
    if (display == EGL_NO_DISPLAY) {
        Log::Warning("Render: no EGL display for offscreen rendering");
        return false;
    }
    m_display = display;
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        Log::Warning("Render: EGL cannot bind the GLES API");
        return false;
    }
    // A surface type of 0 asks for no kind of surface; left out, EGL would default to requiring
    // window support.
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE,
                                    EGL_OPENGL_ES3_BIT,
                                    EGL_SURFACE_TYPE,
                                    0,
                                    EGL_RED_SIZE,
                                    8,
                                    EGL_GREEN_SIZE,
                                    8,
                                    EGL_BLUE_SIZE,
                                    8,
                                    EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count == 0) {
        // Some drivers list no surface-less configs; any ES3 config will do, since we draw to an FBO.
        const EGLint anyAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
        if (!eglChooseConfig(display, anyAttribs, &config, 1, &count) || count == 0) {
            Log::Warning("Render: no EGL config with GLES 3");
            return false;
        }
    }
    const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext ctx = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
    if (ctx == EGL_NO_CONTEXT) {
        Log::Warning("Render: could not create a GLES 3 context");
        return false;
    }
    // Stored before it is made current, so that the destructor destroys the context if the next
    // step fails.
    m_context = ctx;
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx)) {
        Log::Warning("Render: could not make the offscreen context current");
        return false;
    }
    m_id = GpuContext::NewId();
    GpuContext::SetCurrent(m_id);
    // A request for 0 x 10000 becomes 1 x 8192.
    m_width = std::clamp(width, 1, kMaxSize);
    m_height = std::clamp(height, 1, kMaxSize);
    MakeFramebuffer();
    return true;
}

OffscreenContext::~OffscreenContext() {
    if (m_context) {
        // GL names belong to their context, so it must be current while the framebuffer is freed.
        // It is then released, because EGL puts off destroying a context that is still current.
        MakeCurrent();
        m_framebuffer.Free();
        eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(m_display, m_context);
        if (GpuContext::Current() == m_id) GpuContext::SetCurrent(0);
    }
    // The display stays initialised: EGL displays are shared per process and others may use it.
}

void OffscreenContext::MakeCurrent() {
    if (!m_context) return;
    eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_context);
    GpuContext::SetCurrent(m_id);
}

void OffscreenContext::Resize(int width, int height) {
    // Clamping before the comparison makes a repeated oversized request a no-op: 10000 becomes
    // 8192 both times.
    width = std::clamp(width, 1, kMaxSize);
    height = std::clamp(height, 1, kMaxSize);
    if (width == m_width && height == m_height) return;
    MakeCurrent();
    m_framebuffer.Free();
    m_width = width;
    m_height = height;
    MakeFramebuffer();
}

void OffscreenContext::MakeFramebuffer() {
    m_framebuffer.Create(m_width, m_height);
    // Checks the framebuffer bound at this moment, so it relies on Create leaving the new one
    // bound. An incomplete one is only logged; Init still succeeds.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Warning("Render: offscreen framebuffer is incomplete");
    glViewport(0, 0, m_width, m_height);
}

void OffscreenContext::Finish() {
    MakeCurrent();
    glFinish();
}

// Asks whichever context is current, without switching to this one; a null answer becomes an empty
// string.
std::string OffscreenContext::RendererName() const {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

std::vector<uint8_t> OffscreenContext::ReadPixels() {
    MakeCurrent();
    return PngWriter::ReadFramebuffer(m_framebuffer.Id(), m_width, m_height);
}

// ReadPixels makes this context current, and it stays so afterwards.
bool OffscreenContext::WritePng(const std::string& path) {
    return PngWriter::Write(path, m_width, m_height, ReadPixels());
}
