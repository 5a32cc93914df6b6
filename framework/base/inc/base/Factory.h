#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>
#include <base/Interface.h>
#include <base/String.h>

namespace oxa {

// Makes one object of its class.
class CreatorBase {
public:
    virtual ~CreatorBase() = default;
    virtual Interface* Create() const = 0;
};

template <class T>
class Creator : public CreatorBase {
public:
    Interface* Create() const override { return new T(); }
};

// Creation of objects by a registered name. Names are the callers' own texts
// (not copied), ordered by StringCompare; the first creator registered under a
// name stays.
class Factory {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    static Factory* GetSingletonInstance()
    {
        return ms_SingletonInstance ? ms_SingletonInstance : CreateSingletonInstance();
    }
    static Factory* GetSingletonInstanceFast() { return ms_SingletonInstance; }

    void Register(const char* name, CreatorBase* creator);
    void Unregister(const char* name);

    // A new object of the class registered under `name`, or null when the name
    // is unknown.
    Interface* Create(const char* name) const;

private:
    friend class SingletonCreator;

    struct NameOrder {
        bool operator()(const char* a, const char* b) const { return StringCompare(a, b) < 0; }
    };

    Factory() = default;
    ~Factory() = default;

    static Factory* CreateSingletonInstance();

    CreatorBase* Find(const char* name) const;

    static Factory* ms_SingletonInstance;

    Map<const char*, CreatorBase*, NameOrder> m_Creators;
};

} // namespace oxa
