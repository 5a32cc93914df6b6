#pragma once

#include <cstdint>

namespace orvo {

// The symbols of one render-state enumeration, in value order. The value
// equal to the count stands for "no value": its symbol is empty and it is
// not valid.
struct RenderStateTable {
    const char* const* m_symbols;
    uint32_t m_count;

    // The symbol of a value; the empty text for the count and anything above.
    const char* GetSymbol(uint32_t value) const { return value < m_count ? m_symbols[value] : ""; }
    // The value of a symbol (exact, case-sensitive), or the count when none.
    uint32_t Find(const char* symbol) const;

    // The tables the configuration's keys name.
    static const RenderStateTable& TextureOp();
    static const RenderStateTable& TextureAddressMode();
    static const RenderStateTable& TextureFilterType();
    static const RenderStateTable& CompareFunc();
    static const RenderStateTable& StencilOp();
    static const RenderStateTable& FillMode();
    static const RenderStateTable& CullMode();
};

// A render-state setting of the configuration: a value of one enumeration,
// set from its number or its symbol. Values outside the table become the
// table's "no value" (its count), so reading the symbol back never leaves
// the table.
class ConfigRenderStateValue {
public:
    explicit ConfigRenderStateValue(const RenderStateTable& table) : m_table(&table) {}

    void Set(uint32_t value) { m_value = value < m_table->m_count ? value : m_table->m_count; }
    // A text that is no symbol of the table gives the "no value" value.
    void Set(const char* symbol) { m_value = symbol ? m_table->Find(symbol) : m_table->m_count; }
    uint32_t Get() const { return m_value; }

    uint32_t GetEnumMaxValue() const { return m_table->m_count; }
    const char* GetStringEquivalent(uint32_t value) const { return m_table->GetSymbol(value); }
    bool IsValid(uint32_t value) const { return value < m_table->m_count; }

private:
    const RenderStateTable* m_table;
    uint32_t m_value = 0;
};

} // namespace orvo
