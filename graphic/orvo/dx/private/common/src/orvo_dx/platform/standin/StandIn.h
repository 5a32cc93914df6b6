#pragma once

// What a test scripts of the stand-in platform and what it reads back.

#include "D3D9Types.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class IDirect3DDevice9;

namespace orvo_dx::standin {

// One CreateDevice call as the stand-in saw it.
struct CreateDeviceCall {
    UINT adapter;
    D3DDEVTYPE type;
    HWND focus;
    DWORD flags;
    D3DPRESENT_PARAMETERS parameters;
};

// A constant the scripted compiler places.
struct CompiledConstant {
    std::string name;
    D3DXREGISTER_SET registerSet;
    D3DXPARAMETER_TYPE type;
};

// The D3DXCompileShader call as the stand-in saw it last.
struct CompileCall {
    std::string source;
    UINT length = 0;
    std::string entry;
    std::string profile;
    DWORD flags = 0;
    bool askedForConstants = false;
};

// Results taken in call order; past the end of the list a call succeeds.
struct ScriptedResults {
    std::vector<HRESULT> results;
    size_t taken = 0;

    HRESULT Next()
    {
        const size_t index = taken++;
        return index < results.size() ? results[index] : D3D_OK;
    }
};

// Results are taken in call order; past the end of a list a call succeeds.
struct Script {
    // Off, the device keeps its state tables but logs no call (benchmarks).
    bool logCalls = true;
    HRESULT getDeviceCaps = D3D_OK;
    D3DCAPS9 caps{};
    HRESULT getAdapterIdentifier = D3D_OK;
    D3DADAPTER_IDENTIFIER9 identifier{};
    // The formats CheckDeviceFormat accepts, by what they are checked for.
    std::vector<D3DFORMAT> textureFormats;
    std::vector<D3DFORMAT> renderTargetFormats;
    std::vector<D3DFORMAT> depthStencilFormats;
    // What GetAvailableTextureMem reports.
    UINT availableTextureMemory = 64u << 20;
    HRESULT compileShader = D3D_OK;
    std::vector<CompiledConstant> compiledConstants;
    // The result of Direct3DCreate9: false makes it return null.
    bool createDirect3D = true;
    std::vector<HRESULT> createDevice;
    std::vector<HRESULT> present;
    std::vector<HRESULT> testCooperativeLevel;
    std::vector<HRESULT> reset;
    ScriptedResults createTexture;       // 2D and cube textures
    ScriptedResults createVolumeTexture;
    ScriptedResults lock;                // every LockRect and LockBox
    // The pairs CheckDepthStencilMatch accepts: colour format, depth format.
    std::vector<std::pair<D3DFORMAT, D3DFORMAT>> depthStencilMatches;
};

// Bits per pixel of a format as the stand-in stores it: 4 or 8 for the
// block-compressed ones, whose rows are rows of 4 x 4 blocks.
UINT BitsPerPixel(D3DFORMAT format);
bool IsBlockCompressed(D3DFORMAT format);
// D3DXFilterTexture calls: the source level of each, in call order.
const std::vector<UINT>& GetFilterCalls();
// Kept by the stand-in's D3DXFilterTexture.
void RecordFilterCall(UINT sourceLevel);

// The script in force; Reset puts back the defaults.
Script& GetScript();
// The SDK version the last Direct3DCreate9 was asked for.
uint32_t GetRequestedSdkVersion();
// Stand-in objects alive now.
uint32_t GetLiveObjectCount();
const std::vector<CreateDeviceCall>& GetCreateDeviceCalls();
// The adapter format CheckDeviceFormat was last asked about.
D3DFORMAT GetCheckedAdapterFormat();
const CompileCall& GetLastCompile();
// The device created last, null before.
IDirect3DDevice9* GetLastDevice();
// Every Sleep in milliseconds, in call order.
const std::vector<DWORD>& GetSleeps();

// The defaults again, for a test that starts with no object alive.
void Reset();

} // namespace orvo_dx::standin
