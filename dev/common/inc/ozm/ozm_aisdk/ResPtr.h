#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>
#include <base/DescArg.h>
#include <base/Mem.h>
#include <base/Signal.h>

#include <cstddef>
#include <cstdint>

namespace ozm_base {
class Class;
}

namespace tavik {
class Resource;
}

namespace ai {

class ResPtr;
using ResPtrList = oxa::Vector<ResPtr>;

// The handle through which logic names a framework resource. A named handle
// keeps a dotted name ("global.state.game.last_node") and looks it up on
// first use; a pointer-bound handle is bound to a resource and learns its
// name from it when asked. Either way the resource found is cached and its
// deletion watched, so the cache never outlives the resource: a named handle
// finds a new resource of its name at its next use.
//
// The handle reaches the framework only through the private bridge
// operations, so that logic headers stay free of the framework's.
class ResPtr {
public:
    // Handles live in the small-block allocator.
    static void* operator new(std::size_t size) noexcept { return Small(size); }
    static void* operator new[](std::size_t size) noexcept { return Small(size); }
    static void* operator new(std::size_t size, const char*, int) noexcept { return Small(size); }
    static void* operator new[](std::size_t size, const char*, int) noexcept { return Small(size); }
    static void* operator new(std::size_t size, oxa::Allocator* allocator) noexcept
    {
        return oxa::ClassAllocation::NewFrom(size, allocator);
    }
    static void* operator new[](std::size_t size, oxa::Allocator* allocator) noexcept
    {
        return oxa::ClassAllocation::NewFrom(size, allocator);
    }
    static void* operator new(std::size_t, void* place) noexcept { return place; }
    static void operator delete(void* block) noexcept { oxa::ClassAllocation::GeneralDelete(block); }
    static void operator delete[](void* block) noexcept { oxa::ClassAllocation::GeneralDelete(block); }
    static void operator delete(void* block, const char*, int) noexcept { oxa::ClassAllocation::GeneralDelete(block); }
    static void operator delete[](void* block, const char*, int) noexcept
    {
        oxa::ClassAllocation::GeneralDelete(block);
    }
    static void operator delete(void* block, oxa::Allocator*) noexcept { oxa::ClassAllocation::GeneralDelete(block); }
    static void operator delete[](void* block, oxa::Allocator*) noexcept
    {
        oxa::ClassAllocation::GeneralDelete(block);
    }
    static void operator delete(void*, void*) noexcept {}

    // No resource, no name, pointer-bound.
    ResPtr();
    ResPtr(const char* name);
    ResPtr(const oxa::BasicString& name);
    // Bound to the resource, references followed to their target.
    ResPtr(tavik::Resource* resource);
    // A named source gives its name; a pointer-bound one an empty name. The
    // copy is bound to the source's cached resource, if any.
    ResPtr(const ResPtr& other);
    ~ResPtr();

    ResPtr& operator=(const char* name);
    ResPtr& operator=(const oxa::BasicString& name);
    ResPtr& operator=(tavik::Resource* resource);
    ResPtr& operator=(const ResPtr& other);

    // The resolved resource; raises "Resource not found: %s".
    tavik::Resource* GetPtr();
    // Whether the handle names a resource now; "NULL" names none. Never raises.
    bool Exist();
    static bool ResourceExist(const char* name);
    // The framework's lookup of a dotted name; null when nothing has it.
    static tavik::Resource* FindResource(const char* name);

    // Whether both name the same resource; this handle (and another handle)
    // are resolved, a text is looked up.
    bool operator==(ResPtr& other);
    bool operator==(tavik::Resource* resource);
    bool operator==(const char* name);
    bool operator==(const oxa::BasicString& name);

    // The dotted name; a bound pointer-bound handle takes its resource's
    // full name first and becomes named.
    const char* GetName();
    // The part of the name after its last ".".
    const char* GetShortName();
    bool IsPointerBound() const { return m_PointerBound; }
    // Whether a resource is cached (nothing is looked up).
    bool IsResolved() const { return m_Ptr != nullptr; }

