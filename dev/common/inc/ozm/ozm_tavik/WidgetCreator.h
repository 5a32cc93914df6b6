#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>
#include <base/InstanceManager.h>

namespace tavik {

class Resource;
class Widget;

// Makes a widget from the type name a widget file gives its section
// ("button", "canvas", ...). Names are compared byte by byte.
class WidgetCreator {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    using CreateFunction = Resource* (*)();

    static WidgetCreator* GetSingletonInstance();
    static WidgetCreator* GetSingletonInstanceFast() { return ms_SingletonInstance; }

    WidgetCreator(const WidgetCreator&) = delete;
    WidgetCreator& operator=(const WidgetCreator&) = delete;

    // A new widget, owned by the caller; null for an unregistered name.
    Widget* Create(const char* typeName) const;
    bool IsRegistered(const char* typeName) const;

private:
    friend class oxa::SingletonCreator;

    WidgetCreator();
    ~WidgetCreator() = default;

    oxa::Map<oxa::BasicString, CreateFunction, std::less<>> m_Creators;

    static inline WidgetCreator* ms_SingletonInstance = nullptr;
};

} // namespace tavik
