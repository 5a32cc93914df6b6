/*
 * Gives typed access to raw storage without creating anything in it, so the owner must run the
 * matching pthread init call before other use.
 */
#pragma once

// The POSIX thread objects inside the public classes' opaque storage.

#include <base/NativeStorage.h>

#include <new>

#include <pthread.h>

namespace oxa::native {

template <typename Type, typename Storage>
Type* As(Storage& storage)
{
    // A platform type that outgrows its storage stops the build instead of overwriting
    // neighbouring members.
    static_assert(sizeof(Type) <= Storage::kSize, "the storage is too small for the platform type");
    static_assert(alignof(Type) <= Storage::kAlignment, "the storage is not aligned for the platform type");
    return std::launder(reinterpret_cast<Type*>(storage.m_Bytes));
}

inline pthread_mutex_t* MutexOf(NativeMutexStorage& storage) { return As<pthread_mutex_t>(storage); }
inline pthread_cond_t* ConditionOf(NativeConditionStorage& storage) { return As<pthread_cond_t>(storage); }
inline pthread_t* ThreadOf(NativeThreadStorage& storage) { return As<pthread_t>(storage); }

} // namespace oxa::native
