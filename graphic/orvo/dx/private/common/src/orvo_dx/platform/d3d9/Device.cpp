/*
 * Creates, resets, presents and destroys the Direct3D 9 device and mirrors the states set on it in
 * the device body. CreateDevice and a completed ResetDevice both run SetDefaultStates, so that the
 * device and its mirror start out equal. SwapBuffers notices a lost device and drives its recovery
 * over the following calls; while a reset is pending, Clear and SetRenderTarget do nothing.
 * Objects that must be let go before a reset register as resources and are told of the loss, the
 * reset and the device's destruction. A file-wide pointer and count track the current device and
 * how many exist.
 */
#include "DeviceBody.h"
#include "Lights.h"
#include "Release.h"

#include "Conversions.h"
#include "Module.h"
#include "StateEntries.h"
#include "TextureBody.h"

#include <orvo_dx/CoordinateSystem.h>
#include <orvo_dx/TextureMemory.h>

#include <orvo/Configuration.h>
#include <orvo/Texture.h>
#include <orvo_api/Commands.h>

#include <base/ColorPacked.h>
#include <base/Exception.h>
#include <loaders/PixelFormat.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace orvo_dx {

namespace {

// Holds no reference of its own. MakeCurrent sets it and the Device destructor clears it before
// the device is released.
IDirect3DDevice9* g_currentD3DDevice = nullptr;
// Raised at the end of a successful CreateDevice and lowered in the destructor only if a device
// was made, so a failed creation leaves it balanced.
uint32_t g_deviceCount = 0;

} // namespace

IDirect3DDevice9* GetCurrentD3DDevice()
{
    return g_currentD3DDevice;
}

uint32_t GetDeviceCount()
{
    return g_deviceCount;
}

} // namespace orvo_dx

namespace orvo_api {

namespace {

// Bits of the `flags` argument of Device::Clear, translated there to Direct3D's own: 3 asks for
// colour and depth.
constexpr uint32_t kClearColor = 1;
constexpr uint32_t kClearDepth = 2;
constexpr uint32_t kClearStencil = 4;
constexpr DWORD kLostSleepMilliseconds = 100;

const orvo::Configuration& Config()
{
    return *orvo::Configuration::Get();
}

D3DFORMAT ToD3DFormat(uint32_t engineFormat)
{
    // Remains D3DFMT_UNKNOWN if the conversion does not write to it.
    D3DFORMAT format = D3DFMT_UNKNOWN;
    GetD3DFormat(static_cast<gfx_tools::EnumPixelFormat>(engineFormat), format);
    return format;
}

// Everything the back end relies on after creation and after each reset:
// fixed render states, the cached entries, every blend stage disabled and
// the blending the render command compares against.
void SetDefaultStates(Device& device)
{
    // Called with a live device whose states are those of a new or freshly reset one. Values that
    // later code compares against go to the device and to the body together; if the two differed,
    // a needed state change could be skipped as already made.
    Device::Body& body = device.GetBody();
    IDirect3DDevice9* const d3d = body.device;
    const orvo::Configuration& config = Config();

    // With the test on, drawing and clearing are cut to the scissor rectangle, which is why
    // Device::Clear sets that rectangle before it clears.
    if (config.caps.scissor_test)
        d3d->SetRenderState(D3DRS_SCISSORTESTENABLE, TRUE);
    d3d->SetRenderState(D3DRS_CLIPPING, TRUE);
    d3d->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
    d3d->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
    d3d->SetRenderState(D3DRS_LOCALVIEWER, TRUE);
    d3d->SetRenderState(D3DRS_COLORVERTEX, FALSE);
    // Lighting takes its four colours from the material and not from vertex colours.
    d3d->SetRenderState(D3DRS_EMISSIVEMATERIALSOURCE, D3DMCS_MATERIAL);
    d3d->SetRenderState(D3DRS_AMBIENTMATERIALSOURCE, D3DMCS_MATERIAL);
    d3d->SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_MATERIAL);
    d3d->SetRenderState(D3DRS_SPECULARMATERIALSOURCE, D3DMCS_MATERIAL);
    d3d->SetRenderState(D3DRS_SPECULARENABLE, FALSE);
    d3d->SetRenderState(D3DRS_NORMALIZENORMALS, TRUE);

