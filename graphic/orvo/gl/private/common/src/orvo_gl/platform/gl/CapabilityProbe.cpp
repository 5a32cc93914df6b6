/*
 * Fills the shared capability record from the current OpenGL context, so a context must be current
 * before any of it runs. The extension pass comes first because the texture limits are queried
 * only when the extension flags or version flags it sets allow them. Without a version string that
 * pass stops after emptying the detected list. The other steps still run.
 */
#include <orvo_gl/Capabilities.h>

#include <epoxy/gl.h>

#include <cstring>

namespace orvo_api {

namespace {

const char* GetString(GLenum name)
{
    return reinterpret_cast<const char*>(glGetString(name));
}

int32_t GetInteger(GLenum name)
{
    // An OpenGL query that fails leaves its output untouched, so a rejected name reads as 0 rather
    // than as garbage.
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

void AppendDetected(const char* name)
{
    char* list = GetGLCapabilities().detectedExtensions;
    const std::size_t used = std::strlen(list);
    const std::size_t length = std::strlen(name);
    // The 2 counts the separating space and the terminator: with 10 characters used and a name of
    // 5, the last byte written is at index 16, so 17 bytes are needed.
    if (used + length + 2 > GLCapabilities::kDetectedListSize)
        return; // every probed name fits; nothing else is added
    std::memcpy(list + used, name, length);
    list[used + length] = ' ';
    list[used + length + 1] = '\0';
}

} // namespace

bool HasExtension(const char* name)
{
    if (!orvo_gl::ContainsExtensionWord(GetString(GL_EXTENSIONS), name))
        return false;
    AppendDetected(name);
    return true;
}

void DetectExtensions()
{
    GLCapabilities& caps = GetGLCapabilities();
    const char* version = GetString(GL_VERSION);
    // Emptied before probing, since each extension found is appended to what the list already
    // holds.
    caps.detectedExtensions[0] = '\0';
    if (!version)
        return;
    orvo_gl::ReadVersionFlags(version, caps);
    for (uint32_t e = 0; e <= SGIX_shadow; ++e) {
        caps.extensions[e] = HasExtension(kProbedExtensionNames[e]);
        if (e == ARB_vertex_blend)
            caps.vertexBufferObject = false;
    }
}

void DetectAppleExtensions()
{
    GLCapabilities& caps = GetGLCapabilities();
    for (uint32_t e = APPLE_specular_vector; e < GL_EXTENSION_COUNT; ++e)
        caps.extensions[e] = HasExtension(kProbedExtensionNames[e]);
    // Apple's pixel buffers are never used, whatever the implementation
    // says: off-screen targets take the other path.
    caps.extensions[APPLE_pixel_buffer] = false;
}

void DetectCapabilities()
{
    GLCapabilities& caps = GetGLCapabilities();
    DetectExtensions();
    caps.vendor = GetString(GL_VENDOR);
    caps.renderer = GetString(GL_RENDERER);
    caps.version = GetString(GL_VERSION);
    if (caps.Has(ARB_multitexture))
        caps.maxTextureUnits = GetInteger(GL_MAX_TEXTURE_UNITS);
    if (caps.version12)
        caps.max3DTextureSize = GetInteger(GL_MAX_3D_TEXTURE_SIZE);
    if (caps.version13)
        caps.maxTextureUnits = GetInteger(GL_MAX_TEXTURE_UNITS);
    DetectAppleExtensions();
    caps.maxLights = GetInteger(GL_MAX_LIGHTS);
    caps.maxTextureSize = GetInteger(GL_MAX_TEXTURE_SIZE);
}

} // namespace orvo_api
