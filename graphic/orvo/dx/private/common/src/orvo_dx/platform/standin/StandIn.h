#pragma once

// What a test scripts of the stand-in platform and what it reads back.

#include <cstdint>

namespace orvo_dx::standin {

struct Script {
    // The result of Direct3DCreate9: false makes it return null.
    bool createDirect3D = true;
};

// The script in force; Reset puts back the defaults.
Script& GetScript();
// The SDK version the last Direct3DCreate9 was asked for.
uint32_t GetRequestedSdkVersion();
// Stand-in objects alive now.
uint32_t GetLiveObjectCount();

// The defaults again, for a test that starts with no object alive.
void Reset();

} // namespace orvo_dx::standin
