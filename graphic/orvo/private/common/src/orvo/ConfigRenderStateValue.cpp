/*
 * Maps the text symbols of render states to their numeric values. Each array lists the symbols of
 * one state so that a symbol's position is its value, and MakeTable pairs the array with its
 * length. The static accessors hand out references to these constant tables, and Find searches
 * whichever table it is called on. The tables are built at compile time and hold pointers to
 * string literals, so they need no set-up call and own no memory.
 */
#include <orvo/ConfigRenderStateValue.h>

#include <cstring>

namespace orvo {

namespace {

// The order is the data, since Find returns the index: TEXTUREOP_SELECTARG1 is 0 and
// TEXTUREOP_LERP, the last of 25, is 24. Inserting or moving an entry renumbers those behind it.
constexpr const char* kTextureOp[] = {
    "TEXTUREOP_SELECTARG1",
    "TEXTUREOP_SELECTARG2",
    "TEXTUREOP_MODULATE",
    "TEXTUREOP_MODULATE2X",
    "TEXTUREOP_MODULATE4X",
    "TEXTUREOP_ADD",
    "TEXTUREOP_ADDSIGNED",
    "TEXTUREOP_ADDSIGNED2X",
    "TEXTUREOP_SUBTRACT",
    "TEXTUREOP_ADDSMOOTH",
    "TEXTUREOP_BLENDDIFFUSEALPHA",
    "TEXTUREOP_BLENDTEXTUREALPHA",
    "TEXTUREOP_BLENDFACTORALPHA",
    "TEXTUREOP_BLENDTEXTUREALPHAPM",
    "TEXTUREOP_BLENDCURRENTALPHA",
    "TEXTUREOP_PREMODULATE",
    "TEXTUREOP_MODULATEALPHA_ADDCOLOR",
    "TEXTUREOP_MODULATECOLOR_ADDALPHA",
    "TEXTUREOP_MODULATEINVALPHA_ADDCOLOR",
    "TEXTUREOP_MODULATEINVCOLOR_ADDALPHA",
    "TEXTUREOP_BUMPENVMAP",
    "TEXTUREOP_BUMPENVMAPLUMINANCE",
    "TEXTUREOP_DOTPRODUCT3",
    "TEXTUREOP_MULTIPLYADD",
    "TEXTUREOP_LERP",
};

constexpr const char* kTextureAddressMode[] = {
    "TEXTUREADDRESSMODE_WRAP",   "TEXTUREADDRESSMODE_MIRROR",     "TEXTUREADDRESSMODE_CLAMP",
    "TEXTUREADDRESSMODE_BORDER", "TEXTUREADDRESSMODE_MIRRORONCE",
};

constexpr const char* kTextureFilterType[] = {
    "TEXTUREFILTERTYPE_NONE",        "TEXTUREFILTERTYPE_POINT",         "TEXTUREFILTERTYPE_LINEAR",
    "TEXTUREFILTERTYPE_ANISOTROPIC", "TEXTUREFILTERTYPE_PYRAMIDALQUAD", "TEXTUREFILTERTYPE_GAUSSIANQUAD",
};

// Positions count along the rows, so COMPAREFUNC_LESS, first in the second row, is 4.
constexpr const char* kCompareFunc[] = {
    "COMPAREFUNC_NEVER", "COMPAREFUNC_ALWAYS",          "COMPAREFUNC_EQUAL",   "COMPAREFUNC_NOT_EQUAL",
    "COMPAREFUNC_LESS",  "COMPAREFUNC_LESS_OR_EQUAL",   "COMPAREFUNC_GREATER", "COMPAREFUNC_GREATER_OR_EQUAL",
};

constexpr const char* kStencilOp[] = {
    "STENCILOP_KEEP",    "STENCILOP_ZERO",   "STENCILOP_REPLACE", "STENCILOP_INCRSAT",
    "STENCILOP_DECRSAT", "STENCILOP_INVERT", "STENCILOP_INCR",    "STENCILOP_DECR",
};

constexpr const char* kFillMode[] = {"FILLMODE_POINT", "FILLMODE_WIREFRAME", "FILLMODE_SOLID"};

constexpr const char* kCullMode[] = {"CULLMODE_NONE", "CULLMODE_CW", "CULLMODE_CCW"};

// N is deduced from the array, so a table's count follows its list when symbols are added or
// removed.
template <std::size_t N>
constexpr RenderStateTable MakeTable(const char* const (&symbols)[N])
{
    return RenderStateTable{symbols, static_cast<uint32_t>(N)};
}

constexpr RenderStateTable kTextureOpTable = MakeTable(kTextureOp);
constexpr RenderStateTable kTextureAddressModeTable = MakeTable(kTextureAddressMode);
constexpr RenderStateTable kTextureFilterTypeTable = MakeTable(kTextureFilterType);
constexpr RenderStateTable kCompareFuncTable = MakeTable(kCompareFunc);
constexpr RenderStateTable kStencilOpTable = MakeTable(kStencilOp);
constexpr RenderStateTable kFillModeTable = MakeTable(kFillMode);
constexpr RenderStateTable kCullModeTable = MakeTable(kCullMode);

} // namespace

// Compares whole strings with case, in table order, so the first match wins. An unknown symbol
// gives the count, one past the last valid value: with the fill modes, "FILLMODE_SOLID" gives 2
// and "fillmode_solid" gives 3. Callers must compare the result with the count before using it as
// a value. The symbol must not be null, because strcmp reads it.
uint32_t RenderStateTable::Find(const char* symbol) const
{
    for (uint32_t value = 0; value < m_count; ++value) {
        if (std::strcmp(symbol, m_symbols[value]) == 0)
            return value;
    }
    return m_count;
}

const RenderStateTable& RenderStateTable::TextureOp() { return kTextureOpTable; }
const RenderStateTable& RenderStateTable::TextureAddressMode() { return kTextureAddressModeTable; }
const RenderStateTable& RenderStateTable::TextureFilterType() { return kTextureFilterTypeTable; }
const RenderStateTable& RenderStateTable::CompareFunc() { return kCompareFuncTable; }
const RenderStateTable& RenderStateTable::StencilOp() { return kStencilOpTable; }
const RenderStateTable& RenderStateTable::FillMode() { return kFillModeTable; }
const RenderStateTable& RenderStateTable::CullMode() { return kCullModeTable; }

} // namespace orvo
