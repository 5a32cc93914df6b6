#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>
#include <base/InstanceManager.h>

#include <cstdint>
#include <functional>

namespace oxa {
class ParsedEntry;
class Serializer;
} // namespace oxa

namespace ozm_base {
class Any;
class TypeBase;
} // namespace ozm_base

namespace tavik {

class ParameterIOHandler;

// Typed parameters. A description entry `name(type, value...)` is read into
// an ozm_base::Any by the handler of its type name (bool, u8, u16, u32, s8,
// s16, s32, f32, f64, string, vector2, vector3, quaternion); a value is
// written to a serialiser as its one-byte code (1 u8, 2 u16, 3 u32, 4 s8,
// 5 s16, 6 s32, 7 f32, 8 f64, 9 bool, 10 string, 11 vector3, 12 vector2,
// 13 quaternion) followed by the value.
class ParameterFactory {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    static ParameterFactory* GetSingletonInstance()
    {
        return ms_SingletonInstance ? ms_SingletonInstance : CreateSingletonInstance();
    }
    static ParameterFactory* GetSingletonInstanceFast() { return ms_SingletonInstance; }

    // Enters the handler in the three indexes (a later handler of the same
    // name, record or code replaces the earlier one there).
    void RegisterIOHandler(ParameterIOHandler* handler);
    // Registers the built-in handlers.
    void InitIOHandler();

    bool IsValidType(const char* typeName) const;
    const ParameterIOHandler* FindHandler(const char* typeName) const;
    const ParameterIOHandler* FindHandler(const ozm_base::TypeBase* type) const;
    const ParameterIOHandler* FindHandler(uint8_t code) const;

    // Reads the entry: parameter 0 names the type, the rest are the value's
    // texts. An unknown type, a wrong number of values or a text that is not
    // a number leaves `value` empty, warns and answers false. `data` and
    // `flags` go to the handler untouched.
    bool LoadParameter(ozm_base::Any& value, oxa::ParsedEntry* entry, void* data = nullptr, uint8_t flags = 0);
    // The same from a type name and the value texts.
    bool LoadParameter(ozm_base::Any& value, const char* typeName, const char* const* texts, uint32_t count,
                       void* data = nullptr, uint8_t flags = 0);

    // Writing: the value's code (u8), then the value. Reading: the code, then
    // a value of that type into `value`. An empty value, a type without a
    // handler or an unknown code raises oxa::Exception.
    void Serialize(oxa::Serializer& serializer, ozm_base::Any& value);

private:
    friend class oxa::SingletonCreator;

    ParameterFactory();
    ~ParameterFactory();
    ParameterFactory(const ParameterFactory&) = delete;
    ParameterFactory& operator=(const ParameterFactory&) = delete;

    static ParameterFactory* CreateSingletonInstance();

    // LoadParameter's work; `name` (the entry's, or null) is for the warning.
    bool Read(ozm_base::Any& value, const char* typeName, const char* const* texts, uint32_t count, void* data,
              uint8_t flags, const char* name) const;

    struct NameLess {
        bool operator()(const char* a, const char* b) const;
    };

    oxa::Map<const char*, ParameterIOHandler*, NameLess> m_ByName;
    oxa::Map<const ozm_base::TypeBase*, ParameterIOHandler*> m_ByType;
    oxa::Map<uint8_t, ParameterIOHandler*> m_ByCode;

    static ParameterFactory* ms_SingletonInstance;
};

} // namespace tavik
