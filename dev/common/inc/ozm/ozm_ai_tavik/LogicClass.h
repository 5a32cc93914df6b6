#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <ozm_base/Object.h>

#include <cstddef>
#include <new>

namespace ai {

namespace detail {

// Where the logic classes' creators take an object's memory and give it back
// when its constructor throws: the general allocator. Tests replace the pair
// to see a creation fail or its memory come back.
struct LogicMemory {
    void* (*allocate)(std::size_t size);
    void (*release)(void* block);
};
LogicMemory& LogicClassMemory();

[[noreturn]] void ThrowNotOfLogicClass(ResPtr& handle, const ozm_base::Class* expected);
[[noreturn]] void ThrowNotOfLogicClass(ResPtr& handle, const char* expected);

// One row of a logic library's creator table: the class name a context entry
// gives and the class's creator.
struct CreatorRow {
    const char* name;
    Ai::Creator create;
};

} // namespace detail

// The creator every logic class registers: a new T in memory of the general
// allocator, or null when there is none; a constructor that throws gives the
// memory back before the exception goes on.
template <class T>
Ai* CreateLogic()
{
    const detail::LogicMemory memory = detail::LogicClassMemory();
    void* const block = memory.allocate(sizeof(T));
    if (!block)
        return nullptr;
    try {
        return ::new (block) T();
    } catch (...) {
        memory.release(block);
        throw;
    }
}

// The logic object a command names, which must be a T by its class record:
// a logic object of another class fails the command with a command
// exception naming the class expected, and is left untouched. A name that
// names nothing, or no logic resource, raises the handle's own errors.
template <class T>
T& GetLogicInstance(ResPtr& handle)
{
    Ai* const object = Ai::GetAiInstance(handle);
    if (!object || !object->GetType()->IsInstanceOf(T::GetStaticType()))
        detail::ThrowNotOfLogicClass(handle, T::GetStaticType());
    return static_cast<T&>(*object);
}

// The logic object behind the handle as a T, for the classes that keep the
// logic base's class record and so cannot be told by it: the object itself
// is asked. One of another class fails with a command exception naming
// `T::kInstanceName` and is left untouched; a name that names nothing, or
// no logic resource, raises the handle's own errors.
template <class T>
T& GetLogicObject(ResPtr& handle)
{
    T* const object = dynamic_cast<T*>(Ai::GetAiInstance(handle));
    if (!object)
        detail::ThrowNotOfLogicClass(handle, T::kInstanceName);
    return *object;
}

} // namespace ai
