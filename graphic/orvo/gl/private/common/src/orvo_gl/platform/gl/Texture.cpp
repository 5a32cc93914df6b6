#include <orvo_gl/TextureBody.h>

#include <orvo_gl/Capabilities.h>
#include <orvo_gl/DeviceBody.h>
#include <orvo_gl/FormatTable.h>
#include <orvo_gl/Module.h>
#include <orvo_gl/TransformState.h>
#include <orvo_gl/platform/gl/ClientArrays.h>
#include <orvo_gl/platform/gl/TextureUnit.h>
#include <orvo_gl/platform/sdl/WindowSystem.h>

#include <orvo/Configuration.h>

#include <base/Exception.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace orvo_api {

namespace {

constexpr uint32_t kAccessDiscardable = 3;

bool IsPowerOfTwo(uint32_t value)
{
    return value != 0 && (value & (value - 1)) == 0;
}

uint32_t ToPixels(float fraction, uint32_t size)
{
    const long pixels = std::lround(fraction * static_cast<float>(size));
    return pixels <= 0 ? 0u : std::min(static_cast<uint32_t>(pixels), size);
}

// A region of a target in its pixels: the rectangle's fractions measured
// from the target's top-left corner (the whole target without a region),
// no larger than `maxColumns` by `maxRows` and never past the target.
struct PixelArea {
    uint32_t left = 0;
    uint32_t top = 0;
    uint32_t columns = 0;
    uint32_t rows = 0;
};

PixelArea ToPixelArea(const orvo::Rect* region, uint32_t width, uint32_t height, uint32_t maxColumns,
                      uint32_t maxRows)
{
    const orvo::Rect whole;
    const orvo::Rect& area = region ? *region : whole;
    PixelArea pixels;
    pixels.left = ToPixels(area.m_left, width);
    pixels.top = ToPixels(area.m_top, height);
    pixels.columns = std::min<uint32_t>({ToPixels(area.m_width, width), maxColumns, width - pixels.left});
    pixels.rows = std::min<uint32_t>({ToPixels(area.m_height, height), maxRows, height - pixels.top});
    return pixels;
}

// The frame-buffer row holding row `fromTop` of the current target's
// picture: the window counts its rows from the bottom, a surface drawn
// flipped holds the picture top row first.
GLint FrameBufferRow(uint32_t fromTop, uint32_t targetHeight)
{
    if (TransformState::GetSingletonInstance()->m_flipY)
        return static_cast<GLint>(fromTop);
    return static_cast<GLint>(targetHeight) - 1 - static_cast<GLint>(fromTop);
}

} // namespace

void Texture::Body::SelectTarget()
{
    powerOfTwo = IsPowerOfTwo(width) && IsPowerOfTwo(height) && IsPowerOfTwo(depth);
    switch (dimensionality) {
    case 1:
        target = GL_TEXTURE_1D;
        break;
    case 2:
        target = powerOfTwo ? GL_TEXTURE_2D : GL_TEXTURE_RECTANGLE;
        break;
    case 3:
        target = GL_TEXTURE_3D;
        break;
    default:
        break;
    }
}

Texture::Body::~Body()
{
    DeleteObject();
    ReleaseCopy();
}

void Texture::Body::DeleteObject()
{
    if (name != 0 && nameContext == orvo_gl::GetCurrentContextSerial()) {
        glDeleteTextures(1, &name);
        gl_draw::ForgetBoundTextures(gl_draw::CurrentDevice());
    }
    name = 0;
    nameContext = 0;
}

[[gnu::hot]] void Texture::Body::Bind()
{
    const uint32_t serial = orvo_gl::GetCurrentContextSerial();
    if (serial == 0) [[unlikely]]
        return; // nothing draws: the object is made under the next context
    if (name != 0 && nameContext != serial) [[unlikely]]
        name = 0; // made under a context that is gone
    Device::Body* device = gl_draw::CurrentDevice();
    if (name == 0) [[unlikely]]
        MakeObject(serial);
    else
        gl_draw::BindTexture(device, target, name);
    // A render target shows what was drawn into its surface. The surface's
    // image is an object of its own, so it is bound each time.
    if (access == orvo::ACCESS_RENDER_TARGET && offscreen) [[unlikely]] {
        offscreen->BindTexture();
        gl_draw::ForgetBoundTexture(device);
    }
}

