#pragma once

// The rendering core and the scene graph started for an object's life: a
// benchmark's bed in static storage holds one as its first member, so that
// they stop after everything the bed made with them goes, and before the
// program's allocators do.

#include <nevra/Module.h>
#include <orvo/Module.h>

namespace tavik_bench {

struct RenderingCore {
    RenderingCore()
    {
        orvo::Init();
        nevra::Init();
    }
    ~RenderingCore()
    {
        nevra::Shutdown();
        orvo::Shutdown();
    }
    RenderingCore(const RenderingCore&) = delete;
    RenderingCore& operator=(const RenderingCore&) = delete;
};

} // namespace tavik_bench
