#pragma once

#include <base/AllocationOperators.h>
#include <base/Color.h>
#include <base/ColorPacked.h>
#include <base/ContainerAllocator.h>
#include <base/Matrix22.h>
#include <base/Matrix33.h>
#include <base/Matrix44.h>
#include <base/Vector2.h>
#include <base/Vector3.h>
#include <base/Vector4.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

// The byte offset of a member inside a class, for AddParameter. Parameterized
// classes have virtual functions, so they are not standard-layout; the
// compilers the engine is built with place their members at fixed offsets
// all the same (no virtual bases are involved).
#define SELK_MEMBER_OFFSET(Class, member)                                                                 \
    ([]() constexpr {                                                                                      \
        _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Winvalid-offsetof\"") return     \
            static_cast<uint32_t>(offsetof(Class, member));                                                \
        _Pragma("GCC diagnostic pop")                                                                      \
    }())

namespace selk {

// The payload of a parameter's validator: its default value and, for most
// types, the range a tool offers. The bounds only describe the parameter;
// nothing checks a value against them.
struct ParameterValidator {
};

template <class T>
struct ParameterValidatorRange : ParameterValidator {
    T m_Default{};
    T m_Min{};
    T m_Max{};
};

template <class T>
struct ParameterValidatorDefault : ParameterValidator {
    T m_Default{};
};

using ParameterValidator_S32 = ParameterValidatorRange<int32_t>;
using ParameterValidator_F32 = ParameterValidatorRange<float>;
using ParameterValidator_F32_2 = ParameterValidatorRange<oxa::Vector2>;
using ParameterValidator_F32_3 = ParameterValidatorRange<oxa::Vector3>;
using ParameterValidator_F32_4 = ParameterValidatorRange<oxa::Vector4>;
using ParameterValidator_F32_2x2 = ParameterValidatorDefault<oxa::Matrix22>;
using ParameterValidator_F32_3x3 = ParameterValidatorDefault<oxa::Matrix33>;
using ParameterValidator_F32_4x4 = ParameterValidatorDefault<oxa::Matrix44>;
using ParameterValidator_COLOR_F32_4 = ParameterValidatorRange<oxa::Color>;
using ParameterValidator_COLOR_U32 = ParameterValidatorRange<oxa::ColorPacked>;
using ParameterValidator_BOOL = ParameterValidatorDefault<bool>;
using ParameterValidator_U32 = ParameterValidatorRange<uint32_t>;

// The typed, named tunable members of a class: what Create writes into every
// new object, and what tools read back to describe the class.
class ParameterList {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    enum ParameterType : uint32_t {
        S32 = 0,
        F32 = 1,
        F32_2 = 2,
        F32_3 = 3,
        F32_4 = 4,
        F32_2x2 = 5,
        F32_3x3 = 6,
        F32_4x4 = 7,
        COLOR_F32_4 = 8,
        COLOR_U32 = 9,
        // 10 has no entry class: a parameter of that type cannot be added.
        BOOL = 11,
        U32 = 12,
    };

    // One parameter: where its member sits in the object and how to describe it.
    class ParameterEntry {
    public:
        OXA_GENERAL_ALLOCATION_OPERATORS

        // The list owns its entries and deletes them through this base.
        virtual ~ParameterEntry() = default;

        // Writes the validator's default into the object at the entry's offset.
        virtual void SetParameterDefault(void* object) const = 0;
        virtual const ParameterValidator& GetValidators() const = 0;

        uint32_t GetId() const { return m_Id; }
        ParameterType GetType() const { return m_Type; }
        uint32_t GetOffset() const { return m_Offset; }
        const char* GetName() const { return m_Name; }
        const char* GetDescription() const { return m_Description; }
        uint16_t GetFlags() const { return m_Flags; }

    protected:
        ParameterEntry(uint32_t id, ParameterType type, uint32_t offset, const char* name, const char* description)
            : m_Id(id), m_Type(type), m_Offset(offset), m_Name(name), m_Description(description)
        {
        }
        ParameterEntry(const ParameterEntry&) = delete;
        ParameterEntry& operator=(const ParameterEntry&) = delete;

        // Members may sit anywhere in the object: they are written bytewise.
        template <class T>
        void Write(void* object, const T& value) const
        {
            std::memcpy(static_cast<unsigned char*>(object) + m_Offset, &value, sizeof(T));
        }

    private:
        uint32_t m_Id;
        ParameterType m_Type;
        uint32_t m_Offset;
        const char* m_Name;        // the class's text, not a copy
        const char* m_Description; // likewise
        uint16_t m_Flags = 0;      // kept for tools; the library never reads it
    };

    // The entry of a parameter whose member is a T, described by Validator.
    template <class T, class Validator>
    class ParameterEntryOf final : public ParameterEntry {
    public:
        ParameterEntryOf(uint32_t id, ParameterType type, uint32_t offset, const char* name,
                         const char* description, const Validator& validator)
            : ParameterEntry(id, type, offset, name, description), m_Validator(validator)
        {
        }