    // The entries belong to the state cache and are built on the live device. ResetDevice empties
    // the cache before it gets here again.
    CreateStateEntries(&device, device.GetStateCache());

    const uint32_t stageCount = config.caps.min_max.max_texture_blend_stages;
    // Grows only. The list has to cover each stage before the loop takes references into it.
    if (body.stages.size() < stageCount)
        body.stages.resize(stageCount);
    for (DWORD stage = 0; stage < stageCount; ++stage) {
        StageStateCache& cache = body.stages[stage];
        // Sets a stage state and its cached copy in one step, so neither can be changed without
        // the other. `sample` and `blend` below do the same for sampler and render states.
        auto set = [&](D3DTEXTURESTAGESTATETYPE type, DWORD value, DWORD& cached) {
            d3d->SetTextureStageState(stage, type, value);
            cached = value;
        };
        set(D3DTSS_COLORARG1, D3DTA_TFACTOR, cache.colorArg1);
        set(D3DTSS_COLORARG2, D3DTA_TFACTOR, cache.colorArg2);
        set(D3DTSS_COLORARG0, D3DTA_TFACTOR, cache.colorArg0);
        set(D3DTSS_COLOROP, D3DTOP_DISABLE, cache.colorOp);
        set(D3DTSS_ALPHAARG1, D3DTA_TFACTOR, cache.alphaArg1);
        set(D3DTSS_ALPHAARG2, D3DTA_TFACTOR, cache.alphaArg2);
        set(D3DTSS_ALPHAARG0, D3DTA_TFACTOR, cache.alphaArg0);
        set(D3DTSS_ALPHAOP, D3DTOP_DISABLE, cache.alphaOp);
        set(D3DTSS_RESULTARG, D3DTA_CURRENT, cache.resultArg);
        // The per-stage constant, like the bump states below, is touched only where the
        // capabilities report it, so its cache field is not written here otherwise.
        if (config.caps.per_stage_constant)
            set(D3DTSS_CONSTANT, 0xFFFFFFFFu, cache.constant);
        d3d->SetTexture(stage, nullptr);
        cache.texture = nullptr;
        set(D3DTSS_TEXCOORDINDEX, 0, cache.texCoordIndex);
        set(D3DTSS_TEXTURETRANSFORMFLAGS, 0, cache.textureTransformFlags);
        if (config.caps.bump) {
            static constexpr D3DTEXTURESTAGESTATETYPE kBumpMatrix[4] = {D3DTSS_BUMPENVMAT00, D3DTSS_BUMPENVMAT01,
                                                                        D3DTSS_BUMPENVMAT10, D3DTSS_BUMPENVMAT11};
            static constexpr float kIdentity[4] = {1.0f, 0.0f, 0.0f, 1.0f};
            for (int element = 0; element < 4; ++element) {
                // The call takes a DWORD, so the float's bit pattern is passed and not its rounded
                // value: 1.0f goes in as 0x3F800000. The cache keeps the float itself.
                d3d->SetTextureStageState(stage, kBumpMatrix[element], FloatBits(kIdentity[element]));
                cache.bumpMatrix[element] = kIdentity[element];
            }
            if (config.caps.bump_env_luminance) {
                d3d->SetTextureStageState(stage, D3DTSS_BUMPENVLSCALE, FloatBits(0.0f));
                d3d->SetTextureStageState(stage, D3DTSS_BUMPENVLOFFSET, FloatBits(0.0f));
                cache.bumpLuminanceScale = 0.0f;
                cache.bumpLuminanceOffset = 0.0f;
            }
        }
        auto sample = [&](D3DSAMPLERSTATETYPE type, DWORD value, DWORD& cached) {
            d3d->SetSamplerState(stage, type, value);
            cached = value;
        };
        sample(D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP, cache.addressU);
        sample(D3DSAMP_ADDRESSV, D3DTADDRESS_WRAP, cache.addressV);
        sample(D3DSAMP_ADDRESSW, D3DTADDRESS_WRAP, cache.addressW);
        sample(D3DSAMP_MINFILTER, D3DTEXF_POINT, cache.minFilter);
        sample(D3DSAMP_MAGFILTER, D3DTEXF_POINT, cache.magFilter);
        sample(D3DSAMP_MIPFILTER, D3DTEXF_NONE, cache.mipFilter);
    }

