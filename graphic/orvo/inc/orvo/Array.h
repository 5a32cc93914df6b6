#pragma once

#include <orvo/EnumEvent.h>

#include <orvo_api/Array.h>
#include <orvo_base/ResourceCompilable.h>

#include <base/ColorPacked.h>
#include <base/DescArg.h>
#include <base/RefPtr.h>
#include <base/Signal.h>
#include <base/Vector2.h>
#include <base/Vector3.h>

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

namespace orvo {

// What every array shares: the signal on which it announces each change, so
// that the primitives drawing from it know to recompile.
class ArrayBase : public ResourceCompilable {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    enum BufferAllocationType : uint32_t {
        // The back end keeps the device buffer where the device manages it.
        BUFFERALLOCATIONTYPE_MANAGED = 0,
        // The back end keeps the device buffer in system memory.
        BUFFERALLOCATIONTYPE_SYSTEMMEMORY = 1
    };

    using Descriptor = oxa::DescArg3<void, EnumEvent, const void*, void*>;
    using ChangeSignal = oxa::Signal<Descriptor, 1>;

    // Every change: (the kind's event, this array, null). Destroying the array
    // disconnects whoever is still connected.
    ChangeSignal m_signal;

protected:
    ArrayBase() = default;
    explicit ArrayBase(Resource* source) : ResourceCompilable(source) {}
    ~ArrayBase() override = default;
};

// A fixed number of elements in system memory and, for the vertex kinds, the
// back-end object (`Imp`) that turns them into a device buffer on Compile.
// The vertex kinds keep their elements in the block the back-end object hands
// out, so filling the array and uploading it copy nothing in between. `Imp`
// is void for arrays that stay in system memory (the sprite records).
template <class T, class Kind, class Imp, EnumEvent Event>
class Array : public ArrayBase {
public:
    using ElementType = T;
    using ImplementationType = Imp;
    static constexpr EnumEvent kEvent = Event;
    static constexpr bool kHasImplementation = !std::is_void_v<Imp>;

    static const char* ClassName() { return "orvo::Array"; }
    const char* GetClassName() const override { return ClassName(); }

    // A new array of `count` elements, copied from `data` when it is not
    // null; null when memory is out.
    static Kind* Create(uint32_t count, const T* data) { return new Kind(count, data); }

    // CLONE_SHARED: this array; CLONE_DEEP: a copy with its own storage and
    // back-end object; null for other kinds.
    Kind* CreateClone(EnumCloneType kind)
    {
        if (kind == CLONE_SHARED)
            return static_cast<Kind*>(this);
        if (kind == CLONE_DEEP)
            return new Kind(static_cast<const Kind&>(*this), kind);
        return nullptr;
    }

    const T* GetArray() const { return m_array; }
    uint32_t GetNumberOfElements() const { return m_numberOfElements; }
    uint32_t GetElementSize() const { return m_elementSize; }
    BufferAllocationType GetBufferAllocationType() const { return m_bufferAllocationType; }
    bool IsModifying() const { return m_modifying; }

    // Hands out the storage itself: writes are seen at once, nothing is locked.
    void ModifyBegin(T*& elements)
    {
        elements = m_array;
        m_modifying = true;
    }
    // Dirties the array and announces the change.
    void ModifyEnd()
    {
        SetDirty();
        m_signal.Emit(Event, static_cast<Kind*>(this), nullptr);
        m_modifying = false;
    }

    // Uploads the whole array when it changed since the last compile.
    void Compile()
    {
        if (!NeedsCompile())
            return;
        if constexpr (kHasImplementation) {
            if (m_implementation)
                m_implementation->ModifyEnd();
        }
        SetClean();
    }

    void SetBufferAllocationType(BufferAllocationType type)
        requires(kHasImplementation)
    {
        if (type == m_bufferAllocationType)
            return;
        m_bufferAllocationType = type;
        if (m_implementation)
            m_implementation->SetAllocationType(type);
        SetDirty();
        m_signal.Emit(Event, static_cast<Kind*>(this), nullptr);
    }

    // A new back-end object for the current count and size, not kept.
    Imp* CreateImplementation() const
    {
        if constexpr (kHasImplementation)
            return new Imp(m_numberOfElements, m_elementSize);
        else
            return nullptr;
    }
    Imp* GetImplementation() const
    {
        if constexpr (kHasImplementation)
            return m_implementation.Get();
        else
            return nullptr;
    }

    Array(const Array&) = delete;
    Array& operator=(const Array&) = delete;

protected:
    Array() = default;
    Array(uint32_t count, const T* data) : m_numberOfElements(count) { Construct(data); }
    Array(const Array& source, EnumCloneType)
        : ArrayBase(const_cast<Array*>(&source)),
          m_numberOfElements(source.m_numberOfElements),
          m_bufferAllocationType(source.m_bufferAllocationType)
    {
        Construct(source.m_array);
    }
    ~Array() override = default; // the back-end object owns the vertex storage

private:
    void Construct(const T* data)
    {
        if constexpr (kHasImplementation) {
            m_implementation = CreateImplementation();
            if (m_implementation) {
                m_implementation->SetAllocationType(m_bufferAllocationType);
                m_array = static_cast<T*>(m_implementation->AllocateBuffer());
            }
        } else {
            m_records.resize(m_numberOfElements);
            m_array = m_records.empty() ? nullptr : m_records.data();
        }
        if (!m_array)
            m_numberOfElements = 0; // out of memory: an empty array rather than a dangling one
        if (data && m_array)
            std::memcpy(static_cast<void*>(m_array), data, std::size_t{m_numberOfElements} * sizeof(T));
        SetDirty();
        // No announcement: while the array is being built nobody can be
        // connected to its signal, and the concrete kind does not exist yet.
    }

