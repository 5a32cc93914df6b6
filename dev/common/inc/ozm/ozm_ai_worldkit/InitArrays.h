#pragma once

#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/ResPtr.h>

#include <base/String.h>

#include <cstddef>
#include <cstdio>
#include <type_traits>

namespace ai {

// Pushes a scope of the init reader for its own lifetime: the scope is
// popped on every way out of the reading code, a throw included.
class InitScope {
public:
    InitScope(InitStruct& init, const char* name) : m_Init(init) { m_Init.PushScope(name); }
    ~InitScope() { m_Init.PopScope(); }
    InitScope(const InitScope&) = delete;
    InitScope& operator=(const InitScope&) = delete;

private:
    InitStruct& m_Init;
};

namespace detail {

// "<name>[<index>]".
oxa::BasicString IndexedKey(const char* name, std::size_t index);

} // namespace detail

// Reads N values as the members "<name>[0]" to "<name>[N-1]", each with the
// one default. Handles go through the SDK's array reader.
template <class T, std::size_t N>
void InitReadArray(InitStruct& init, const char* name, T (&values)[N], const std::type_identity_t<T>& fallback)
{
    for (std::size_t i = 0; i < N; ++i)
        init.ReadMember(detail::IndexedKey(name, i).c_str(), values[i], fallback);
}
template <std::size_t N>
void InitReadArray(InitStruct& init, const char* name, ResPtr (&handles)[N], const char* fallback)
{
    InitStructReadArray(init, name, handles, fallback);
}

// Two and three dimensions: one "[%d]" per dimension, the first index
// outermost ("m_key[1][0]" comes before "m_key[1][1]").
template <class T, std::size_t N, std::size_t M, class Fallback>
void InitReadArray(InitStruct& init, const char* name, T (&values)[N][M], const Fallback& fallback)
{
    for (std::size_t i = 0; i < N; ++i)
        InitReadArray(init, detail::IndexedKey(name, i).c_str(), values[i], fallback);
}
template <class T, std::size_t N, std::size_t M, std::size_t L, class Fallback>
void InitReadArray(InitStruct& init, const char* name, T (&values)[N][M][L], const Fallback& fallback)
{
    for (std::size_t i = 0; i < N; ++i)
        InitReadArray(init, detail::IndexedKey(name, i).c_str(), values[i], fallback);
}

} // namespace ai