    auto blend = [&](D3DRENDERSTATETYPE state, DWORD value, DWORD& cached) {
        d3d->SetRenderState(state, value);
        cached = value;
    };
    // Ordinary transparency: source times alpha plus destination times one minus alpha. With alpha
    // 0.25, a source of 8 over a destination of 4 gives 2 + 3 = 5.
    blend(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA, body.sourceBlend);
    blend(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA, body.destinationBlend);
    blend(D3DRS_BLENDOP, D3DBLENDOP_ADD, body.blendOperation);
    blend(D3DRS_ALPHABLENDENABLE, TRUE, body.alphaBlendEnable);
    blend(D3DRS_TEXTUREFACTOR, 0xFFFFFFFFu, body.textureFactor);
    // Null shaders select the fixed-function pipeline.
    d3d->SetPixelShader(nullptr);
    d3d->SetVertexShader(nullptr);
    body.pixelShader = nullptr;
    body.vertexShader = nullptr;
}

} // namespace

// Makes and binds the depth buffer for a back buffer of this size. CreateDevice calls it directly
// for the first one, ResetDevice through the resource list. The size may be adjusted first; the
// parameters are local copies, so the caller does not see that.
void DepthStencilResource::OnDeviceReset(uint16_t width, uint16_t height)
{
    orvo::Texture::FitSizeToPow2IfNeeded(width, height, 1, gfx_tools::PIXELFORMAT_DS_24_8,
                                         orvo::ACCESS_RENDER_TARGET);
    IDirect3DSurface9* surface = nullptr;
    m_device->CreateDepthStencilSurface(width, height, D3DFMT_D24S8, m_multiSample, 0, FALSE, &surface, nullptr);
    if (surface == nullptr)
        return;
    m_device->SetDepthStencilSurface(surface);
    surface->Release(); // the device keeps it alive
}

void DepthStencilResource::OnDeviceLost()
{
    // Unbinding drops the device's reference, the only one OnDeviceReset left on the surface. The
    // surface lives in the default pool and must be gone before the device can be reset.
    m_device->SetDepthStencilSurface(nullptr);
}

void RegisterResource(Device& device, DeviceResource* resource)
{
    // The list does not own its entries: a resource has to be unregistered before it is deleted,
    // or the next reset would call through a dangling pointer.
    device.GetBody().resources.push_back(resource);
}

void UnregisterResource(Device& device, DeviceResource* resource)
{
    std::vector<DeviceResource*>& resources = device.GetBody().resources;
    // The last entry takes the place of the removed one, so order is not kept: removing A from A,
    // B, C leaves C, B. A resource that is not listed is ignored.
    const auto found = std::find(resources.begin(), resources.end(), resource);
    if (found == resources.end())
        return;
    *found = resources.back();
    resources.pop_back();
}

Device::Device(orvo::Device* owner) : m_owner(owner), m_body(new Body)
{
    // Only reserves room; the list is still empty until SetDefaultStates sizes it.
    m_body->stages.reserve(Config().caps.min_max.max_texture_stages);
}