// Out of line: an object is made once per context, and every draw binds.
[[gnu::noinline, gnu::cold]] void Texture::Body::MakeObject(uint32_t serial)
{
    Device::Body* device = gl_draw::CurrentDevice();
    glGenTextures(1, &name);
    nameContext = serial;
    for (int32_t& parameter : samplerParameters)
        parameter = -1;
    gl_draw::BindTexture(device, target, name);
    const orvo::Configuration* configuration = orvo::Configuration::Get();
    if (configuration && configuration->caps.texture.auto_mipmap && target != GL_TEXTURE_RECTANGLE)
        glTexParameteri(target, GL_GENERATE_MIPMAP, generateMipmaps ? GL_TRUE : GL_FALSE);
}

namespace {

// Whether OpenGL stores the bytes of the body's levels as they were given,
// so that they read back the same: formats of whole bytes a channel and
// none dropped (the padding byte of a colour without alpha is), and the
// compressed blocks, kept as they are.
bool KeepsEveryByte(const Texture::Body& body)
{
    if (orvo_gl::IsCompressedFormat(body.format))
        return true;
    switch (body.internalFormat) {
    case GL_RGBA8:
    case GL_ALPHA8:
    case GL_LUMINANCE8:
    case GL_LUMINANCE8_ALPHA8:
        return true;
    case GL_RGB8:
        return body.pixelFormat == GL_RGB || body.pixelFormat == GL_BGR;
    default:
        return false;
    }
}

} // namespace

void Texture::Body::Upload()
{
    const uint32_t serial = orvo_gl::GetCurrentContextSerial();
    // Nothing changed since OpenGL was given the pixels, which its object
    // holds as long as its context lives. An object of a context that is gone
    // took them along: there is nothing left to upload, and an empty object
    // in their place would draw as nothing without a word.
    if (copyInDriver && serial != 0 && (name == 0 || nameContext != serial))
        throw oxa::Exception("Texture::Upload -> the texture's pixels were held by OpenGL under a context that is "
                             "gone: they cannot be uploaded again.");
    Bind();
    if (serial == 0 || copyInDriver)
        return;
    const bool compressed = orvo_gl::IsCompressedFormat(format);
    for (uint32_t index = 0; index < levels.size(); ++index) {
        const Level& level = levels[index];
        const auto level_ = static_cast<GLint>(index);
        if (dimensionality == 2 && compressed) {
            if (level.address)
                glCompressedTexImage2D(target, level_, internalFormat, level.width, level.height, 0,
                                       static_cast<GLsizei>(level.size), level.address);
        } else if (dimensionality == 2) {
            glTexImage2D(target, level_, static_cast<GLint>(internalFormat), level.width, level.height, 0,
                         pixelFormat, pixelType, level.address);
        } else if (dimensionality == 1) {
            glTexImage1D(target, level_, static_cast<GLint>(internalFormat), level.width, 0, pixelFormat, pixelType,
                         level.address);
        }
        // Volume textures keep their copy and are not uploaded.
    }
    const GLCapabilities& caps = GetGLCapabilities();
    if (caps.Has(APPLE_texture_range) && copy) {
        // The copy is the texture's storage: shared for the writable kinds.
        const bool shared = access >= 2 && access <= 4;
        glTextureRangeAPPLE(target, static_cast<GLsizei>(totalSize), copy);
        glTexParameteri(target, GL_TEXTURE_STORAGE_HINT_APPLE,
                        shared ? GL_STORAGE_SHARED_APPLE : GL_STORAGE_CACHED_APPLE);
        return;
    }
    // The copy of a discardable texture is not needed once OpenGL holds the
    // pixels, unless client storage has OpenGL go on reading it. A plain
    // one's is given up as well until its pixels are asked for again.
    if (caps.Has(APPLE_client_storage))
        return;
    if (access == kAccessDiscardable) {
        ReleaseCopy();
    } else if (access == orvo::ACCESS_DEFAULT && dimensionality == 2 && !keepsCopy && copy && KeepsEveryByte(*this)) {
        ReleaseCopy();
        copyInDriver = true;
    }
}

