/*
 * Plays the part of Direct3D 9, a few D3DX helpers and Sleep without any graphics hardware, so
 * that a test can decide what calls return and read back what was asked. The test fills the Script
 * from GetScript; factory, device and compiler calls read it at the moment they run and record
 * their arguments in file-level globals or in the device's own tables and log. Objects count their
 * references as COM objects do, and a global tally of living ones shows what has not been
 * released. The globals outlast a single test, so Reset has to run between tests, and nothing here
 * takes a lock, so the calls must not overlap across threads.
 */
#include "StandIn.h"

#include <cmath>

#include "Direct3D9.h"

#include <string>

namespace orvo_dx::standin {

namespace {

Script g_script;
uint32_t g_requestedSdkVersion = 0;
// Changed only by the StandInObject constructor and destructor. Reset leaves it alone because it
// describes objects that still exist; zeroed while one is alive, it would wrap below zero at that
// object's destruction.
uint32_t g_liveObjects = 0;
std::vector<CreateDeviceCall> g_createDeviceCalls;
std::vector<DWORD> g_sleeps;
// Holds no reference. The device's destructor clears it if it still names that device, so it does
// not dangle after the last Release.
IDirect3DDevice9* g_lastDevice = nullptr;
// This counter and the three after it are read positions in the script's plain result lists. They
// live outside Script, so assigning a fresh Script does not rewind them; Reset does both.
size_t g_createDeviceResults = 0;
size_t g_presentResults = 0;
size_t g_cooperativeResults = 0;
size_t g_resetResults = 0;
D3DFORMAT g_checkedAdapterFormat = D3DFMT_UNKNOWN;
CompileCall g_lastCompile;
std::vector<UINT> g_filterCalls;

} // namespace

// The reference is to the live script: a change made through it applies from the next call that
// reads the changed field, even for devices that already exist.
Script& GetScript()
{
    return g_script;
}

uint32_t GetRequestedSdkVersion()
{
    return g_requestedSdkVersion;
}

uint32_t GetLiveObjectCount()
{
    return g_liveObjects;
}

// Refers to the live list, which grows with later CreateDevice calls and is emptied by Reset; copy
// it to compare before and after.
const std::vector<CreateDeviceCall>& GetCreateDeviceCalls()
{
    return g_createDeviceCalls;
}

D3DFORMAT GetCheckedAdapterFormat()
{
    return g_checkedAdapterFormat;
}

const CompileCall& GetLastCompile()
{
    return g_lastCompile;
}

IDirect3DDevice9* GetLastDevice()
{
    return g_lastDevice;
}

const std::vector<DWORD>& GetSleeps()
{
    return g_sleeps;
}

const std::vector<UINT>& GetFilterCalls()
{
    return g_filterCalls;
}

void RecordFilterCall(UINT sourceLevel)
{
    g_filterCalls.push_back(sourceLevel);
}

// Destroys no objects and does not touch the live count. A device that is still alive keeps its
// own tables and log but is no longer reported by GetLastDevice.
void Reset()
{
    g_script = Script{};
    g_requestedSdkVersion = 0;
    g_createDeviceCalls.clear();
    g_sleeps.clear();
    g_lastDevice = nullptr;
    g_checkedAdapterFormat = D3DFMT_UNKNOWN;
    g_lastCompile = CompileCall{};
    g_filterCalls.clear();
    // The positions go back to zero together with the lists they index; otherwise the next test's
    // first results would be skipped.
    g_createDeviceResults = g_presentResults = g_cooperativeResults = g_resetResults = 0;
}

namespace {

// The position advances even past the end of the list. With one scripted failure, the first call
// fails and the second returns D3D_OK; after three calls the position is 3, so a result appended
// then at index 1 is not reached.
HRESULT Next(const std::vector<HRESULT>& results, size_t& taken)
{
    const size_t index = taken++;
    return index < results.size() ? results[index] : D3D_OK;
}

// Writes eight digits whatever the value, so log entries can be compared as text: 0xFF becomes
// "0x000000FF".
std::string Hex(DWORD value)
{
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text = "0x";
    // Goes from the highest four bits, at shift 28, down to the lowest, at shift 0, giving the
    // digits in reading order.
    for (int shift = 28; shift >= 0; shift -= 4)
        text += kDigits[(value >> shift) & 0xF];
    return text;
}

} // namespace

} // namespace orvo_dx::standin

using orvo_dx::standin::Hex;
using orvo_dx::standin::Next;

StandInObject::StandInObject()
{
    ++orvo_dx::standin::g_liveObjects;
}

StandInObject::~StandInObject()
{
    --orvo_dx::standin::g_liveObjects;
}