Device::~Device()
{
    // The order matters: resources are told first, then whatever still refers to the device is
    // dropped, and the device is released last. The loop runs over a copy of the list, so a
    // resource may unregister itself while being told.
    Body& body = *m_body;
    // Textures may outlive their device: they must not reach back into it.
    for (DeviceResource* resource : std::vector<DeviceResource*>(body.resources))
        resource->OnDeviceDestroyed();
    ClearStateEntries();
    ReleaseAndClear(body.savedBackBuffer);
    ReleaseAndClear(body.savedDepthSurface);
    if (body.device != nullptr) {
        // When the last device goes, the current pointers are cleared whichever device they named.
        // The later test against `this` covers the case where other devices remain.
        if (--orvo_dx::g_deviceCount == 0) {
            orvo_dx::g_currentD3DDevice = nullptr;
            ms_currentDevice = nullptr;
        }
    }
    if (body.depthStencil != nullptr) {
        // Has to leave the list before it is deleted, or the list would hold a dangling pointer.
        UnregisterResource(*this, body.depthStencil.get());
        body.depthStencil.reset();
    }
    if (ms_currentDevice == this) {
        ms_currentDevice = nullptr;
        orvo_dx::g_currentD3DDevice = nullptr;
    }
    ReleaseAndClear(body.device);
    delete m_body;
}

// Fills the presentation parameters, tries to create the device and then builds all that depends
// on it. It does not make the device current; that is left to MakeCurrent. Throws if no attempt
// succeeds, with `body.device` still null so that the destructor skips the device count.
void Device::CreateDevice(void* window, uint32_t width, uint32_t height, uint32_t, uint32_t, bool fullScreen)
{
    Body& body = *m_body;
    const orvo::Configuration& config = Config();
    IDirect3D9* const direct3D = GetDirect3D();

    body.adapterFormat = ToD3DFormat(config.general.adapter_pixel_format);
    body.backBufferFormat = ToD3DFormat(config.general.back_buffer_pixel_format);
    body.window = window;
    body.width = width;
    body.height = height;
    body.fullScreen = fullScreen;

    // A reference into the body: ResetDevice reuses these parameters and changes only the size,
    // the refresh rate and the windowed flag.
    D3DPRESENT_PARAMETERS& parameters = body.presentation;
    parameters = D3DPRESENT_PARAMETERS{};
    parameters.BackBufferWidth = width;
    parameters.BackBufferHeight = height;
    parameters.BackBufferFormat = body.backBufferFormat;
    parameters.BackBufferCount = 1;
    parameters.MultiSampleType = D3DMULTISAMPLE_NONE;
    parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
    // With no window of its own, Direct3D presents into the focus window passed to CreateDevice.
    parameters.hDeviceWindow = nullptr;
    parameters.Windowed = fullScreen ? FALSE : TRUE;
    // The depth buffer is made by DepthStencilResource instead, so that it can be released and
    // rebuilt around a reset.
    parameters.EnableAutoDepthStencil = FALSE;
    parameters.AutoDepthStencilFormat = D3DFMT_D24S8;
    parameters.FullScreen_RefreshRateInHz = 0;
    parameters.PresentationInterval =
        config.general.swap_on_vsync ? D3DPRESENT_INTERVAL_ONE : D3DPRESENT_INTERVAL_IMMEDIATE;

    const DWORD common =
        D3DCREATE_MULTITHREADED | (config.general.preserve_fpu_registers ? D3DCREATE_FPU_PRESERVE : 0);
    // Mixed processing is asked for only with both native vertex shaders and hardware transform
    // and lighting; otherwise the first attempt already uses software.
    DWORD flags = common | ((config.caps.directx.vertex_shader_native_support && config.caps.transform_and_lighting)
                                ? D3DCREATE_MIXED_VERTEXPROCESSING
                                : D3DCREATE_SOFTWARE_VERTEXPROCESSING);
    const D3DDEVTYPE type = config.caps.directx.reference_rasterizer ? D3DDEVTYPE_REF : D3DDEVTYPE_HAL;
    // `window` points to a window handle; it is not the handle itself.
    HWND focus = window != nullptr ? *static_cast<HWND*>(window) : nullptr;

    // Without the Direct3D object nothing is called through it.
    IDirect3DDevice9* created = nullptr;
    if (direct3D != nullptr) {
        // The first attempt as configured, then twice with software vertex
        // processing.
        for (int attempt = 0; attempt < 3 && created == nullptr; ++attempt) {
            // Changes the flags once; the third attempt repeats the second unchanged. `flags` ends
            // up holding what the successful attempt used and is stored as such.
            if (attempt == 1)
                flags = common | D3DCREATE_SOFTWARE_VERTEXPROCESSING;
            if (FAILED(direct3D->CreateDevice(0, type, focus, flags, &parameters, &created)))
                created = nullptr;
        }
    }
    if (created == nullptr)
        throw oxa::Exception("DirectX cannot create the device for Orvo.");

    body.device = created;
    body.behaviourFlags = flags;
    body.depthStencil = std::make_unique<DepthStencilResource>(created, parameters.MultiSampleType);
    // From here on, resets reach the depth buffer through the list. No reset has happened yet, so
    // the first surface is made by the direct call that follows.
    RegisterResource(*this, body.depthStencil.get());
    body.depthStencil->OnDeviceReset(static_cast<uint16_t>(width), static_cast<uint16_t>(height));
    body.hasDepth = true;
    body.hasStencil = true;

    SetDefaultStates(*this);
    ++orvo_dx::g_deviceCount;
    // The start of the texture budget: what the new device has free.
    orvo_dx::SetTextureMemoryAtStart(created->GetAvailableTextureMem());
    ResetLightSlots();
}