    // Stands in for the back-end type of arrays that have none.
    struct NoImplementation : oxa::RefCounted {};
    using ImpObject = std::conditional_t<kHasImplementation, Imp, NoImplementation>;

    oxa::RefPtr<ImpObject> m_implementation;
    uint32_t m_elementSize = sizeof(T);
    uint32_t m_numberOfElements = 0;
    T* m_array = nullptr;
    bool m_modifying = false;
    BufferAllocationType m_bufferAllocationType = BUFFERALLOCATIONTYPE_MANAGED;
    // The storage of arrays without a back-end object.
    std::conditional_t<kHasImplementation, char, std::vector<T>> m_records{};
};

// The concrete kinds: each names itself and clones to its own type.
#define ORVO_ARRAY_KIND_MEMBERS(Name, Element, Event)                                                       \
    using Base = Array<Element, Name, orvo_api::Name, Event>;                                               \
                                                                                                            \
public:                                                                                                     \
    Name() = default;                                                                                       \
    Name(uint32_t count, const Element* data) : Base(count, data) {}                                        \
    static const char* ClassName() { return "orvo::" #Name; }                                               \
    const char* GetClassName() const override { return ClassName(); }                                       \
    Name* Clone(EnumCloneType kind) override { return CreateClone(kind); }

#define ORVO_DECLARE_ARRAY_KIND(Name, Element, Event)                                                       \
    class Name : public Array<Element, Name, orvo_api::Name, Event> {                                       \
        ORVO_ARRAY_KIND_MEMBERS(Name, Element, Event)                                                       \
        Name(const Name& source, EnumCloneType kind) : Base(source, kind) {}                                \
    }

ORVO_DECLARE_ARRAY_KIND(ArrayVertexIndex, uint16_t, EVENT_ARRAYVERTEXINDEX_CHANGED);
ORVO_DECLARE_ARRAY_KIND(ArrayVertexPos, oxa::Vector3, EVENT_ARRAYVERTEXPOS_CHANGED);
ORVO_DECLARE_ARRAY_KIND(ArrayVertexTexCoord, oxa::Vector2, EVENT_ARRAYVERTEXTEXCOORD_CHANGED);
ORVO_DECLARE_ARRAY_KIND(ArrayVertexBlendingWeight, float, EVENT_ARRAYVERTEXBLENDINGWEIGHT_CHANGED);
// One element per vertex: its four bone indices, one byte each in memory order.
ORVO_DECLARE_ARRAY_KIND(ArrayVertexBlendingIndex, uint32_t, EVENT_ARRAYVERTEXBLENDINGINDEX_CHANGED);

class ArrayVertexNormal : public Array<oxa::Vector3, ArrayVertexNormal, orvo_api::ArrayVertexNormal,
                                       EVENT_ARRAYVERTEXNORMAL_CHANGED> {
    ORVO_ARRAY_KIND_MEMBERS(ArrayVertexNormal, oxa::Vector3, EVENT_ARRAYVERTEXNORMAL_CHANGED)
    ArrayVertexNormal(const ArrayVertexNormal& source, EnumCloneType kind) : Base(source, kind) {}

    // True when every normal's length lies within 0.1 % of 1 (and for an
    // empty array). A length that is not a number passes.
    bool NormalsAreUnitLength() const;
};

// Colours remember whether some alpha lies strictly between 0 and 255, which
// makes the primitive drawing them blended. ModifyEnd recomputes the flag;
// Create does not look at the data, so a new array reports false.
class ArrayVertexColor
    : public Array<oxa::ColorPacked, ArrayVertexColor, orvo_api::ArrayVertexColor, EVENT_ARRAYVERTEXCOLOR_CHANGED> {
    ORVO_ARRAY_KIND_MEMBERS(ArrayVertexColor, oxa::ColorPacked, EVENT_ARRAYVERTEXCOLOR_CHANGED)
    ArrayVertexColor(const ArrayVertexColor& source, EnumCloneType kind)
        : Base(source, kind), m_needsBlending(source.m_needsBlending)
    {
    }

    void ModifyEnd();
    bool NeedsBlending() const { return m_needsBlending; }
    // Only stores the flag: nothing is dirtied or announced.
    void SetNeedsBlending(bool needsBlending) { m_needsBlending = needsBlending; }

private:
    bool m_needsBlending = false;
};

#undef ORVO_DECLARE_ARRAY_KIND
#undef ORVO_ARRAY_KIND_MEMBERS

} // namespace orvo
