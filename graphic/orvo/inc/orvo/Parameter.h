#pragma once

#include <orvo_base/Resource.h>

#include <base/AllocationOperators.h>

#include <cstdint>
#include <new>

namespace orvo {

class ParameterList;
class ResourceParameterized;

// A typed value that a parameterized resource holds as a data member. The
// owner's class-wide parameter list finds it by its byte offset inside the
// owner, so one list serves every instance of the class. Each concrete class
// announces every change of its value on its public change signal (compiled
// command lists follow values that way without being rebuilt) and, when the
// parameter is critical, tells its owner afterwards.
class Parameter {
public:
    // The type code of each parameter class; resource files store it beside
    // the parameter's id and value, so the numbers never change.
    enum EnumType : uint32_t {
        PARAMETERTYPE_S32 = 0,
        PARAMETERTYPE_S32_2 = 1,
        PARAMETERTYPE_S32_3 = 2,
        PARAMETERTYPE_S32_4 = 3,
        PARAMETERTYPE_F32 = 4,
        PARAMETERTYPE_F32_2 = 5,
        PARAMETERTYPE_F32_3 = 6,
        PARAMETERTYPE_F32_4 = 7,
        PARAMETERTYPE_F32_2x2 = 8,
        PARAMETERTYPE_F32_3x3 = 9,
        PARAMETERTYPE_F32_4x4 = 10,
        PARAMETERTYPE_COLOR_F32_4 = 11,
        PARAMETERTYPE_COLOR_U32 = 12,
        PARAMETERTYPE_TEXREF = 13,
        PARAMETERTYPE_ENUM = 14,
        PARAMETERTYPE_BOOL = 15,
        PARAMETERTYPE_TEXCUBEREF = 16,
        PARAMETERTYPE_COLOR_U32_PTR = 17,
        PARAMETERTYPE_COLOR_F32_4_PTR = 18
    };

    // The persistence argument of every definition; the list records
    // "persistent" for 0.
    enum EnumPersistence : uint32_t {
        PERSISTENCE_PERSISTENT = 0,
        PERSISTENCE_TRANSIENT = 1
    };

    // The editing hint recorded with a list entry, for editing tools. The
    // numeric parameters take theirs from the definition call; the other
    // classes use a fixed one.
    enum GuiType : uint32_t {
        GUITYPE_DEFAULT = 0,
        GUITYPE_BOOL = 2,
        GUITYPE_ENUM = 3,
        GUITYPE_TEXTURE = 4,
        GUITYPE_COLOR = 5
    };

    virtual EnumType GetParameterType() const = 0;
    virtual ~Parameter() = default;
    // Copies this parameter's value into `target`, a parameter of the same
    // class, without announcing it and without telling the target's owner.
    virtual void CloneValue(Parameter* target, EnumCloneType kind) = 0;

    // Bytes from the start of the owner object to this parameter; 0 while
    // the parameter has no owner.
    uint32_t GetParameterOffset() const;

    void SetCritical(bool critical) { m_critical = critical; }
    void SetCritical() { m_critical = true; }
    bool IsCritical() const { return m_critical; }

protected:
    Parameter() = default;
    Parameter(const Parameter&) = default;
    Parameter& operator=(const Parameter&) = default;

    void SetParameterizedObject(ResourceParameterized* owner) { m_parameterizedObject = owner; }
    ResourceParameterized* GetParameterizedObject() const { return m_parameterizedObject; }

    // Tells a critical parameter's owner that the value changed.
    void PostSet();

    // The validation record that the owner's class list keeps for the entry
    // at `offset`; null without an owner, while the lists keep no optional
    // information, or when the owner's list is empty.
    void* GetValidationValues(uint32_t offset) const;

    // The first steps of every definition: binds the parameter to `owner`
    // and answers the owner's class list when this definition must describe
    // the parameter in it, or null when an earlier instance already did.
    ParameterList* BindToOwner(ResourceParameterized* owner);
    // The last step: describes the parameter in `list` (which owns `record`
    // from then on).
    void AddToList(ParameterList* list, const char* name, uint32_t id, EnumPersistence persistence,
                   GuiType guiType, void* record) const;

    // A validation record for a new list entry, from the general allocator;
    // null while the lists keep no optional information (or when memory is
    // exhausted, in which case the entry simply has no record). Records are
    // plain data: the list frees them as raw blocks.
    template <class Record>
    static Record* NewValidationRecord(const Record& contents)
    {
        if (!IsInfoKept())
            return nullptr;
        void* block = oxa::ClassAllocation::GeneralNew(sizeof(Record));
        return block ? new (block) Record(contents) : nullptr;
    }

private:
    static bool IsInfoKept();

    ResourceParameterized* m_parameterizedObject = nullptr;
    bool m_critical = false;
};

} // namespace orvo