        void SetParameterDefault(void* object) const override { Write(object, m_Validator.m_Default); }
        const ParameterValidator& GetValidators() const override { return m_Validator; }
        const Validator& GetTypedValidators() const { return m_Validator; }
        // Writes `value` as it is, whatever the validator's bounds say.
        void SetParameterValue(void* object, const T& value) const { Write(object, value); }

    private:
        Validator m_Validator;
    };

    struct Section {
        int16_t m_Parent; // 0 for the top level
        oxa::BasicString m_Name;
    };

    ParameterList() = default;
    ~ParameterList();
    ParameterList(const ParameterList&) = delete;
    ParameterList& operator=(const ParameterList&) = delete;

    // Appends an entry of the type's class with the payload of `validator`,
    // which must be the validator structure of that type. A type without an
    // entry class adds nothing. Identifiers may repeat.
    void AddParameter(uint32_t id, ParameterType type, uint32_t offset, const char* name, const char* description,
                      const ParameterValidator& validator);
    // Every default in order of addition: the last entry wins where two share
    // an offset.
    void SetParametersDefault(void* object) const;
    // Adds the parameters of the class `baseClassID` (as the parameter-list
    // manager knows them) for a base or member object placed at `offset`.
    void RegisterBaseClassParameters(uint32_t baseClassID, uint32_t offset);
    // Frees every entry and forgets that the list was initialised.
    void ClearParameterList();

    uint32_t GetParamNb() const { return static_cast<uint32_t>(m_Entries.size()); }
    // `index` below GetParamNb().
    const ParameterEntry* GetParameterEntryFromIndex(uint32_t index) const { return m_Entries[index]; }
    // The first entry with the identifier, or null.
    const ParameterEntry* GetParameterEntryFromId(uint32_t id) const;
    // The address of the first such member inside `object` (its type in
    // `type`), or null when no entry has the identifier.
    void* GetParameterFromId(uint32_t id, void* object, ParameterType& type) const;

    // Sections group the parameters for tools; they are kept only while
    // KeepInfo(true) holds. Numbers count from 1 in order of BeginSection.
    void BeginSection(const char* name);
    void EndSection();
    uint32_t GetSectionCount() const { return static_cast<uint32_t>(m_Sections.size()); }
    // `number` from 1 to GetSectionCount().
    const Section& GetSection(uint32_t number) const { return m_Sections[number - 1]; }
    int16_t GetCurrentSection() const { return m_CurrentSection; }

    static void KeepInfo(bool keep) { ms_keepOptionalInfo = keep; }
    static bool IsInfoKept() { return ms_keepOptionalInfo; }

    bool IsInitialized() const { return m_Initialized; }
    void SetInitialized(bool initialized) { m_Initialized = initialized; }

private:
    oxa::Vector<ParameterEntry*> m_Entries;
    bool m_Initialized = false;
    oxa::Vector<Section> m_Sections;
    int16_t m_CurrentSection = 0;

    static bool ms_keepOptionalInfo;
};

using ParameterEntry_S32 = ParameterList::ParameterEntryOf<int32_t, ParameterValidator_S32>;
using ParameterEntry_F32 = ParameterList::ParameterEntryOf<float, ParameterValidator_F32>;
using ParameterEntry_F32_2 = ParameterList::ParameterEntryOf<oxa::Vector2, ParameterValidator_F32_2>;
using ParameterEntry_F32_3 = ParameterList::ParameterEntryOf<oxa::Vector3, ParameterValidator_F32_3>;
using ParameterEntry_F32_4 = ParameterList::ParameterEntryOf<oxa::Vector4, ParameterValidator_F32_4>;
using ParameterEntry_F32_2x2 = ParameterList::ParameterEntryOf<oxa::Matrix22, ParameterValidator_F32_2x2>;
using ParameterEntry_F32_3x3 = ParameterList::ParameterEntryOf<oxa::Matrix33, ParameterValidator_F32_3x3>;
using ParameterEntry_F32_4x4 = ParameterList::ParameterEntryOf<oxa::Matrix44, ParameterValidator_F32_4x4>;
using ParameterEntry_COLOR_F32_4 = ParameterList::ParameterEntryOf<oxa::Color, ParameterValidator_COLOR_F32_4>;
using ParameterEntry_COLOR_U32 = ParameterList::ParameterEntryOf<oxa::ColorPacked, ParameterValidator_COLOR_U32>;
using ParameterEntry_BOOL = ParameterList::ParameterEntryOf<bool, ParameterValidator_BOOL>;
using ParameterEntry_U32 = ParameterList::ParameterEntryOf<uint32_t, ParameterValidator_U32>;

} // namespace selk
