#pragma once

#include <selk/ElementSerialization.h>
#include <selk/PSInterface.h>
#include <selk/ParticleData.h>
#include <selk/Renderer.h>
#include <selk/ValidateData.h>

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace selk {

// A per-particle channel of any element type. The particle system gives it
// its renderer, asks for renderer storage and sets the access mode before it
// initialises the channel.
class ParticleDataInterfaceBase : public PSInterface {
public:
    // Writes the channel's own clearing value into every live element.
    virtual void ClearData() = 0;
    // Fills the dead slots (ascending, distinct indices of live particles)
    // with the last live elements, from the largest dead index down. The
    // count is the system's to lower.
    virtual void GarbageCollect(const oxa::List<uint32_t>& deadIndices) = 0;
    // Ends the update: the next GetData takes a fresh view.
    virtual void EndUpdate() {}
    virtual void Validate() {}

    void SetRenderer(Renderer* renderer) { m_Renderer = renderer; }
    Renderer* GetRenderer() const { return m_Renderer; }
    // Before Initialize: whether to ask the renderer for the storage; after
    // it: whether the renderer holds it.
    void SetInRenderer(bool inRenderer) { m_InRenderer = inRenderer; }
    bool IsInRenderer() const { return m_InRenderer; }
    void SetAccessType(DataAccessType access) { m_AccessType = access; }
    DataAccessType GetAccessType() const { return m_AccessType; }

protected:
    Renderer* m_Renderer = nullptr;
    bool m_InRenderer = false;
    DataAccessType m_AccessType = DataAccessReadWrite;
};

namespace detail {

// Element types without a validation of their own pass unchanged.
template <class T>
void ValidateElement(T&)
{
}
inline void ValidateElement(float& value)
{
    ValidateData(value);
}
inline void ValidateElement(oxa::Vector3& value)
{
    ValidateData(value);
}
inline void ValidateElement(ColorRGBAF& value)
{
    ValidateData(value);
}

} // namespace detail

// A channel of element type T, reached through its strided view.
template <class T>
class ParticleDataInterface : public ParticleDataInterfaceBase {
    // Moves element `last` into each dead slot, from the largest dead index
    // down; `at` reaches element i (packed storage indexes it directly).
    template <class At>
    static void Compact(T* data, uint32_t count, const oxa::List<uint32_t>& deadIndices, At at)
    {
        int64_t last = int64_t(count) - 1;
        for (auto dead = deadIndices.rbegin(); dead != deadIndices.rend() && last >= 0; ++dead) {
            // An index past the live particles names nothing to fill.
            if (int64_t(*dead) > last)
                continue;
            at(data, *dead) = at(data, static_cast<uint32_t>(last));
            --last;
        }
    }

public:
    using ElementType = T;

    virtual ParticleData<T>& GetData() = 0;

    virtual void InitData(const T& value)
    {
        ParticleData<T>& view = GetData();
        for (uint32_t i = 0; i < view.m_Count; ++i)
            view[i] = value;
    }

    void GarbageCollect(const oxa::List<uint32_t>& deadIndices) override
    {
        const ParticleData<T>& view = GetData();
        if (view.m_Stride == sizeof(T))
            Compact(view.m_Data, view.m_Count, deadIndices, [](T* data, uint32_t i) -> T& { return data[i]; });
        else
            Compact(view.m_Data, view.m_Count, deadIndices, [&view](T*, uint32_t i) -> T& { return view[i]; });
    }

    void Validate() override
    {
        ParticleData<T>& view = GetData();
        for (uint32_t i = 0; i < view.m_Count; ++i)
            detail::ValidateElement(view[i]);
    }
};

// A channel whose storage the renderer may hold; otherwise it keeps an array
// of its own. Users see the same view either way.
template <class T>
class RendererDataInterface : public ParticleDataInterface<T> {
public:
    ~RendererDataInterface() override { FreeOwnStorage(); }

    bool Initialize(uint32_t maxCount) override
    {
        m_Locked = false;
        FreeOwnStorage();
        m_View = ParticleData<T>();
        if (this->m_InRenderer && this->m_Renderer && this->m_Renderer->CreateParticleData(this->InterfaceID()))
            return true;
        // From here on the storage is the channel's own, whether or not it
        // can be had: the renderer is never asked to release what it declined.
        this->m_InRenderer = false;
        const size_t bytes = size_t(maxCount) * sizeof(T);
        if (bytes > 0xFFFFFFFFu)
            return false;
        m_OwnStorage = static_cast<T*>(oxa::ClassAllocation::GeneralNew(bytes ? bytes : sizeof(T)));
        if (!m_OwnStorage)
            return false;
        std::uninitialized_value_construct_n(m_OwnStorage, maxCount);
        m_Capacity = maxCount;
        return true;
    }

    void Shutdown() override
    {
        if (this->m_InRenderer && this->m_Renderer)
            this->m_Renderer->DestroyParticleData(this->InterfaceID());
        FreeOwnStorage();
        m_View = ParticleData<T>();
        m_Locked = false;
    }

    void Serialize(oxa::Serializer& serializer) override
    {
        ParticleData<T>& view = GetData();
        if (view.m_Stride == sizeof(T) && SerializePlainElements(serializer, view.m_Data, view.m_Count))
            return;
        for (uint32_t i = 0; i < view.m_Count; ++i)
            SerializeElement(serializer, view[i]);
    }

    std::unique_ptr<PendingState> ReadPendingState(oxa::Serializer& serializer, uint32_t count) override
    {
        auto pending = std::make_unique<PendingElements>(*this);
        pending->m_Elements.resize(count);
        if (!SerializePlainElements(serializer, pending->m_Elements.data(), count))
            for (T& element : pending->m_Elements)
                SerializeElement(serializer, element);
        return pending;
    }

    // The view is taken once per update: later calls answer the same view,
    // even if the count changed, until EndUpdate.
    ParticleData<T>& GetData() override
    {
        if (m_Locked)
            return m_View;
        if (this->m_InRenderer && this->m_Renderer) {
            this->m_Renderer->LockParticleData(this->InterfaceID(), m_View, this->m_AccessType);
            if (!m_View.m_Data)
                m_View = ParticleData<T>();
        } else if (m_OwnStorage) {
            const uint32_t count = this->m_Renderer ? this->m_Renderer->GetCurParticleCount() : 0;
            m_View.m_Data = m_OwnStorage;
            m_View.m_Stride = sizeof(T);
            m_View.m_Count = count < m_Capacity ? count : m_Capacity;
        } else {
            // No storage (never initialised, or its allocation failed).
            m_View = ParticleData<T>();
        }
        m_Locked = true;
        return m_View;
    }

    void EndUpdate() override
    {
        if (!m_Locked)
            return;
        if (this->m_InRenderer && this->m_Renderer)
            this->m_Renderer->UnlockParticleData(this->InterfaceID());
        m_View = ParticleData<T>();
        m_Locked = false;
    }

    bool IsLocked() const { return m_Locked; }

private:
    // Elements read for the first live particles, written over them when
    // the load commits.
    class PendingElements final : public PendingState {
    public:
        explicit PendingElements(RendererDataInterface& channel) : m_Channel(channel) {}

        void Commit() override
        {
            const ParticleData<T>& view = m_Channel.GetData();
            const size_t count = view.m_Data ? std::min<size_t>(view.m_Count, m_Elements.size()) : 0;
            // Packed storage takes the elements as one array.
            if (view.m_Stride == sizeof(T)) {
                std::copy_n(m_Elements.data(), count, view.m_Data);
                return;
            }
            for (size_t i = 0; i < count; ++i)
                view[static_cast<uint32_t>(i)] = m_Elements[i];
        }

        RendererDataInterface& m_Channel;
        oxa::Vector<T> m_Elements;
    };

    void FreeOwnStorage()
    {
        if (!m_OwnStorage)
            return;
        std::destroy_n(m_OwnStorage, m_Capacity);
        oxa::ClassAllocation::GeneralDelete(m_OwnStorage);
        m_OwnStorage = nullptr;
        m_Capacity = 0;
    }

    ParticleData<T> m_View;
    bool m_Locked = false;
    T* m_OwnStorage = nullptr;
    uint32_t m_Capacity = 0;
};

} // namespace selk