bool Texture::Body::HoldsPixelsInTheCurrentContext() const
{
    const uint32_t serial = orvo_gl::GetCurrentContextSerial();
    return serial != 0 && name != 0 && nameContext == serial;
}

void Texture::Body::ReadBackCopy()
{
    const uint32_t serial = orvo_gl::GetCurrentContextSerial();
    if (serial == 0)
        throw oxa::Exception("Texture::ReadBackCopy -> no OpenGL context is current: the texture's pixels, which "
                             "OpenGL holds, cannot be read back.");
    if (name == 0 || nameContext != serial)
        throw oxa::Exception("Texture::ReadBackCopy -> the texture's pixels were held by OpenGL under a context that "
                             "is gone: they cannot be read back.");
    Bind();
    // Errors left by earlier calls would read as this read's failure.
    constexpr uint32_t kMostPendingErrors = 16;
    for (uint32_t taken = 0; taken < kMostPendingErrors && glGetError() != GL_NO_ERROR; ++taken) {
    }
    GLint packAlignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    const bool compressed = orvo_gl::IsCompressedFormat(format);
    for (uint32_t index = 0; index < levels.size(); ++index) {
        const Level& level = levels[index];
        if (compressed)
            glGetCompressedTexImage(target, static_cast<GLint>(index), level.address);
        else
            glGetTexImage(target, static_cast<GLint>(index), pixelFormat, pixelType, level.address);
    }
    const GLenum error = glGetError();
    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    if (error != GL_NO_ERROR) {
        char message[160];
        std::snprintf(message, sizeof(message),
                      "Texture::ReadBackCopy -> OpenGL could not read the texture's pixels back (error 0x%04X).",
                      static_cast<unsigned>(error));
        throw oxa::Exception(message);
    }
}

void Texture::ModifyEnd()
{
    m_body->Upload();
}

