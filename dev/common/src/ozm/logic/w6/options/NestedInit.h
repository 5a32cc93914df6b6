#pragma once

#include <ozm_ai_worldkit/InitArrays.h>

#include <ozm_aisdk/InitStruct.h>

#include <cstddef>

namespace ai::options {

// A member handler (slider, checkbox, zone, fade) reads its keys in the
// scope of the page's member name.
template <class Handler>
void ReadNested(InitStruct& init, const char* scope, Handler& handler)
{
    InitScope pushed(init, scope);
    handler.Serialize(init);
}

// An array of them, each in the scope "<name>[<index>]".
template <class Handler, std::size_t N>
void ReadNested(InitStruct& init, const char* name, Handler (&handlers)[N])
{
    for (std::size_t i = 0; i < N; ++i)
        ReadNested(init, detail::IndexedKey(name, i).c_str(), handlers[i]);
}

} // namespace ai::options
