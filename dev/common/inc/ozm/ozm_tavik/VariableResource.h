#pragma once

#include <ozm_tavik/Resource.h>

#include <ozm_base/Any.h>

namespace tavik {

// A named resource holding one typed value, and a signal that tells its
// listeners when SetValue(const Any&) changed it. Its description is
// `resource(variable, name, type, value...)`, the type and value texts
// read as a typed parameter.
//
// Binary form, after the base fields: a u32 type code (1 u8, 2 u16, 3 u32,
// 4 s8, 5 s16, 6 s32, 7 f32, 8 f64, 9 bool, 10 text, 11 oxa::Vector3), then
// the value; a text and a vector are each enclosed in Begin/End.
class VariableResource : public Resource {
public:
    using ValueChangedSignal = oxa::Signal<oxa::DescArg1<void, Resource*>, 1>;

    static const ozm_base::Class ms_class;
    static const uint32_t ms_id = 40;
    static const uint32_t ms_version = 1;
    // The highest type code of the binary form.
    static const uint32_t kLastTypeCode = 11;

    VariableResource() = default;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    uint32_t GetVersion() const override { return ms_version; }
    void Serialize(oxa::Serializer& serializer) override;
    bool Load(oxa::ParsedEntry* entry, Context* context) override;
    // Replaces `out` by the value's text form.
    void ToString(oxa::BasicString& out) override;
    uint32_t ID() const override { return ms_id; }

    ozm_base::Any* GetValue() { return &m_Value; }
    const ozm_base::Any* GetValue() const { return &m_Value; }
    // The value's type record; null while the variable holds nothing.
    const ozm_base::TypeBase* Type() const { return m_Value.GetType(); }

    // Gives the variable its first value; no signal.
    void InitValue(const ozm_base::Any& value) { m_Value = value; }
    // Stores the value unless it has the held type and an equal value;
    // when it changed, the value-changed signal is emitted with the variable.
    void SetValue(const ozm_base::Any& value);
    // A text value, whatever type was held; no signal.
    void SetValue(const char* text);
    // A text value replaces a held text; any other held type reads the text
    // into that type; a variable holding nothing takes it as a text. No signal.
    void SetValue(const oxa::BasicString& text);

    ValueChangedSignal& GetValueChangedSignal() { return m_ValueChanged; }

    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static uint32_t ResourceID() { return ms_id; }
    static uint32_t Version() { return ms_version; }
    static const char* ResourceName() { return "variable"; }
    // An empty variable (no value yet), or null when it cannot be allocated.
    static Resource* CreateResource() { return new VariableResource(); }
    static Resource* FromEntry(oxa::ParsedEntry* entry);
    static Resource* SerializeResource(oxa::Serializer& serializer);

    // The type code of a value type (0 when the binary form has none).
    static uint32_t TypeCode(const ozm_base::TypeBase* type);

private:
    ozm_base::Any m_Value;
    ValueChangedSignal m_ValueChanged;
};

} // namespace tavik