    bool HasChild();
    bool HasChild(const char* name);
    // Binds `out` to the direct child of that name (references followed);
    // a missing child leaves `out` empty and pointer-bound.
    void Child(ResPtr& out, const char* name);
    bool HasParent();
    void Parent(ResPtr& out);
    // The direct children whose class is `type` or derives from it (null:
    // every resource), references followed, in ascending name order.
    void GetChildren(ResPtrList& out, const ozm_base::Class* type = nullptr);
    // The same, each matching child followed by its own matching
    // descendants; a child that does not match is not descended into.
    void GetChildrenRecursive(ResPtrList& out, const ozm_base::Class* type = nullptr);
    // The fan-out of the functions that act on a group through its members:
    // `function` is called with a temporary handle on each direct child
    // whose class is `type` or derives from it, references followed, in
    // ascending name order. Children of children are never reached; a child
    // deleted by an earlier call is skipped.
    template <class Function>
    void FanOut(const ozm_base::Class* type, Function&& function)
    {
        ResPtrList children;
        CollectFanOut(children, type);
        for (ResPtr& child : children)
            if (child.IsResolved())
                function(child);
    }
    // Binds `out` to the first child that GetChildren would list for the
    // class; false, leaving `out` alone, when there is none.
    bool FirstChild(ResPtr& out, const ozm_base::Class* type);

    bool IsTypeOf(const ozm_base::Class* type);
    bool IsInstanceOf(const ozm_base::Class* type);
    const ozm_base::Class* GetClass();
    // The class of the logic object a logic resource owns; null for any
    // other resource.
    const ozm_base::Class* GetAiClass();
    bool IsAiInstance();
    bool IsAiInstanceOf(const ozm_base::Class* type);

    void Pause();
    void Resume();
    // Deletes the cached resource (nothing is resolved); the name stays.
    void Delete();

    // The resolved resource as a T; raises the cast error when it is not one.
    template <class T>
    T* Cast()
    {
        Validate();
        if (!ResourceBridgeIsInstanceOf(m_Ptr, T::GetStaticType()))
            ThrowCastError(T::GetStaticType());
        return static_cast<T*>(m_Ptr);
    }

private:
    using DeleteWatch = oxa::DescArg1<void, tavik::Resource*>::FunctionMember<ResPtr>;

    static void* Small(std::size_t size) noexcept
    {
        return oxa::ClassAllocation::NewFrom(size, oxa::Mem::GetSmallAlloc());
    }

    void Validate();
    void SetPtr(tavik::Resource* resource);
    void OnDeleteResource(tavik::Resource* resource);
    [[noreturn]] void ThrowCastError(const ozm_base::Class* requested) const;
    void CollectChildren(tavik::Resource* parent, ResPtrList& out, const ozm_base::Class* type, bool recursive);
    void CollectFanOut(ResPtrList& out, const ozm_base::Class* type);

    // The framework, as the handle sees it.
    static tavik::Resource* ResourceBridgeGetTarget(tavik::Resource* resource);
    static void ResourceBridgeGetFullPathName(const tavik::Resource* resource, oxa::BasicString& out);
    static tavik::Resource* ResourceBridgeFindResourceInHolder(tavik::Resource* resource, const char* name);
    static tavik::Resource* ResourceBridgeGetParent(const tavik::Resource* resource);
    static const ozm_base::Class* ResourceBridgeGetType(const tavik::Resource* resource);
    static bool ResourceBridgeIsInstanceOf(const tavik::Resource* resource, const ozm_base::Class* type);
    static oxa::Signal<oxa::DescArg1<void, tavik::Resource*>, 1>& ResourceBridgeGetSignalOnDelete(
        tavik::Resource* resource);

    tavik::Resource* m_Ptr = nullptr;
    DeleteWatch m_DeleteWatch;
    oxa::BasicString m_Name;
    bool m_PointerBound = true;
};

// The class record of tavik::Resource.
const ozm_base::Class* ResourceClass();

} // namespace ai
