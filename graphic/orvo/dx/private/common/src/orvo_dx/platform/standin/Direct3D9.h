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

// A resource made by a device. Default-pool ones hold up the device's Reset,
// as on the platform. A device that goes first forgets its resources, which
// then live on alone.
class StandInDeviceChild {
public:
    StandInDeviceChild(const StandInDeviceChild&) = delete;
    StandInDeviceChild& operator=(const StandInDeviceChild&) = delete;

protected:
    StandInDeviceChild(IDirect3DDevice9* owner, bool defaultPool);
    ~StandInDeviceChild();

private:
    friend class IDirect3DDevice9;

    IDirect3DDevice9* m_owner;
    bool m_defaultPool;
};

class IDirect3DBaseTexture9 : public StandInObject {
public:
    virtual DWORD GetLevelCount() const = 0;

protected:
    IDirect3DBaseTexture9() = default;
    ~IDirect3DBaseTexture9() override = default;
};

class IDirect3DPixelShader9 : public StandInObject {};
class IDirect3DVertexShader9 : public StandInObject {};

// A surface with real memory behind it, rows padded past their bytes as a
// device's are. It may be locked when the processor may reach its pool:
// system and managed memory, dynamic resources and lockable render targets.
class IDirect3DSurface9 : public StandInObject, private StandInDeviceChild {
public:
    // A default-pool surface counts against the device's Reset.
    IDirect3DSurface9(IDirect3DDevice9* owner, const D3DSURFACE_DESC& description, bool lockable = true);

    HRESULT GetDesc(D3DSURFACE_DESC* description) const;
    // Refuses a rectangle outside the surface, a second lock and a surface
    // the processor cannot reach.
    HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags);
    HRESULT UnlockRect();

    // For tests and the stand-in's copies: the memory and its row pitch.
    uint8_t* GetPixels() { return m_pixels.data(); }
    const uint8_t* GetPixels() const { return m_pixels.data(); }
    UINT GetPitch() const { return m_pitch; }
    // Bytes of one row of pixels (of blocks, for compressed formats).
    UINT GetRowBytes() const { return m_rowBytes; }
    UINT GetRowCount() const { return m_rowCount; }
    UINT GetBitsPerPixel() const { return m_bitsPerPixel; }
    bool IsLocked() const { return m_locked; }
    DWORD GetLastLockFlags() const { return m_lastLockFlags; }
    // True when `rect` (or the whole surface for null) lies inside.
    bool Contains(const RECT* rect) const;

protected:
    ~IDirect3DSurface9() override;

private:
    D3DSURFACE_DESC m_description;
    bool m_lockable;
    bool m_locked = false;
    DWORD m_lastLockFlags = 0;
    UINT m_bitsPerPixel;
    UINT m_rowBytes;
    UINT m_rowCount;
    UINT m_pitch;
    std::vector<uint8_t> m_pixels;
};

// A 2D texture: one surface per level.
class IDirect3DTexture9 : public IDirect3DBaseTexture9 {
public:
    // Zero levels make the whole chain down to 1 x 1.
    IDirect3DTexture9(IDirect3DDevice9* owner, UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                      D3DPOOL pool);

    DWORD GetLevelCount() const override { return static_cast<DWORD>(m_levels.size()); }
    HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* description) const;
    HRESULT GetSurfaceLevel(UINT level, IDirect3DSurface9** surface);
    HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags);
    HRESULT UnlockRect(UINT level);

    // For tests: a level's surface, without a reference.
    IDirect3DSurface9* GetLevel(UINT level) const { return level < m_levels.size() ? m_levels[level] : nullptr; }

protected:
    ~IDirect3DTexture9() override;

private:
    std::vector<IDirect3DSurface9*> m_levels;
};

// A volume texture: per level, slices of padded rows.
class IDirect3DVolumeTexture9 : public IDirect3DBaseTexture9, private StandInDeviceChild {
public:
    IDirect3DVolumeTexture9(IDirect3DDevice9* owner, UINT width, UINT height, UINT depth, UINT levels, DWORD usage,
                            D3DFORMAT format, D3DPOOL pool);

    DWORD GetLevelCount() const override { return static_cast<DWORD>(m_levels.size()); }
    HRESULT LockBox(UINT level, D3DLOCKED_BOX* locked, const D3DBOX* box, DWORD flags);
    HRESULT UnlockBox(UINT level);

    struct Level {
        UINT width;
        UINT height;
        UINT depth;
        UINT rowBytes;
        UINT rowPitch;
        UINT slicePitch;
        bool locked;
        std::vector<uint8_t> bytes;
    };
    // For tests.
    const Level& GetLevel(UINT level) const { return m_levels[level]; }

protected:
    ~IDirect3DVolumeTexture9() override;

private:
    bool m_lockable;
    std::vector<Level> m_levels;
};

// A cube texture: six faces of one surface chain each.
class IDirect3DCubeTexture9 : public IDirect3DBaseTexture9 {
public:
    IDirect3DCubeTexture9(IDirect3DDevice9* owner, UINT edge, UINT levels, DWORD usage, D3DFORMAT format,
                          D3DPOOL pool);