void Device::MakeCurrent()
{
    // Call this after CreateDevice: the Direct3D pointer is copied as it is now, and a device
    // created later would not show up in it.
    ms_currentDevice = this;
    orvo_dx::g_currentD3DDevice = m_body->device;
}

void Device::ClearStateEntries()
{
    m_stateCache.ClearEntries();
}

// Changes the back buffer's size or mode, or retries after a loss. Reset fails while default-pool
// objects are still held, so the state entries, saved surfaces and registered resources are let go
// first and rebuilt afterwards. If the device is still lost, the new size stays stored and
// SwapBuffers retries with it.
void Device::ResetDevice(uint32_t width, uint32_t height)
{
    Body& body = *m_body;
    if (body.device == nullptr)
        return;
    body.width = width;
    body.height = height;
    body.presentation.BackBufferWidth = width;
    body.presentation.BackBufferHeight = height;
    body.presentation.FullScreen_RefreshRateInHz = 0;
    body.presentation.Windowed = body.fullScreen ? FALSE : TRUE;

    ClearStateEntries();
    ReleaseAndClear(body.savedBackBuffer);
    ReleaseAndClear(body.savedDepthSurface);
    // The reset binds the back buffer again: the next switch starts afresh.
    body.colorTarget = nullptr;
    body.depthTarget = nullptr;
    // A retried reset finds the resources already released.
    if (!body.resetPending)
        for (DeviceResource* resource : body.resources)
            resource->OnDeviceLost();

    const HRESULT result = body.device->Reset(&body.presentation);
    if (result == D3DERR_DEVICELOST) {
        // Nothing may draw until a later reset rebuilds what went: the
        // device stays lost and the next swaps try again.
        body.resetPending = true;
        // Set here as well as in SwapBuffers, because SetFullScreen can also lead here. It sends
        // the next swap to the recovery branch instead of Present.
        body.lost = true;
        return;
    }
    body.resetPending = false;
    // A resource may register or unregister others meanwhile.
    const std::vector<DeviceResource*> resources = body.resources;
    for (DeviceResource* resource : resources)
        resource->OnDeviceReset(static_cast<uint16_t>(width), static_cast<uint16_t>(height));
    // A reset puts all device states back to Direct3D's defaults, so the states and their cached
    // copies are written again, followed by the lights.
    SetDefaultStates(*this);
    RestoreLights(this);
}

void Device::SetFullScreen(bool fullScreen, uint32_t width, uint32_t height, void* window)
{
    Body& body = *m_body;
    // A new window is stored even if the mode stays the same. In that case the method returns
    // before the reset, and `width` and `height` have no effect.
    if (window != nullptr)
        body.window = window;
    if (fullScreen == body.fullScreen)
        return;
    body.fullScreen = fullScreen;
    ResetDevice(width, height);
}

