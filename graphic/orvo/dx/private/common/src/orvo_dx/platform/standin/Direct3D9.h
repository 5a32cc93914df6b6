#pragma once

// The stand-in's Direct3D objects. Every object counts its references and
// counts itself among the live stand-in objects, so that a test can tell
// that the back end released everything it took. The device keeps the
// state it was given in tables and every call in an ordered log.

#include "D3D9Types.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

class StandInObject {
public:
    StandInObject(const StandInObject&) = delete;
    StandInObject& operator=(const StandInObject&) = delete;

    ULONG AddRef() { return ++m_references; }
    // Deletes the object with its last reference.
    ULONG Release();
    ULONG GetReferenceCount() const { return m_references; }

protected:
    StandInObject();
    virtual ~StandInObject();

private:
    ULONG m_references = 1;
};

class IDirect3DDevice9;

class IDirect3DBaseTexture9 : public StandInObject {
protected:
    ~IDirect3DBaseTexture9() override = default;
};

class IDirect3DPixelShader9 : public StandInObject {};
class IDirect3DVertexShader9 : public StandInObject {};

class IDirect3DSurface9 : public StandInObject {
public:
    // A default-pool surface counts against the device's Reset.
    IDirect3DSurface9(IDirect3DDevice9* owner, const D3DSURFACE_DESC& description);

    HRESULT GetDesc(D3DSURFACE_DESC* description) const;

protected:
    ~IDirect3DSurface9() override;

private:
    IDirect3DDevice9* m_owner;
    D3DSURFACE_DESC m_description;
};

class IDirect3DDevice9 : public StandInObject {
public:
    IDirect3DDevice9(const D3DPRESENT_PARAMETERS& parameters);

    HRESULT TestCooperativeLevel();
    HRESULT Reset(D3DPRESENT_PARAMETERS* parameters);
    HRESULT Present(const RECT* source, const RECT* destination, HWND window, const void* dirtyRegion);
    HRESULT BeginScene();
    HRESULT EndScene();
    HRESULT Clear(DWORD count, const void* rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil);
    HRESULT SetViewport(const D3DVIEWPORT9* viewport);
    HRESULT SetScissorRect(const RECT* rect);
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value);
    HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value);
    HRESULT SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value);
    HRESULT SetTexture(DWORD stage, IDirect3DBaseTexture9* texture);
    HRESULT GetTexture(DWORD stage, IDirect3DBaseTexture9** texture);
    HRESULT SetPixelShader(IDirect3DPixelShader9* shader);
    HRESULT SetVertexShader(IDirect3DVertexShader9* shader);
    HRESULT CreateDepthStencilSurface(UINT width, UINT height, D3DFORMAT format, D3DMULTISAMPLE_TYPE multiSample,
                                      DWORD quality, BOOL discard, IDirect3DSurface9** surface, void* shared);
    HRESULT SetDepthStencilSurface(IDirect3DSurface9* surface);
    HRESULT GetDepthStencilSurface(IDirect3DSurface9** surface);
    HRESULT SetRenderTarget(DWORD index, IDirect3DSurface9* surface);
    HRESULT GetRenderTarget(DWORD index, IDirect3DSurface9** surface);
    void SetGammaRamp(UINT swapChain, DWORD flags, const D3DGAMMARAMP* ramp);
    UINT GetAvailableTextureMem() const;
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix);

    // What the stand-in recorded, for tests.
    const std::vector<std::string>& GetLog() const { return m_log; }
    void ClearLog() { m_log.clear(); }
    // Every value last set; 0 for a state never set.
    DWORD GetRenderState(D3DRENDERSTATETYPE state) const;
    DWORD GetStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type) const;
    DWORD GetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type) const;
    const D3DPRESENT_PARAMETERS& GetParameters() const { return m_parameters; }
    const D3DVIEWPORT9& GetViewport() const { return m_viewport; }
    const RECT& GetScissorRect() const { return m_scissor; }
    const D3DGAMMARAMP& GetGammaRamp() const { return m_gammaRamp; }
    IDirect3DSurface9* GetBoundDepthStencil() const { return m_depthStencil; }
    IDirect3DSurface9* GetBoundRenderTarget() const { return m_renderTarget; }
    IDirect3DSurface9* GetBackBuffer() const { return m_backBuffer; }
    // The matrix last set for a transform; zero when never set.
    D3DMATRIX GetTransform(D3DTRANSFORMSTATETYPE state) const;
    uint32_t GetDefaultPoolResourceCount() const { return m_defaultPoolResources; }

private:
    friend class IDirect3DSurface9;

    ~IDirect3DDevice9() override;
    void Log(std::string entry);
    void Bind(IDirect3DSurface9*& slot, IDirect3DSurface9* surface);

    D3DPRESENT_PARAMETERS m_parameters;
    std::vector<std::string> m_log;
    std::map<DWORD, DWORD> m_renderStates;
    std::map<std::pair<DWORD, DWORD>, DWORD> m_stageStates;
    std::map<std::pair<DWORD, DWORD>, DWORD> m_samplerStates;
    std::map<DWORD, IDirect3DBaseTexture9*> m_textures;
    std::map<DWORD, D3DMATRIX> m_transforms;
    D3DVIEWPORT9 m_viewport{};
    RECT m_scissor{};
    D3DGAMMARAMP m_gammaRamp{};
    uint32_t m_defaultPoolResources = 0;
    IDirect3DSurface9* m_backBuffer = nullptr;
    IDirect3DSurface9* m_renderTarget = nullptr;
    IDirect3DSurface9* m_depthStencil = nullptr;
};

class IDirect3D9 : public StandInObject {
public:
    IDirect3D9() = default;

    HRESULT GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS9* caps);
    HRESULT GetAdapterIdentifier(UINT adapter, DWORD flags, D3DADAPTER_IDENTIFIER9* identifier);
    HRESULT CheckDeviceFormat(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat, DWORD usage,
                              D3DRESOURCETYPE resourceType, D3DFORMAT format);

    HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focus, DWORD flags, D3DPRESENT_PARAMETERS* parameters,
                         IDirect3DDevice9** device);

protected:
    ~IDirect3D9() override = default;
};

// Null when the script asks the creation to fail.
IDirect3D9* Direct3DCreate9(UINT sdkVersion);

class ID3DXBuffer : public StandInObject {};

class ID3DXConstantTable : public StandInObject {
public:
    HRESULT GetDesc(D3DXCONSTANTTABLE_DESC* description) const;
    // The handle of a constant is its name in the stand-in; null when absent.
    D3DXHANDLE GetConstantByName(D3DXHANDLE parent, const char* name) const;
    HRESULT GetConstantDesc(D3DXHANDLE constant, D3DXCONSTANT_DESC* description, UINT* count) const;
};

HRESULT D3DXCompileShader(const char* source, UINT length, const void* defines, void* include, const char* entry,
                          const char* profile, DWORD flags, ID3DXBuffer** code, ID3DXBuffer** errors,
                          ID3DXConstantTable** constants);

// Waits; the stand-in only records the wait.
void Sleep(DWORD milliseconds);