    DWORD GetLevelCount() const override { return m_levelCount; }
    HRESULT LockRect(D3DCUBEMAP_FACES face, UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags);
    HRESULT UnlockRect(D3DCUBEMAP_FACES face, UINT level);

    // For tests: a face's level, without a reference.
    IDirect3DSurface9* GetFace(UINT face, UINT level) const;

protected:
    ~IDirect3DCubeTexture9() override;

private:
    DWORD m_levelCount;
    std::vector<IDirect3DSurface9*> m_faces; // face-major
};

// A vertex or index buffer with real memory behind it.
class StandInBuffer : public StandInObject, private StandInDeviceChild {
public:
    StandInBuffer(IDirect3DDevice9* owner, UINT length, DWORD usage, D3DPOOL pool);

    // Refuses a range past the end and a second lock.
    HRESULT Lock(UINT offset, UINT size, void** data, DWORD flags);
    HRESULT Unlock();

    // For tests.
    const std::vector<uint8_t>& GetBytes() const { return m_bytes; }
    DWORD GetUsage() const { return m_usage; }
    D3DPOOL GetPool() const { return m_pool; }
    bool IsLocked() const { return m_locked; }

protected:
    ~StandInBuffer() override = default;

private:
    std::vector<uint8_t> m_bytes;
    DWORD m_usage;
    D3DPOOL m_pool;
    bool m_locked = false;
};

class IDirect3DVertexBuffer9 : public StandInBuffer {
public:
    using StandInBuffer::StandInBuffer;
};

class IDirect3DIndexBuffer9 : public StandInBuffer {
public:
    IDirect3DIndexBuffer9(IDirect3DDevice9* owner, UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool)
        : StandInBuffer(owner, length, usage, pool), m_format(format)
    {
    }
    D3DFORMAT GetFormat() const { return m_format; }

private:
    D3DFORMAT m_format;
};

// A vertex declaration: its elements up to the end marker.
class IDirect3DVertexDeclaration9 : public StandInObject {
public:
    explicit IDirect3DVertexDeclaration9(const D3DVERTEXELEMENT9* elements);
    const std::vector<D3DVERTEXELEMENT9>& GetElements() const { return m_elements; }

protected:
    ~IDirect3DVertexDeclaration9() override = default;

private:
    std::vector<D3DVERTEXELEMENT9> m_elements;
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
    // An identity for a transform never set, as on the platform.
    HRESULT GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) const;
    HRESULT GetViewport(D3DVIEWPORT9* viewport) const;
    HRESULT SetLight(DWORD index, const D3DLIGHT9* light);
    HRESULT LightEnable(DWORD index, BOOL enable);
    HRESULT SetMaterial(const D3DMATERIAL9* material);
    HRESULT SetVertexShaderConstantF(UINT start, const float* values, UINT count);
    HRESULT SetVertexShaderConstantI(UINT start, const int* values, UINT count);
    HRESULT SetVertexShaderConstantB(UINT start, const BOOL* values, UINT count);
    HRESULT SetPixelShaderConstantF(UINT start, const float* values, UINT count);
    HRESULT SetPixelShaderConstantI(UINT start, const int* values, UINT count);
    HRESULT SetPixelShaderConstantB(UINT start, const BOOL* values, UINT count);
    HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                          IDirect3DTexture9** texture, void* shared);
    HRESULT CreateVolumeTexture(UINT width, UINT height, UINT depth, UINT levels, DWORD usage, D3DFORMAT format,
                                D3DPOOL pool, IDirect3DVolumeTexture9** texture, void* shared);
    HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool, IDirect3DVertexBuffer9** buffer,
                               void* shared);
    HRESULT CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                              IDirect3DIndexBuffer9** buffer, void* shared);
    HRESULT CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements, IDirect3DVertexDeclaration9** declaration);
    HRESULT SetVertexDeclaration(IDirect3DVertexDeclaration9* declaration);
    HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer9* buffer, UINT offset, UINT stride);
    HRESULT SetIndices(IDirect3DIndexBuffer9* buffer);
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT count);
    HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, int baseVertex, UINT minIndex, UINT vertexCount,
                                 UINT startIndex, UINT count);
    HRESULT SetSoftwareVertexProcessing(BOOL software);
    HRESULT CreateCubeTexture(UINT edge, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                              IDirect3DCubeTexture9** texture, void* shared);
    HRESULT CreateRenderTarget(UINT width, UINT height, D3DFORMAT format, D3DMULTISAMPLE_TYPE multiSample,
                               DWORD quality, BOOL lockable, IDirect3DSurface9** surface, void* shared);
    HRESULT CreateOffscreenPlainSurface(UINT width, UINT height, D3DFORMAT format, D3DPOOL pool,
                                        IDirect3DSurface9** surface, void* shared);
    HRESULT GetBackBuffer(UINT swapChain, UINT index, D3DBACKBUFFER_TYPE type, IDirect3DSurface9** surface);
    // Copies every level from a system-memory texture into a default-pool
    // one of the same description.
    HRESULT UpdateTexture(IDirect3DBaseTexture9* source, IDirect3DBaseTexture9* destination);
    // Copies between default-pool surfaces of one format, scaling by the
    // nearest pixel; refuses rectangles outside either surface.
    HRESULT StretchRect(IDirect3DSurface9* source, const RECT* sourceRect, IDirect3DSurface9* destination,
                        const RECT* destinationRect, D3DTEXTUREFILTERTYPE filter);
    // Copies a render target into a system-memory surface of its size.
    HRESULT GetRenderTargetData(IDirect3DSurface9* renderTarget, IDirect3DSurface9* destination);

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
    // The description last set for a light; zero when never set.
    D3DLIGHT9 GetLight(DWORD index) const;
    bool IsLightEnabled(DWORD index) const;
    const D3DMATERIAL9& GetMaterial() const { return m_material; }
    // What is bound for drawing (not counted by the stand-in).
    IDirect3DVertexDeclaration9* GetVertexDeclaration() const { return m_declaration; }
    IDirect3DVertexBuffer9* GetStreamSource(UINT stream) const;
    UINT GetStreamStride(UINT stream) const;
    IDirect3DIndexBuffer9* GetIndices() const { return m_indices; }
    bool IsSoftwareVertexProcessing() const { return m_software; }
    // The four components of a constant register as last uploaded (zero
    // when never); integers and booleans as their own values.
    struct ConstantRegister {
        float f[4];
        int i[4];
        BOOL b;
    };
    ConstantRegister GetVertexConstant(UINT index) const;
    ConstantRegister GetPixelConstant(UINT index) const;
    uint32_t GetDefaultPoolResourceCount() const;