// Returns whether the device is usable, not whether a picture was shown. A typical loss: Present
// reports it and the call returns false; later calls find the device still lost, wait and return
// false; once it can be reset, ResetDevice runs and the call returns true without presenting. The
// next call presents again.
bool Device::SwapBuffers()
{
    Body& body = *m_body;
    if (body.device == nullptr)
        return false;
    if (!body.lost) {
        if (body.device->Present(nullptr, nullptr, nullptr, nullptr) == D3DERR_DEVICELOST)
            body.lost = true;
        return !body.lost;
    }
    const HRESULT level = body.device->TestCooperativeLevel();
    if (level == D3DERR_DEVICELOST) {
        // Keeps a render loop from spinning at full speed while the device cannot be regained.
        Sleep(kLostSleepMilliseconds);
        return false;
    }
    // A device whose last reset failed as lost is reset whatever the level
    // says: its entries and resources are still missing.
    if (level == D3DERR_DEVICENOTRESET || body.resetPending) {
        ResetDevice(body.width, body.height);
        // The device was lost again during the reset; `lost` stays set and the next swap retries.
        if (body.resetPending)
            return false;
    }
    body.lost = false;
    return true;
}

void Device::BeginRendering()
{
    if (m_body->device != nullptr)
        m_body->device->BeginScene();
}

void Device::EndRendering()
{
    if (m_body->device != nullptr)
        m_body->device->EndScene();
}

void Device::SetClearColor(float red, float green, float blue, float alpha)
{
    // Channels are clamped before conversion, so no byte can spill into its neighbour when they
    // are packed as alpha, red, green, blue from the top.
    auto byte = [](float value) {
        return static_cast<DWORD>(oxa::ColorPacked::ByteFromFloat(ClampColorChannel(value)));
    };
    m_body->clearColor = (byte(alpha) << 24) | (byte(red) << 16) | (byte(green) << 8) | byte(blue);
}

void Device::SetClearDepth(float depth)
{
    m_body->clearDepth = depth;
}

void Device::SetClearStencil(uint32_t stencil)
{
    m_body->clearStencil = stencil;
}

void Device::GetRenderTargetSize(uint32_t& width, uint32_t& height)
{
    // The colour texture's level 0 decides while one is bound; otherwise it is the window's size.
    const orvo::Texture* const color = m_body->colorTarget;
    if (color != nullptr) {
        uint16_t w = 0;
        uint16_t h = 0;
        uint16_t d = 0;
        color->GetTextureDimensions(w, h, d, 0);
        width = w;
        height = h;
        return;
    }
    width = m_body->width;
    height = m_body->height;
}

void Device::Clear(uint32_t flags, orvo::Texture*, orvo::Texture* depthTarget)
{
    // Clears all of the current colour target, whose size comes from GetRenderTargetSize. The
    // colour argument is ignored; `depthTarget` serves only to tell which of depth and stencil
    // exist.
    Body& body = *m_body;
    // A lost device has nothing to clear until its reset succeeds.
    if (body.device == nullptr || body.resetPending)
        return;
    bool hasDepth = body.hasDepth;
    bool hasStencil = body.hasStencil;
    // A depth texture's own format replaces the device's flags, since asking Direct3D to clear a
    // stencil that the buffer lacks makes the whole call fail.
    if (depthTarget != nullptr) {
        const gfx_tools::PixelFormat* const info = gfx_tools::PixelFormat::GetPixelFormat(depthTarget->GetPixelFormat());
        hasDepth = info != nullptr && info->HasDepth();
        hasStencil = info != nullptr && info->HasStencil();
    }
    uint32_t width = 0;
    uint32_t height = 0;
    GetRenderTargetSize(width, height);
    // Direct3D confines a clear to the viewport and scissor rectangle, so both are opened to the
    // full target. They stay that way afterwards.
    const D3DVIEWPORT9 viewport{0, 0, width, height, 0.0f, 1.0f};
    body.device->SetViewport(&viewport);
    const RECT scissor{0, 0, static_cast<int32_t>(width), static_cast<int32_t>(height)};
    body.device->SetScissorRect(&scissor);
    DWORD mask = 0;
    if ((flags & kClearColor) != 0)
        mask |= D3DCLEAR_TARGET;
    if ((flags & kClearDepth) != 0 && hasDepth)
        mask |= D3DCLEAR_ZBUFFER;
    if ((flags & kClearStencil) != 0 && hasStencil)
        mask |= D3DCLEAR_STENCIL;
    body.device->Clear(0, nullptr, mask, body.clearColor, body.clearDepth, body.clearStencil);
}