ULONG StandInObject::Release()
{
    // The count is copied to a local because the object, and m_references with it, is gone after
    // the delete.
    const ULONG left = --m_references;
    if (left == 0)
        delete this;
    return left;
}

IDirect3DDevice9::IDirect3DDevice9(const D3DPRESENT_PARAMETERS& parameters) : m_parameters(parameters)
{
    // The back buffer is the device's own: it does not hold up a Reset.
    m_backBuffer = new IDirect3DSurface9(nullptr, D3DSURFACE_DESC{parameters.BackBufferFormat, D3DUSAGE_RENDERTARGET,
                                                                  D3DPOOL_DEFAULT, parameters.BackBufferWidth,
                                                                  parameters.BackBufferHeight},
                                         false);
    m_renderTarget = m_backBuffer;
    // The render target slot takes a reference of its own although it names the back buffer. Bind
    // can then release the slot when another target is set, and the destructor can release both
    // pointers separately.
    m_renderTarget->AddRef();
}

IDirect3DDevice9::~IDirect3DDevice9()
{
    // A stage set to null keeps its entry in the map, hence the null check.
    for (auto& [stage, texture] : m_textures)
        if (texture != nullptr)
            texture->Release();
    if (m_depthStencil != nullptr)
        m_depthStencil->Release();
    m_renderTarget->Release();
    m_backBuffer->Release();
    // Children that others still hold outlive the device, so their back pointer is cleared here
    // instead of being left pointing at freed memory.
    for (StandInDeviceChild* child : m_children)
        child->m_owner = nullptr;
    if (orvo_dx::standin::g_lastDevice == this)
        orvo_dx::standin::g_lastDevice = nullptr;
}

// Drops the entry when logging is off. Callers that format numbers also test logCalls first, which
// spares them building a string that would be thrown away.
void IDirect3DDevice9::Log(std::string entry)
{
    if (orvo_dx::standin::g_script.logCalls)
        m_log.push_back(std::move(entry));
}

// Each call uses up one scripted result, so a list such as lost, lost, not reset plays a device
// recovery step by step over three polls.
HRESULT IDirect3DDevice9::TestCooperativeLevel()
{
    const HRESULT result = Next(orvo_dx::standin::g_script.testCooperativeLevel, orvo_dx::standin::g_cooperativeResults);
    Log("TestCooperativeLevel");
    return result;
}

HRESULT IDirect3DDevice9::Reset(D3DPRESENT_PARAMETERS* parameters)
{
    // Logged before the checks, so a refused Reset appears in the log too.
    if (orvo_dx::standin::g_script.logCalls)
        Log("Reset(" + std::to_string(parameters->BackBufferWidth) + ", " + std::to_string(parameters->BackBufferHeight) +
            ")");
    // As on the platform: a live default-pool resource makes the reset fail.
    if (GetDefaultPoolResourceCount() != 0)
        return D3DERR_INVALIDCALL;
    // Reached only when no default-pool resource is alive: a call refused above uses up no
    // scripted result, which is still there for the next attempt.
    const HRESULT result = Next(orvo_dx::standin::g_script.reset, orvo_dx::standin::g_resetResults);
    if (SUCCEEDED(result)) {
        // The parameters and the three state tables change only on success. Afterwards the state
        // getters report 0 until a state is set again, which shows whether the caller restored its
        // states.
        m_parameters = *parameters;
        m_renderStates.clear();
        m_stageStates.clear();
        m_samplerStates.clear();
    }
    return result;
}

// The log entry is written whatever the scripted result, so the log counts attempts and not
// successful presents.
HRESULT IDirect3DDevice9::Present(const RECT*, const RECT*, HWND, const void*)
{
    Log("Present");
    return Next(orvo_dx::standin::g_script.present, orvo_dx::standin::g_presentResults);
}

HRESULT IDirect3DDevice9::BeginScene()
{
    Log("BeginScene");
    return D3D_OK;
}

HRESULT IDirect3DDevice9::EndScene()
{
    Log("EndScene");
    return D3D_OK;
}

