#include "common/src/base/thread/NativeThread.h"

#include "PthreadStorage.h"

#include <cstddef>

#include <dlfcn.h>
#include <limits.h>
#include <pthread.h>
#include <sched.h>
#include <unistd.h>

namespace oxa::native {

namespace {

std::size_t StackSizeFor(int32_t requested)
{
    const long pageSize = sysconf(_SC_PAGESIZE);
    const std::size_t page = pageSize > 0 ? static_cast<std::size_t>(pageSize) : 4096u;
    std::size_t size = static_cast<std::size_t>(requested);
    if (size < static_cast<std::size_t>(PTHREAD_STACK_MIN))
        size = static_cast<std::size_t>(PTHREAD_STACK_MIN);
    return (size + page - 1) / page * page;
}

} // namespace

bool StartDetachedThread(ThreadRoutine routine, void* argument, int32_t stackSize, NativeThreadStorage& thread)
{
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    if (stackSize > 0 && pthread_attr_setstacksize(&attributes, StackSizeFor(stackSize)) != 0) {
        // An impossible size falls back to the default stack.
        pthread_attr_destroy(&attributes);
        pthread_attr_init(&attributes);
    }
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    const int result = pthread_create(ThreadOf(thread), &attributes, routine, argument);
    pthread_attr_destroy(&attributes);
    return result == 0;
}

void YieldThread() { sched_yield(); }

// A module unloaded while one of its threads runs would pull the code away
// from under it, and no loader call gives a reference back and ends the
// thread in one step; so the module is marked never to be unloaded.
bool KeepModuleLoaded(const void* code)
{
    Dl_info info{};
    if (dladdr(code, &info) == 0 || !info.dli_fname || !info.dli_fname[0])
        return false;
    return dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE) != nullptr;
}

} // namespace oxa::native