void Device::SetGamma(float gamma, float contrast, float brightness, float* values)
{
    Body& body = *m_body;
    float local[256];
    // The caller's array must hold 256 floats. It receives the curve before the lowest-value
    // correction below, and does so even when there is no device.
    float* const ramp = values != nullptr ? values : local;
    D3DGAMMARAMP platform{};
    // Contrast narrows the input range around the middle. A contrast of 2 gives 0.25 and 0.75:
    // below the first the curve is 0, above the second 1, and between them it rises with the gamma
    // exponent. Brightness is added last.
    const float low = 0.5f - 0.5f / contrast;
    const float high = 0.5f + 0.5f / contrast;
    for (int index = 0; index < 256; ++index) {
        const float x = static_cast<float>(index) / 256.0f;
        float value = x < low ? 0.0f : (x > high ? 1.0f : std::pow((x - low) * contrast, 1.0f / gamma));
        value = std::clamp(value + brightness, 0.0f, 1.0f);
        if (std::isnan(value)) // a zero contrast or gamma: no curve to follow
            value = 0.0f;
        ramp[index] = value;
        // Goes through 255 steps to a 16-bit entry: 0.5 becomes 127 and then 32385, and 1.0 gives
        // 65025. Entries are thus multiples of 255, and the correction below raises 0 and 255 to
        // 510.
        auto entry = static_cast<uint16_t>(static_cast<uint32_t>(value * 255.0f) * 255u);
        // Keep the dark end visible: past the first entries none is darker.
        if (entry < 510 && index > 32)
            entry = 510;
        platform.red[index] = platform.green[index] = platform.blue[index] = entry;
    }
    if (body.device != nullptr)
        body.device->SetGammaRamp(0, D3DSGR_NO_CALIBRATION, &platform);
}

void Device::GetScreenBitsPerPixel(uint32_t&, uint32_t&, uint32_t&) {}

namespace {

// The level-0 surface of a target texture, with a reference; null when it
// has none.
IDirect3DSurface9* TargetSurface(const orvo::Texture* texture)
{
    const orvo_api::Texture* const implementation = texture != nullptr ? texture->GetImpTexture() : nullptr;
    return implementation != nullptr ? implementation->GetBody().GetSurface(0) : nullptr;
}

bool IsTextureOf(IDirect3DBaseTexture9* bound, const orvo::Texture* texture)
{
    // Compares the Direct3D objects themselves. A null texture or an empty stage never matches, so
    // passing a null target is fine.
    const orvo_api::Texture* const implementation = texture != nullptr ? texture->GetImpTexture() : nullptr;
    return implementation != nullptr && bound != nullptr && implementation->GetBody().GetBaseTexture() == bound;
}

} // namespace

