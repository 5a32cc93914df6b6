#pragma once

#include <base/InstanceManager.h>
#include <base/RefPtr.h>

#include <cstdint>
#include <vector>

namespace orvo {

class RenderMethod;

// Numbers every render method that exists, so that each camera's dispatcher
// keeps one render group per method, indexed by that number, and a render
// task names its group by the number alone. Numbers are slots that are never
// removed: a freed number is the first one handed out again (last freed,
// first reused). Index 0 goes to the first method registered, which is the
// default resources' render method. Runs on the rendering thread; only the
// singleton's creation takes the global lock.
class RenderMethodManager {
public:
    // What a camera's render-task dispatcher hears of the methods: a group
    // for a method that registered, and the end of a method's group.
    class Dispatcher {
    public:
        virtual void AddRenderGroup(uint32_t index, RenderMethod* method) = 0;
        virtual void RemoveRenderGroup(uint32_t index) = 0;

    protected:
        ~Dispatcher() = default;
    };

    static RenderMethodManager* GetInstance()
    {
        return ms_SingletonInstance ? ms_SingletonInstance : oxa::SingletonCreator::CreateStatic<RenderMethodManager>();
    }

    RenderMethodManager(const RenderMethodManager&) = delete;
    RenderMethodManager& operator=(const RenderMethodManager&) = delete;

    // Gives the method a slot, tells every dispatcher, returns the number.
    uint32_t Register(RenderMethod* method);
    // Frees the slot and tells every dispatcher. A number that is outside
    // the table or already free changes nothing, so no number is ever free
    // twice.
    void Unregister(uint32_t index);
    // A late dispatcher hears of every method that exists, in index order.
    void AddDispatcher(Dispatcher* dispatcher);
    void RemoveDispatcher(Dispatcher* dispatcher);

    // Slots, free ones included.
    uint32_t GetSlotCount() const { return static_cast<uint32_t>(m_slots.size()); }
    RenderMethod* GetRenderMethod(uint32_t index) const { return index < m_slots.size() ? m_slots[index] : nullptr; }
    uint32_t GetDispatcherCount() const { return static_cast<uint32_t>(m_dispatchers.size()); }
    Dispatcher* GetDispatcher(uint32_t index) const { return m_dispatchers[index]; }

    RenderMethod* GetDefaultRenderMethod() const { return m_defaultRenderMethod.Get(); }
    // The default resources hand over their render method when their first
    // user acquires them.
    void SetDefaultRenderMethod(RenderMethod* method);
    // Drops the default method and every slot, telling each dispatcher that
    // the slots' groups are gone, so that no group keeps a method that dies
    // with the default resources; the default resources call it when their
    // last user releases them. Dispatchers stay: cameras outlive devices and
    // leave the registry themselves.
    void Clear();

private:
    friend class oxa::SingletonCreator;

    RenderMethodManager();
    ~RenderMethodManager();

    static inline RenderMethodManager* ms_SingletonInstance = nullptr;

    std::vector<Dispatcher*> m_dispatchers;
    std::vector<uint32_t> m_freeIndices;
    std::vector<RenderMethod*> m_slots;
    oxa::RefPtr<RenderMethod> m_defaultRenderMethod;
};

} // namespace orvo