namespace {

// Reads `area` of the frame buffer into level 0 of the texture's copy, the
// area's top row into the level's first; false, leaving the copy as it was,
// when the copy's layout is none a read can fill (compressed or luminance
// formats, a row that is no whole number of pixels).
bool ReadAreaIntoCopy(Texture::Body& body, const PixelArea& area, uint32_t targetHeight)
{
    // A luminance read sums the channels where a copy takes red.
    const bool colour = body.pixelFormat == GL_RGBA || body.pixelFormat == GL_BGRA || body.pixelFormat == GL_RGB ||
                        body.pixelFormat == GL_BGR;
    const uint32_t pixelBytes = body.bitsPerPixel / 8u;
    if (!colour || orvo_gl::IsCompressedFormat(body.format) || pixelBytes == 0 || pixelBytes * 8u != body.bitsPerPixel ||
        body.levels.empty() || !body.levels[0].address)
        return false;
    const Texture::Body::Level& level = body.levels[0];
    if (level.rowPitch % pixelBytes != 0 || area.columns > level.width || area.rows > level.height)
        return false;
    // OpenGL counts rows from the bottom: the read's first row is the area's
    // bottom one, turned over below.
    glPixelStorei(GL_PACK_ROW_LENGTH, static_cast<GLint>(level.rowPitch / pixelBytes));
    glReadPixels(static_cast<GLint>(area.left), static_cast<GLint>(targetHeight - (area.top + area.rows)),
                 static_cast<GLsizei>(area.columns), static_cast<GLsizei>(area.rows), body.pixelFormat, body.pixelType,
                 level.address);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    const size_t rowBytes = size_t{area.columns} * pixelBytes;
    std::vector<uint8_t> spare(rowBytes);
    for (uint32_t top = 0, bottom = area.rows - 1; top < bottom; ++top, --bottom) {
        uint8_t* const upper = level.address + size_t{top} * level.rowPitch;
        uint8_t* const lower = level.address + size_t{bottom} * level.rowPitch;
        std::memcpy(spare.data(), upper, rowBytes);
        std::memcpy(upper, lower, rowBytes);
        std::memcpy(lower, spare.data(), rowBytes);
    }
    return true;
}

// Reads `area` of the frame buffer and scales it into level 0 of the
// texture's copy, the area's top row at the level's top: a texture smaller
// than what is copied (one fitted to powers of two) holds the whole picture,
// as a stretching copy gives it. Channels of a byte each are averaged over
// the pixels each texel covers, other layouts take the nearest pixel. False,
// leaving the copy as it was, for layouts ReadAreaIntoCopy cannot fill.
bool ReadAreaScaledIntoCopy(Texture::Body& body, const PixelArea& area, uint32_t targetHeight)
{
    const bool colour = body.pixelFormat == GL_RGBA || body.pixelFormat == GL_BGRA || body.pixelFormat == GL_RGB ||
                        body.pixelFormat == GL_BGR;
    const uint32_t pixelBytes = body.bitsPerPixel / 8u;
    if (!colour || orvo_gl::IsCompressedFormat(body.format) || pixelBytes == 0 || pixelBytes * 8u != body.bitsPerPixel ||
        body.levels.empty() || !body.levels[0].address || area.columns == 0 || area.rows == 0)
        return false;
    const Texture::Body::Level& level = body.levels[0];
    const size_t sourceRow = size_t{area.columns} * pixelBytes;
    std::vector<uint8_t> source(sourceRow * area.rows);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(static_cast<GLint>(area.left), static_cast<GLint>(targetHeight - (area.top + area.rows)),
                 static_cast<GLsizei>(area.columns), static_cast<GLsizei>(area.rows), body.pixelFormat, body.pixelType,
                 source.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    const bool byteChannels = body.pixelType == GL_UNSIGNED_BYTE || body.pixelType == GL_UNSIGNED_INT_8_8_8_8_REV ||
                              body.pixelType == GL_UNSIGNED_INT_8_8_8_8;
    // OpenGL reads rows from the bottom: texel row y, counted from the top,
    // covers the area's rows [y0, y1) from the top.
    auto sourcePixel = [&](uint32_t column, uint32_t rowFromTop) {
        return source.data() + size_t{area.rows - 1 - rowFromTop} * sourceRow + size_t{column} * pixelBytes;
    };
    std::vector<uint32_t> sums(pixelBytes);
    for (uint32_t y = 0; y < level.height; ++y) {
        const uint32_t y0 = static_cast<uint32_t>(uint64_t{y} * area.rows / level.height);
        const uint32_t y1 = std::max(y0 + 1, static_cast<uint32_t>(uint64_t{y + 1} * area.rows / level.height));
        uint8_t* texel = level.address + size_t{y} * level.rowPitch;
        for (uint32_t x = 0; x < level.width; ++x, texel += pixelBytes) {
            const uint32_t x0 = static_cast<uint32_t>(uint64_t{x} * area.columns / level.width);
            const uint32_t x1 = std::max(x0 + 1, static_cast<uint32_t>(uint64_t{x + 1} * area.columns / level.width));
            if (!byteChannels) {
                std::memcpy(texel, sourcePixel((x0 + x1) / 2, (y0 + y1) / 2), pixelBytes);
                continue;
            }
            std::fill(sums.begin(), sums.end(), 0u);
            for (uint32_t row = y0; row < y1; ++row) {
                const uint8_t* pixel = sourcePixel(x0, row);
                for (uint32_t column = x0; column < x1; ++column, pixel += pixelBytes)
                    for (uint32_t c = 0; c < pixelBytes; ++c)
                        sums[c] += pixel[c];
            }
            const uint32_t count = (x1 - x0) * (y1 - y0);
            for (uint32_t c = 0; c < pixelBytes; ++c)
                texel[c] = static_cast<uint8_t>((sums[c] + count / 2) / count);
        }
    }
    return true;
}

} // namespace

void Texture::CopyBackBufferToTexture(const orvo::Rect* region, bool, bool)
{
    Body& body = *m_body;
    body.Bind();
    if (body.access != kAccessDiscardable || body.dimensionality != 2)
        return;
    Device* device = Device::GetCurrentDevice();
    if (!device || orvo_gl::GetCurrentContextSerial() == 0)
        return;
    body.EnsureCopy();

    // The region is measured from the top edge of what is read; texture row
    // y receives its row y.
    uint32_t targetWidth = 0;
    uint32_t targetHeight = 0;
    device->GetRenderTargetSize(targetWidth, targetHeight);
    // What the texture cannot hold at its own size (a picture of the window
    // in a texture fitted to powers of two) is scaled into it whole.
    const PixelArea whole = ToPixelArea(region, targetWidth, targetHeight, targetWidth, targetHeight);
    if ((whole.columns > body.width || whole.rows > body.height) &&
        ReadAreaScaledIntoCopy(body, whole, targetHeight)) {
        body.Upload();
        return;
    }
    const PixelArea area = ToPixelArea(region, targetWidth, targetHeight, body.width, body.height);
    // The region read into the copy at once and the copy uploaded, which
    // defines the image of every level: each read or copy from the frame
    // buffer makes the driver finish the frame drawn so far, which a
    // software rasteriser does on all its threads, far too long to do once a
    // row.
    if (area.rows > 0 && area.columns > 0 && ReadAreaIntoCopy(body, area, targetHeight)) {
        body.Upload();
        return;
    }
    body.Upload(); // defines the image of every level
    for (uint32_t y = 0; y < area.rows; ++y)
        glCopyTexSubImage2D(body.target, 0, 0, static_cast<GLint>(y), static_cast<GLint>(area.left),
                            FrameBufferRow(area.top + y, targetHeight), static_cast<GLsizei>(area.columns), 1);
}

void Texture::CreateModifiableTexture(Texture* destination, uint16_t, uint16_t, const orvo::Rect* region)
{
    Device* device = Device::GetCurrentDevice();
    if (!device || !destination || !m_owner)
        return;
    Device::Body& deviceBody = device->GetBody();
    orvo::Texture* const previousColor = deviceBody.colorTarget;
    orvo::Texture* const previousDepth = deviceBody.depthTarget;
    try {
        device->SetRenderTarget(m_owner, nullptr);
    } catch (const oxa::Exception& failure) {
        orvo_gl::ReportTrace((std::string(failure.GetReason()) + "\n").c_str());
        return;
    }

    Body& to = destination->GetBody();
    if (to.EnsureCopy() && !to.levels.empty() && to.levels[0].address) {
        const Body::Level& level = to.levels[0];
        uint32_t targetWidth = 0;
        uint32_t targetHeight = 0;
        device->GetRenderTargetSize(targetWidth, targetHeight);
        // As for a copy of the back buffer, the region is measured from the
        // top and the copy's first row is the region's top row.
        const PixelArea area = ToPixelArea(region, targetWidth, targetHeight, level.width, level.height);
        for (uint32_t y = 0; y < area.rows; ++y)
            glReadPixels(static_cast<GLint>(area.left), FrameBufferRow(area.top + y, targetHeight),
                         static_cast<GLsizei>(area.columns), 1, to.pixelFormat, to.pixelType,
                         level.address + std::size_t{y} * level.rowPitch);
    }
    destination->ModifyEnd();
    device->SetRenderTarget(previousColor, previousDepth);
}

} // namespace orvo_api