// Switches the colour and depth targets, null meaning the back buffer or its depth buffer. Only a
// target that differs from the recorded one is bound.
void Device::SetRenderTarget(orvo::Texture* colorTarget, orvo::Texture* depthTarget)
{
    Body& body = *m_body;
    IDirect3DDevice9* const d3d = body.device;
    if (d3d == nullptr || body.resetPending)
        return;
    // The first switch after creation or a reset finds the window's own surfaces still bound and
    // keeps a reference to each, to return to later. ResetDevice drops them, because a held back
    // buffer blocks the reset.
    if (body.savedBackBuffer == nullptr) {
        d3d->GetRenderTarget(0, &body.savedBackBuffer);
        d3d->GetDepthStencilSurface(&body.savedDepthSurface);
    }
    bool newlyBound = false;
    if (colorTarget != body.colorTarget) {
        if (colorTarget != nullptr) {
            IDirect3DSurface9* const surface = TargetSurface(colorTarget);
            if (surface != nullptr) {
                d3d->SetRenderTarget(0, surface);
                // The device holds its own reference once the surface is bound, so the one from
                // TargetSurface is given back.
                surface->Release();
            }
            newlyBound = true;
        } else if (body.savedBackBuffer != nullptr) {
            d3d->SetRenderTarget(0, body.savedBackBuffer);
        }
    }
    if (depthTarget != body.depthTarget) {
        if (depthTarget != nullptr) {
            IDirect3DSurface9* const surface = TargetSurface(depthTarget);
            d3d->SetDepthStencilSurface(surface);
            if (surface != nullptr)
                surface->Release();
            newlyBound = true;
        } else {
            d3d->SetDepthStencilSurface(body.savedDepthSurface);
        }
    }
    body.colorTarget = colorTarget;
    body.depthTarget = depthTarget;
    if (!newlyBound)
        return;
    // Nothing may read a texture while it is drawn into.
    const uint32_t stages = std::min<uint32_t>(Config().caps.min_max.max_texture_stages,
                                               static_cast<uint32_t>(body.stages.size()));
    for (uint32_t stage = 0; stage < Config().caps.min_max.max_texture_stages; ++stage) {
        IDirect3DBaseTexture9* bound = nullptr;
        // GetTexture adds a reference. The pointer is compared first and then released whether or
        // not it matches.
        d3d->GetTexture(stage, &bound);
        const bool drawnInto = IsTextureOf(bound, colorTarget) || IsTextureOf(bound, depthTarget);
        if (bound != nullptr)
            bound->Release();
        if (!drawnInto)
            continue;
        d3d->SetTexture(stage, nullptr);
        // The cached binding is cleared with the real one, or a later bind of the same texture
        // could look redundant. The check is needed because the loop may run past the cached
        // stages.
        if (stage < stages)
            body.stages[stage].texture = nullptr;
    }
}

orvo::Texture* Device::CreateBackBufferTexture(gfx_tools::EnumPixelFormat format, uint32_t width, uint32_t height,
                                               bool modifiable)
{
    // The access chosen here decides the route in CopyBackBufferToTexture: a render target is
    // stretched into directly, while a modifiable texture is filled through system memory. Sizes
    // are cut to 16 bits.
    return orvo::Texture::Create(format, static_cast<uint16_t>(width), static_cast<uint16_t>(height), 1, 1,
                                 modifiable ? orvo::ACCESS_DEFAULT : orvo::ACCESS_RENDER_TARGET, nullptr);
}

// Asks Direct3D whether the depth format can serve as a depth buffer and whether it goes with the
// colour format. A null texture stands for the surface saved by SetRenderTarget.
bool CheckRenderTargetPair(const Device& device, const orvo::Texture* colorTarget, const orvo::Texture* depthTarget)
{
    const Device::Body& body = device.GetBody();
    IDirect3D9* const direct3D = GetDirect3D();
    if (direct3D == nullptr)
        return false;
    auto formatOf = [](const orvo::Texture* texture, IDirect3DSurface9* saved) {
        D3DFORMAT format = D3DFMT_UNKNOWN;
        if (texture != nullptr) {
            GetD3DFormat(texture->GetPixelFormat(), format);
        } else if (saved != nullptr) {
            // The saved surface has no engine format to convert, so its Direct3D format is read
            // from its description.
            D3DSURFACE_DESC description{};
            saved->GetDesc(&description);
            format = description.Format;
        }
        return format;
    };
    const D3DFORMAT color = formatOf(colorTarget, body.savedBackBuffer);
    const D3DFORMAT depth = formatOf(depthTarget, body.savedDepthSurface);
    return SUCCEEDED(direct3D->CheckDeviceFormat(0, D3DDEVTYPE_HAL, body.adapterFormat, D3DUSAGE_DEPTHSTENCIL,
                                                 D3DRTYPE_SURFACE, depth)) &&
           SUCCEEDED(direct3D->CheckDepthStencilMatch(0, D3DDEVTYPE_HAL, body.adapterFormat, color, depth));
}

} // namespace orvo_api