private:
    friend class StandInDeviceChild;

    ~IDirect3DDevice9() override;
    void Log(std::string entry);
    void Bind(IDirect3DSurface9*& slot, IDirect3DSurface9* surface);
    // Every constant upload: writes `count` registers of `table` from
    // `start` into `field` and logs `call`.
    template <class Field, class T>
    HRESULT SetConstants(const char* call, std::map<UINT, ConstantRegister>& table, Field field, UINT start,
                         const T* values, UINT count);

    D3DPRESENT_PARAMETERS m_parameters;
    std::vector<std::string> m_log;
    std::map<DWORD, DWORD> m_renderStates;
    std::map<std::pair<DWORD, DWORD>, DWORD> m_stageStates;
    std::map<std::pair<DWORD, DWORD>, DWORD> m_samplerStates;
    std::map<DWORD, IDirect3DBaseTexture9*> m_textures;
    std::map<DWORD, D3DMATRIX> m_transforms;
    // The lights by index: a table for the indices a renderer hands out (from
    // 0 up), so that a call costs the same whichever slot it names; a map for
    // any beyond.
    static constexpr DWORD kLightTableSize = 1u << 16;
    std::vector<D3DLIGHT9> m_lightTable;
    std::vector<uint8_t> m_lightEnabledTable;
    std::map<DWORD, D3DLIGHT9> m_lights;
    std::map<DWORD, bool> m_lightsEnabled;
    D3DMATERIAL9 m_material{};
    IDirect3DVertexDeclaration9* m_declaration = nullptr;
    std::map<UINT, std::pair<IDirect3DVertexBuffer9*, UINT>> m_streams;
    IDirect3DIndexBuffer9* m_indices = nullptr;
    bool m_software = false;
    std::map<UINT, ConstantRegister> m_vertexConstants;
    std::map<UINT, ConstantRegister> m_pixelConstants;
    D3DVIEWPORT9 m_viewport{};
    RECT m_scissor{};
    D3DGAMMARAMP m_gammaRamp{};
    std::vector<StandInDeviceChild*> m_children;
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
    HRESULT CheckDepthStencilMatch(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat,
                                   D3DFORMAT renderTargetFormat, D3DFORMAT depthStencilFormat);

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

// D3DX's matrix helpers, in its row-vector convention.
D3DMATRIX* D3DXMatrixMultiply(D3DMATRIX* out, const D3DMATRIX* a, const D3DMATRIX* b);
// Null for a singular matrix.
D3DMATRIX* D3DXMatrixInverse(D3DMATRIX* out, float* determinant, const D3DMATRIX* matrix);
D3DMATRIX* D3DXMatrixTranspose(D3DMATRIX* out, const D3DMATRIX* matrix);
// (x, y, z, 1) times the matrix.
D3DXVECTOR4* D3DXVec3Transform(D3DXVECTOR4* out, const D3DXVECTOR3* vector, const D3DMATRIX* matrix);

// Makes the levels below `sourceLevel` from it, by the nearest texel.
HRESULT D3DXFilterTexture(IDirect3DBaseTexture9* texture, const void* palette, UINT sourceLevel, DWORD filter);

// Waits; the stand-in only records the wait.
void Sleep(DWORD milliseconds);