// The rectangles are ignored. Flags 3, colour 0xFF000000, depth 1 and stencil 0 are logged as
// "Clear(0x00000003, 0xFF000000, 1.000000, 0)"; the six decimals come from std::to_string.
HRESULT IDirect3DDevice9::Clear(DWORD, const void*, DWORD flags, D3DCOLOR color, float z, DWORD stencil)
{
    if (orvo_dx::standin::g_script.logCalls)
        Log("Clear(" + Hex(flags) + ", " + Hex(color) + ", " + std::to_string(z) + ", " + std::to_string(stencil) + ")");
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetViewport(const D3DVIEWPORT9* viewport)
{
    m_viewport = *viewport;
    Log("SetViewport");
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetScissorRect(const RECT* rect)
{
    m_scissor = *rect;
    Log("SetScissorRect");
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetRenderState(D3DRENDERSTATETYPE state, DWORD value)
{
    m_renderStates[state] = value;
    if (orvo_dx::standin::g_script.logCalls)
            Log("SetRenderState(" + std::to_string(state) + ", " + Hex(value) + ")");
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value)
{
    // Stage and type together form the key, so the same state type on two stages is kept apart;
    // GetStageState looks it up with the same pair.
    m_stageStates[{stage, type}] = value;
    if (orvo_dx::standin::g_script.logCalls)
        Log("SetTextureStageState(" + std::to_string(stage) + ", " + std::to_string(type) + ", " + Hex(value) + ")");
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value)
{
    m_samplerStates[{sampler, type}] = value;
    if (orvo_dx::standin::g_script.logCalls)
        Log("SetSamplerState(" + std::to_string(sampler) + ", " + std::to_string(type) + ", " + Hex(value) + ")");
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetTexture(DWORD stage, IDirect3DBaseTexture9* texture)
{
    // A reference into the map, so the assignment below updates the entry itself; operator[] adds
    // a null entry for a stage not used before.
    IDirect3DBaseTexture9*& slot = m_textures[stage];
    // The new texture gains its reference before the old one loses its own. If both are the same
    // texture and the slot holds the last reference, the opposite order would destroy it before it
    // is stored again.
    if (texture != nullptr)
        texture->AddRef();
    if (slot != nullptr)
        slot->Release();
    slot = texture;
    if (orvo_dx::standin::g_script.logCalls)
        Log("SetTexture(" + std::to_string(stage) + (texture != nullptr ? ", texture)" : ", null)"));
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetTexture(DWORD stage, IDirect3DBaseTexture9** texture)
{
    const auto found = m_textures.find(stage);
    *texture = found != m_textures.end() ? found->second : nullptr;
    // The caller receives a reference of its own and has to release it. A stage that was never set
    // and one set to null both give null with D3D_OK.
    if (*texture != nullptr)
        (*texture)->AddRef();
    return D3D_OK;
}

// The shader is not kept; the log tells only whether one was given or null.
HRESULT IDirect3DDevice9::SetPixelShader(IDirect3DPixelShader9* shader)
{
    Log(shader != nullptr ? "SetPixelShader(shader)" : "SetPixelShader(null)");
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetVertexShader(IDirect3DVertexShader9* shader)
{
    Log(shader != nullptr ? "SetVertexShader(shader)" : "SetVertexShader(null)");
    return D3D_OK;
}

// The surface belongs to this device and lies in the default pool, so unlike the back buffer it
// holds up a Reset while alive. If it is bound, the depth-stencil slot has a reference too, and
// both must be given up first.
HRESULT IDirect3DDevice9::CreateDepthStencilSurface(UINT width, UINT height, D3DFORMAT format, D3DMULTISAMPLE_TYPE,
                                                    DWORD, BOOL, IDirect3DSurface9** surface, void*)
{
    *surface = new IDirect3DSurface9(this, D3DSURFACE_DESC{format, D3DUSAGE_DEPTHSTENCIL, D3DPOOL_DEFAULT, width, height});
    if (orvo_dx::standin::g_script.logCalls)
        Log("CreateDepthStencilSurface(" + std::to_string(width) + ", " + std::to_string(height) + ", " +
            std::to_string(format) + ")");
    return D3D_OK;
}

// Shared by the depth-stencil and render target setters. The slot comes by reference so that the
// member itself is replaced, and a null surface just empties it.
void IDirect3DDevice9::Bind(IDirect3DSurface9*& slot, IDirect3DSurface9* surface)
{
    // AddRef comes before Release for the same reason as in SetTexture: binding the surface that
    // is already bound must not destroy it.
    if (surface != nullptr)
        surface->AddRef();
    if (slot != nullptr)
        slot->Release();
    slot = surface;
}

HRESULT IDirect3DDevice9::SetDepthStencilSurface(IDirect3DSurface9* surface)
{
    Bind(m_depthStencil, surface);
    Log(surface != nullptr ? "SetDepthStencilSurface(surface)" : "SetDepthStencilSurface(null)");
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetDepthStencilSurface(IDirect3DSurface9** surface)
{
    *surface = m_depthStencil;
    // With nothing bound the caller gets null and an error, and no reference is taken.
    if (m_depthStencil == nullptr)
        return D3DERR_NOTAVAILABLE;
    m_depthStencil->AddRef();
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetRenderTarget(DWORD index, IDirect3DSurface9* surface)
{
    // Only target 0 exists and it cannot be unbound, so m_renderTarget is never null and
    // GetRenderTarget and the destructor use it unchecked. A refused call is not logged.
    if (index != 0 || surface == nullptr)
        return D3DERR_INVALIDCALL;
    Bind(m_renderTarget, surface);
    // The back buffer is named in the log, so a test can tell a return to it from a switch to
    // another surface.
    Log(surface == m_backBuffer ? "SetRenderTarget(0, back buffer)" : "SetRenderTarget(0, surface)");
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetRenderTarget(DWORD index, IDirect3DSurface9** surface)
{
    if (index != 0)
        return D3DERR_INVALIDCALL;
    *surface = m_renderTarget;
    m_renderTarget->AddRef();
    return D3D_OK;
}

void IDirect3DDevice9::SetGammaRamp(UINT, DWORD flags, const D3DGAMMARAMP* ramp)
{
    m_gammaRamp = *ramp;
    if (orvo_dx::standin::g_script.logCalls)
        Log("SetGammaRamp(" + std::to_string(flags) + ")");
}

UINT IDirect3DDevice9::GetAvailableTextureMem() const
{
    return orvo_dx::standin::g_script.availableTextureMemory;
}

HRESULT IDirect3DDevice9::SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix)
{
    m_transforms[state] = *matrix;
    if (orvo_dx::standin::g_script.logCalls)
        Log("SetTransform(" + std::to_string(state) + ")");
    return D3D_OK;
}

// A transform that was never set reads as the identity matrix. The overload that returns a matrix
// by value gives all zeros in that case, which lets a test see that nothing was set.
HRESULT IDirect3DDevice9::GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) const
{
    const auto found = m_transforms.find(state);
    if (found != m_transforms.end()) {
        *matrix = found->second;
    } else {
        *matrix = D3DMATRIX{};
        for (int i = 0; i < 4; ++i)
            matrix->m[i][i] = 1.0f;
    }
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetViewport(D3DVIEWPORT9* viewport) const
{
    *viewport = m_viewport;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetLight(DWORD index, const D3DLIGHT9* light)
{
    // Low indices use a vector, the rest a map, so one very large index does not allocate
    // everything below it. GetLight must split at the same bound, or it would look in the wrong
    // container.
    if (index < kLightTableSize) {
        // Grows just far enough: index 3 on an empty table makes four entries, with 0 to 2 zeroed.
        if (index >= m_lightTable.size())
            m_lightTable.resize(std::size_t{index} + 1, D3DLIGHT9{});
        m_lightTable[index] = *light;
    } else {
        m_lights[index] = *light;
    }
    if (orvo_dx::standin::g_script.logCalls)
        Log("SetLight(" + std::to_string(index) + ")");
    return D3D_OK;
}

// Enabled flags are kept apart from the light data, so enabling a light that was never set works
// and leaves GetLight returning zeros for it.
HRESULT IDirect3DDevice9::LightEnable(DWORD index, BOOL enable)
{
    if (index < kLightTableSize) {
        if (index >= m_lightEnabledTable.size())
            m_lightEnabledTable.resize(std::size_t{index} + 1, uint8_t{0});
        m_lightEnabledTable[index] = enable != FALSE ? 1 : 0;
    } else {
        m_lightsEnabled[index] = enable != FALSE;
    }
    if (orvo_dx::standin::g_script.logCalls)
        Log("LightEnable(" + std::to_string(index) + (enable != FALSE ? ", TRUE)" : ", FALSE)"));
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetMaterial(const D3DMATERIAL9* material)
{
    m_material = *material;
    Log("SetMaterial");
    return D3D_OK;
}

namespace {

using ConstantRegister = IDirect3DDevice9::ConstantRegister;

// Float and integer registers take four values each, boolean ones one.
template <class T>
void Upload(std::map<UINT, ConstantRegister>& table, T (ConstantRegister::*field)[4], UINT start, const T* values,
            UINT count)
{
    for (UINT r = 0; r < count; ++r) {
        // One table serves all kinds of constant, and the member pointer picks the array to write.
        // With start 5 and count 2, values 0 to 3 go to register 5 and values 4 to 7 to register
        // 6.
        T* components = table[start + r].*field;
        for (int c = 0; c < 4; ++c)
            components[c] = values[4 * r + c];
    }
}

// Chosen by the type of the member, a single BOOL instead of an array of four, so count is also
// the number of values read.
void Upload(std::map<UINT, ConstantRegister>& table, BOOL ConstantRegister::*field, UINT start, const BOOL* values,
            UINT count)
{
    for (UINT r = 0; r < count; ++r)
        table[start + r].*field = values[r];
}

// Uses find rather than operator[], so reading a register that was never uploaded adds no entry
// and yields a default one.
ConstantRegister Find(const std::map<UINT, ConstantRegister>& table, UINT index)
{
    const auto found = table.find(index);
    return found != table.end() ? found->second : ConstantRegister{};
}

} // namespace

// The six public constant setters end here; the member pointer they pass selects the Upload
// overload, and the call name goes into the log. A count of 0 stores nothing but is still logged.
template <class Field, class T>
HRESULT IDirect3DDevice9::SetConstants(const char* call, std::map<UINT, ConstantRegister>& table, Field field, UINT start,
                                       const T* values, UINT count)
{
    Upload(table, field, start, values, count);
    if (orvo_dx::standin::g_script.logCalls)
        Log(std::string(call) + "(" + std::to_string(start) + ", " + std::to_string(count) + ")");
    return D3D_OK;
}

// The storage starts zeroed. Only a default-pool buffer is passed to the base class as one that
// holds up a device Reset.
StandInBuffer::StandInBuffer(IDirect3DDevice9* owner, UINT length, DWORD usage, D3DPOOL pool)
    : StandInDeviceChild(owner, pool == D3DPOOL_DEFAULT), m_bytes(length, 0), m_usage(usage), m_pool(pool)
{
}

HRESULT StandInBuffer::Lock(UINT offset, UINT size, void** data, DWORD)
{
    const UINT length = static_cast<UINT>(m_bytes.size());
    // Compares size with the room left instead of adding it to offset, because the sum could wrap:
    // with length 16, offset 8 and size 0xFFFFFFFC it would be 4 and pass. Size 0 is accepted at
    // any offset up to and including the length. A second Lock before Unlock fails.
    if (m_locked || offset > length || (size != 0 && size > length - offset))
        return D3DERR_INVALIDCALL;
    m_locked = true;
    *data = m_bytes.data() + offset;
    return D3D_OK;
}

HRESULT StandInBuffer::Unlock()
{
    if (!m_locked)
        return D3DERR_INVALIDCALL;
    m_locked = false;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::CreateVertexBuffer(UINT length, DWORD usage, DWORD, D3DPOOL pool,
                                             IDirect3DVertexBuffer9** buffer, void*)
{
    *buffer = new IDirect3DVertexBuffer9(this, length, usage, pool);
    if (orvo_dx::standin::g_script.logCalls)
        Log("CreateVertexBuffer(" + std::to_string(length) + ")");
    return D3D_OK;
}

HRESULT IDirect3DDevice9::CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                            IDirect3DIndexBuffer9** buffer, void*)
{
    *buffer = new IDirect3DIndexBuffer9(this, length, usage, format, pool);
    if (orvo_dx::standin::g_script.logCalls)
        Log("CreateIndexBuffer(" + std::to_string(length) + ")");
    return D3D_OK;
}

IDirect3DVertexDeclaration9::IDirect3DVertexDeclaration9(const D3DVERTEXELEMENT9* elements)
{
    // Stream 0xFF marks the end of the array and is not stored, so the logged element count leaves
    // it out. An array without that end marker would be read past its end.
    for (; elements->Stream != 0xFF; ++elements)
        m_elements.push_back(*elements);
}

HRESULT IDirect3DDevice9::CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements,
                                                  IDirect3DVertexDeclaration9** declaration)
{
    *declaration = new IDirect3DVertexDeclaration9(elements);
    if (orvo_dx::standin::g_script.logCalls)
        Log("CreateVertexDeclaration(" + std::to_string((*declaration)->GetElements().size()) + ")");
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetVertexDeclaration(IDirect3DVertexDeclaration9* declaration)
{
    m_declaration = declaration;
    Log("SetVertexDeclaration");
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetStreamSource(UINT stream, IDirect3DVertexBuffer9* buffer, UINT offset, UINT stride)
{
    // Buffer and stride are kept for GetStreamSource and GetStreamStride; the offset appears only
    // in the log.
    m_streams[stream] = {buffer, stride};
    if (orvo_dx::standin::g_script.logCalls)
        Log("SetStreamSource(" + std::to_string(stream) + ", " + std::to_string(offset) + ", " + std::to_string(stride) +
            ")");
    return D3D_OK;
}

IDirect3DVertexBuffer9* IDirect3DDevice9::GetStreamSource(UINT stream) const
{
    const auto found = m_streams.find(stream);
    return found != m_streams.end() ? found->second.first : nullptr;
}

UINT IDirect3DDevice9::GetStreamStride(UINT stream) const
{
    const auto found = m_streams.find(stream);
    return found != m_streams.end() ? found->second.second : 0;
}

HRESULT IDirect3DDevice9::SetIndices(IDirect3DIndexBuffer9* buffer)
{
    m_indices = buffer;
    Log("SetIndices");
    return D3D_OK;
}

// Nothing is drawn: the log entry is the only trace of the call, so draws cannot be observed with
// logCalls off.
HRESULT IDirect3DDevice9::DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT count)
{
    if (orvo_dx::standin::g_script.logCalls)
        Log("DrawPrimitive(" + std::to_string(type) + ", " + std::to_string(startVertex) + ", " + std::to_string(count) +
            ")");
    return D3D_OK;
}

HRESULT IDirect3DDevice9::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, int baseVertex, UINT minIndex,
                                               UINT vertexCount, UINT startIndex, UINT count)
{
    if (orvo_dx::standin::g_script.logCalls)
        Log("DrawIndexedPrimitive(" + std::to_string(type) + ", " + std::to_string(baseVertex) + ", " +
            std::to_string(minIndex) + ", " + std::to_string(vertexCount) + ", " + std::to_string(startIndex) + ", " +
            std::to_string(count) + ")");
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetSoftwareVertexProcessing(BOOL software)
{
    m_software = software != FALSE;
    Log(software != FALSE ? "SetSoftwareVertexProcessing(TRUE)" : "SetSoftwareVertexProcessing(FALSE)");
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetVertexShaderConstantF(UINT start, const float* values, UINT count)
{
    return SetConstants("SetVertexShaderConstantF", m_vertexConstants, &ConstantRegister::f, start, values, count);
}

HRESULT IDirect3DDevice9::SetVertexShaderConstantI(UINT start, const int* values, UINT count)
{
    return SetConstants("SetVertexShaderConstantI", m_vertexConstants, &ConstantRegister::i, start, values, count);
}

HRESULT IDirect3DDevice9::SetVertexShaderConstantB(UINT start, const BOOL* values, UINT count)
{
    return SetConstants("SetVertexShaderConstantB", m_vertexConstants, &ConstantRegister::b, start, values, count);
}

HRESULT IDirect3DDevice9::SetPixelShaderConstantF(UINT start, const float* values, UINT count)
{
    return SetConstants("SetPixelShaderConstantF", m_pixelConstants, &ConstantRegister::f, start, values, count);
}

HRESULT IDirect3DDevice9::SetPixelShaderConstantI(UINT start, const int* values, UINT count)
{
    return SetConstants("SetPixelShaderConstantI", m_pixelConstants, &ConstantRegister::i, start, values, count);
}

HRESULT IDirect3DDevice9::SetPixelShaderConstantB(UINT start, const BOOL* values, UINT count)
{
    return SetConstants("SetPixelShaderConstantB", m_pixelConstants, &ConstantRegister::b, start, values, count);
}

IDirect3DDevice9::ConstantRegister IDirect3DDevice9::GetVertexConstant(UINT index) const
{
    return Find(m_vertexConstants, index);
}

IDirect3DDevice9::ConstantRegister IDirect3DDevice9::GetPixelConstant(UINT index) const
{
    return Find(m_pixelConstants, index);
}

D3DMATRIX* D3DXMatrixMultiply(D3DMATRIX* out, const D3DMATRIX* a, const D3DMATRIX* b)
{
    // The sum is built in a local, so out may be the same matrix as a or b. Vectors are rows here,
    // so the product applies a first and then b.
    D3DMATRIX product{};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            for (int k = 0; k < 4; ++k)
                product.m[r][c] += a->m[r][k] * b->m[k][c];
    *out = product;
    return out;
}

// Works on a copy in double precision, so out may be the input matrix. A singular matrix returns
// null and leaves both out and determinant untouched.
D3DMATRIX* D3DXMatrixInverse(D3DMATRIX* out, float* determinant, const D3DMATRIX* matrix)
{
    // Gauss-Jordan elimination with partial pivoting.
    double work[4][8];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 8; ++c)
            work[r][c] = c < 4 ? matrix->m[r][c] : (c - 4 == r ? 1.0 : 0.0);
    double det = 1.0;
    for (int column = 0; column < 4; ++column) {
        // Takes the row with the largest absolute value in this column, which avoids dividing by
        // zero or by a needlessly small number. Rows above are already finished and are not
        // considered.
        int pivot = column;
        for (int r = column + 1; r < 4; ++r)
            if (std::fabs(work[r][column]) > std::fabs(work[pivot][column]))
                pivot = r;
        // Even the largest candidate is zero, so no inverse exists. The test is exact: a nearly
        // singular matrix still goes through.
        if (work[pivot][column] == 0.0)
            return nullptr;
        if (pivot != column) {
            std::swap(work[pivot], work[column]);
            // Swapping two rows flips the sign of the determinant. Its size is the product of the
            // pivots: a diagonal of 2, 4, 1, 1 gives 8, and the inverse has 0.5, 0.25, 1, 1.
            det = -det;
        }
        // Copied first, since the loop below also divides the pivot itself; read from the array,
        // the divisor would become 1 partway through the row.
        const double p = work[column][column];
        det *= p;
        for (double& value : work[column])
            value /= p;
        for (int r = 0; r < 4; ++r) {
            if (r == column)
                continue;
            // Copied for the same reason: the subtraction sets this very element to zero while the
            // rest of the row still needs the old value.
            const double factor = work[r][column];
            for (int c = 0; c < 8; ++c)
                work[r][c] -= factor * work[column][c];
        }
    }
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out->m[r][c] = static_cast<float>(work[r][c + 4]);
    if (determinant != nullptr)
        *determinant = static_cast<float>(det);
    return out;
}

D3DMATRIX* D3DXMatrixTranspose(D3DMATRIX* out, const D3DMATRIX* matrix)
{
    // Uses a local so that a matrix can be transposed in place.
    D3DMATRIX transposed{};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            transposed.m[r][c] = matrix->m[c][r];
    *out = transposed;
    return out;
}

D3DXVECTOR4* D3DXVec3Transform(D3DXVECTOR4* out, const D3DXVECTOR3* vector, const D3DMATRIX* matrix)
{
    // The vector is a row with w = 1, so row 3 of the matrix acts as a translation: (1, 2, 3) with
    // an identity matrix whose row 3 is (10, 0, 0, 1) gives (11, 2, 3, 1). There is no division by
    // w.
    const float in[4] = {vector->x, vector->y, vector->z, 1.0f};
    float result[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    for (int c = 0; c < 4; ++c)
        for (int k = 0; k < 4; ++k)
            result[c] += in[k] * matrix->m[k][c];
    *out = D3DXVECTOR4{result[0], result[1], result[2], result[3]};
    return out;
}

D3DLIGHT9 IDirect3DDevice9::GetLight(DWORD index) const
{
    if (index < kLightTableSize)
        return index < m_lightTable.size() ? m_lightTable[index] : D3DLIGHT9{};
    const auto found = m_lights.find(index);
    return found != m_lights.end() ? found->second : D3DLIGHT9{};
}

bool IDirect3DDevice9::IsLightEnabled(DWORD index) const
{
    // Has to split at the same bound as LightEnable. An index beyond the end of the vector was
    // never enabled and reads as false.
    if (index < kLightTableSize)
        return index < m_lightEnabledTable.size() && m_lightEnabledTable[index] != 0;
    const auto found = m_lightsEnabled.find(index);
    return found != m_lightsEnabled.end() && found->second;
}

D3DMATRIX IDirect3DDevice9::GetTransform(D3DTRANSFORMSTATETYPE state) const
{
    const auto found = m_transforms.find(state);
    return found != m_transforms.end() ? found->second : D3DMATRIX{};
}

// Gives 0 for a state that was never set, not the platform's default, so a stored 0 and a missing
// state look alike. The stage and sampler getters do the same.
DWORD IDirect3DDevice9::GetRenderState(D3DRENDERSTATETYPE state) const
{
    const auto found = m_renderStates.find(state);
    return found != m_renderStates.end() ? found->second : 0;
}

DWORD IDirect3DDevice9::GetStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type) const
{
    const auto found = m_stageStates.find({stage, type});
    return found != m_stageStates.end() ? found->second : 0;
}

DWORD IDirect3DDevice9::GetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type) const
{
    const auto found = m_samplerStates.find({sampler, type});
    return found != m_samplerStates.end() ? found->second : 0;
}

HRESULT IDirect3D9::CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focus, DWORD flags,
                                 D3DPRESENT_PARAMETERS* parameters, IDirect3DDevice9** device)
{
    using namespace orvo_dx::standin;
    // Recorded before the result is known, with a copy of the parameters, so failed attempts stay
    // in the list and a fallback from one set of flags to another can be followed.
    g_createDeviceCalls.push_back(CreateDeviceCall{adapter, type, focus, flags, *parameters});
    const HRESULT result = Next(g_script.createDevice, g_createDeviceResults);
    *device = SUCCEEDED(result) ? new IDirect3DDevice9(*parameters) : nullptr;
    // After a failure the caller gets null, while GetLastDevice goes on naming the device created
    // before, if that one is still alive.
    if (*device != nullptr)
        g_lastDevice = *device;
    return result;
}

HRESULT IDirect3D9::GetDeviceCaps(UINT, D3DDEVTYPE, D3DCAPS9* caps)
{
    const auto& script = orvo_dx::standin::g_script;
    // On a scripted failure the caller's structure is left as it was. This result is a single
    // value and not a list, so it holds for each call until the script changes.
    if (SUCCEEDED(script.getDeviceCaps))
        *caps = script.caps;
    return script.getDeviceCaps;
}

HRESULT IDirect3D9::GetAdapterIdentifier(UINT, DWORD, D3DADAPTER_IDENTIFIER9* identifier)
{
    const auto& script = orvo_dx::standin::g_script;
    if (SUCCEEDED(script.getAdapterIdentifier))
        *identifier = script.identifier;
    return script.getAdapterIdentifier;
}

HRESULT IDirect3D9::CheckDeviceFormat(UINT, D3DDEVTYPE, D3DFORMAT adapterFormat, DWORD usage,
                                      D3DRESOURCETYPE resourceType, D3DFORMAT format)
{
    const auto& script = orvo_dx::standin::g_script;
    orvo_dx::standin::g_checkedAdapterFormat = adapterFormat;
    // The resource type is tested before the usage, so a texture with depth-stencil usage is
    // looked up among the texture formats. The lists start empty: a format is refused until the
    // script names it.
    const std::vector<D3DFORMAT>& supported = resourceType == D3DRTYPE_TEXTURE ? script.textureFormats
                                              : (usage & D3DUSAGE_DEPTHSTENCIL) != 0 ? script.depthStencilFormats
                                                                                     : script.renderTargetFormats;
    for (const D3DFORMAT candidate : supported)
        if (candidate == format)
            return D3D_OK;
    return D3DERR_NOTAVAILABLE;
}

HRESULT IDirect3D9::CheckDepthStencilMatch(UINT, D3DDEVTYPE, D3DFORMAT, D3DFORMAT renderTargetFormat,
                                           D3DFORMAT depthStencilFormat)
{
    // Both formats of a pair must match; being accepted by CheckDeviceFormat plays no part.
    for (const auto& [color, depth] : orvo_dx::standin::g_script.depthStencilMatches)
        if (color == renderTargetFormat && depth == depthStencilFormat)
            return D3D_OK;
    return D3DERR_NOTAVAILABLE;
}

HRESULT ID3DXConstantTable::GetDesc(D3DXCONSTANTTABLE_DESC* description) const
{
    // Read from the script at call time, so a table that already exists follows later changes to
    // compiledConstants.
    description->Constants = static_cast<UINT>(orvo_dx::standin::g_script.compiledConstants.size());
    return D3D_OK;
}

// The handle is a pointer into the script's own string. It stays valid only while that list and
// its names are unchanged, so not across Reset.
D3DXHANDLE ID3DXConstantTable::GetConstantByName(D3DXHANDLE, const char* name) const
{
    for (const auto& constant : orvo_dx::standin::g_script.compiledConstants)
        if (constant.name == name)
            return constant.name.c_str();
    return nullptr;
}

HRESULT ID3DXConstantTable::GetConstantDesc(D3DXHANDLE handle, D3DXCONSTANT_DESC* description, UINT* count) const
{
    for (const auto& constant : orvo_dx::standin::g_script.compiledConstants)
        if (handle != nullptr && constant.name == handle) {
            *description = D3DXCONSTANT_DESC{constant.name.c_str(), constant.registerSet, constant.type};
            *count = 1;
            return D3D_OK;
        }
    *count = 0;
    return D3DERR_INVALIDCALL;
}

HRESULT D3DXCompileShader(const char* source, UINT length, const void*, void*, const char* entry, const char* profile,
                          DWORD flags, ID3DXBuffer** code, ID3DXBuffer** errors, ID3DXConstantTable** constants)
{
    using namespace orvo_dx::standin;
    // The source is copied up to its terminating zero, whatever length says; length is only
    // recorded, so a test can check the two against each other. Entry and profile must not be null
    // either.
    g_lastCompile = CompileCall{std::string(source), length, entry, profile, flags, constants != nullptr};
    // No message is ever produced, so callers find a null error buffer even after a scripted
    // failure.
    if (errors != nullptr)
        *errors = nullptr;
    // On failure the outputs are set to null, so the caller has nothing to release. The constant
    // table is optional in both outcomes.
    if (FAILED(g_script.compileShader)) {
        *code = nullptr;
        if (constants != nullptr)
            *constants = nullptr;
        return g_script.compileShader;
    }
    *code = new ID3DXBuffer();
    if (constants != nullptr)
        *constants = new ID3DXConstantTable();
    return D3D_OK;
}

IDirect3D9* Direct3DCreate9(UINT sdkVersion)
{
    // Stored before the scripted refusal, so the requested version can be checked even when null
    // is returned.
    orvo_dx::standin::g_requestedSdkVersion = sdkVersion;
    if (!orvo_dx::standin::g_script.createDirect3D)
        return nullptr;
    return new IDirect3D9();
}

// Returns at once and only notes the duration, so code that waits between retries can be tested
// without delay.
void Sleep(DWORD milliseconds)
{
    orvo_dx::standin::g_sleeps.push_back(milliseconds);
}
