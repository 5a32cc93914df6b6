#pragma once

#include "D3D9.h"

#include <orvo_dx/DeviceResource.h>

#include <orvo_api/Device.h>

#include <memory>
#include <vector>

namespace orvo {
class Texture;
}

namespace orvo_api {

// The values last sent to one texture stage and its sampler; the stage and
// sampler commands compare against them before every call.
struct StageStateCache {
    DWORD colorArg1 = 0;
    DWORD colorArg2 = 0;
    DWORD colorArg0 = 0;
    DWORD colorOp = 0;
    DWORD alphaArg1 = 0;
    DWORD alphaArg2 = 0;
    DWORD alphaArg0 = 0;
    DWORD alphaOp = 0;
    DWORD resultArg = 0;
    DWORD constant = 0;
    IDirect3DBaseTexture9* texture = nullptr; // not counted: the commands hold the textures
    DWORD texCoordIndex = 0;
    DWORD textureTransformFlags = 0;
    float bumpMatrix[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float bumpLuminanceScale = 0.0f;
    float bumpLuminanceOffset = 0.0f;
    DWORD addressU = 0;
    DWORD addressV = 0;
    DWORD addressW = 0;
    DWORD minFilter = 0;
    DWORD magFilter = 0;
    DWORD mipFilter = 0;
};

// The back buffer's depth surface, made again for every reset.
class DepthStencilResource final : public DeviceResource {
public:
    DepthStencilResource(IDirect3DDevice9* device, D3DMULTISAMPLE_TYPE multiSample)
        : m_device(device), m_multiSample(multiSample)
    {
    }

    void OnDeviceLost() override;
    void OnDeviceReset(uint16_t width, uint16_t height) override;

private:
    IDirect3DDevice9* m_device;
    D3DMULTISAMPLE_TYPE m_multiSample;
};

struct Device::Body {
    void* window = nullptr; // points to the HWND
    IDirect3DDevice9* device = nullptr;
    uint32_t width = 640;
    uint32_t height = 480;
    D3DFORMAT adapterFormat = D3DFMT_UNKNOWN;
    D3DFORMAT backBufferFormat = D3DFMT_A8R8G8B8;
    bool fullScreen = false;
    bool lost = false;
    // A reset reported the device lost: the entries and resources are gone
    // until a later reset succeeds.
    bool resetPending = false;
    bool hasDepth = false;
    bool hasStencil = false;
    D3DCOLOR clearColor = 0;
    float clearDepth = 1.0f;
    DWORD clearStencil = 0;
    D3DPRESENT_PARAMETERS presentation{};
    std::vector<StageStateCache> stages;
    DWORD sourceBlend = 0;
    DWORD blendOperation = 0;
    DWORD destinationBlend = 0;
    DWORD alphaBlendEnable = 0;
    DWORD textureFactor = 0;
    IDirect3DPixelShader9* pixelShader = nullptr;
    IDirect3DVertexShader9* vertexShader = nullptr;
    IDirect3DSurface9* savedBackBuffer = nullptr;
    IDirect3DSurface9* savedDepthSurface = nullptr;
    orvo::Texture* colorTarget = nullptr;
    orvo::Texture* depthTarget = nullptr;
    std::vector<DeviceResource*> resources;
    DWORD behaviourFlags = 0;
    bool vertexBlendingActive = false;
    bool texCoordIndicesRemapped = true;
    std::unique_ptr<DepthStencilResource> depthStencil;
};

// The resource list of the device: appended to, and taken out of by moving
// the last one into the gap (order is not kept).
void RegisterResource(Device& device, DeviceResource* resource);
void UnregisterResource(Device& device, DeviceResource* resource);

// Whether the platform can draw into `colorTarget` with `depthTarget` (null
// for the saved back buffer or depth surface, whose formats are read from
// them).
bool CheckRenderTargetPair(const Device& device, const orvo::Texture* colorTarget, const orvo::Texture* depthTarget);

} // namespace orvo_api

namespace orvo_dx {

// The Direct3D device of the current back-end device; null before any.
IDirect3DDevice9* GetCurrentD3DDevice();
// Devices created and not yet destroyed.
uint32_t GetDeviceCount();

} // namespace orvo_dx
