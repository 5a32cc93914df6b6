#pragma once

#include <base/AllocationOperators.h>
#include <base/Interface.h>
#include <ozm_base/TypeBase.h>

namespace ozm_base {

// Root of the interfaces that describe themselves at run time.
class Interface : public oxa::Interface {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    static const Class ms_class;

    static const Class* GetStaticType() { return &ms_class; }
    virtual const Class* GetType() const { return &ms_class; }
};

// Root of the game's objects that describe themselves at run time (resources,
// user data, prefetch objects, loadable descriptions).
class Object : public oxa::Interface {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    static const Class ms_class;

    static const Class* GetStaticType() { return &ms_class; }
    virtual const Class* GetType() const { return &ms_class; }
};

} // namespace ozm_base
