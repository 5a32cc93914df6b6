/*
 * Gives twelve sets of render-state choices two forms: an unscoped uint32_t enumeration for code
 * that names a value, and a parameter class through which an effect holds one. The classes add no
 * behaviour of their own; each passes itself and its value count to ENUMTable and declares a
 * static table of that many rows plus one. Enumerators, counts and tables have to change together,
 * because an enumerator's number is its row. TextureAddress and TextureFilter stand apart: they
 * pick which sampler setting is meant and have no parameter class.
 */
#pragma once

#include <orvo/ParameterEnum.h>

#include <cstdint>

namespace orvo {

// The render-state enumerations that effects expose as parameters. Each plain
// enumeration names the values of the parameter class of the same name; the
// values are the rows of the class's table, which the effect compiler's state
// setters and the back ends translate into device values.

enum _TEXTUREOP : uint32_t {
    // Zero already names an operation, and no entry stands for a disabled stage, so a zero value
    // cannot serve as "off".
    TEXTUREOP_SELECTARG1 = 0,
    TEXTUREOP_SELECTARG2 = 1,
    TEXTUREOP_MODULATE = 2,
    TEXTUREOP_MODULATE2X = 3,
    TEXTUREOP_MODULATE4X = 4,
    TEXTUREOP_ADD = 5,
    TEXTUREOP_ADDSIGNED = 6,
    TEXTUREOP_ADDSIGNED2X = 7,
    TEXTUREOP_SUBTRACT = 8,
    TEXTUREOP_ADDSMOOTH = 9,
    TEXTUREOP_BLENDDIFFUSEALPHA = 10,
    TEXTUREOP_BLENDTEXTUREALPHA = 11,
    TEXTUREOP_BLENDFACTORALPHA = 12,
    TEXTUREOP_BLENDTEXTUREALPHAPM = 13,
    TEXTUREOP_BLENDCURRENTALPHA = 14,
    TEXTUREOP_PREMODULATE = 15,
    TEXTUREOP_MODULATEALPHA_ADDCOLOR = 16,
    TEXTUREOP_MODULATECOLOR_ADDALPHA = 17,
    TEXTUREOP_MODULATEINVALPHA_ADDCOLOR = 18,
    TEXTUREOP_MODULATEINVCOLOR_ADDALPHA = 19,
    TEXTUREOP_BUMPENVMAP = 20,
    TEXTUREOP_BUMPENVMAPLUMINANCE = 21,
    TEXTUREOP_DOTPRODUCT3 = 22,
    TEXTUREOP_MULTIPLYADD = 23,
    TEXTUREOP_LERP = 24,
};

enum _TEXTUREARGUMENT : uint32_t {
    // Plain row numbers without modifier bits: combining TEXTURE (4) with DIFFUSE (1) gives 5,
    // which is simply CONSTANT.
    TEXTUREARGUMENT_CURRENT = 0,
    TEXTUREARGUMENT_DIFFUSE = 1,
    TEXTUREARGUMENT_SPECULAR = 2,
    TEXTUREARGUMENT_TEMP = 3,
    TEXTUREARGUMENT_TEXTURE = 4,
    TEXTUREARGUMENT_CONSTANT = 5,
    TEXTUREARGUMENT_STAGECONSTANT = 6,
};

enum _TEXCOORDMODE : uint32_t {
    TEXCOORDMODE_PASSTHRU = 0,
    TEXCOORDMODE_CAMERASPACENORMAL = 1,
    TEXCOORDMODE_CAMERASPACEPOSITION = 2,
    TEXCOORDMODE_CAMERASPACEREFLECTIONVECTOR = 3,
    TEXCOORDMODE_SPHEREMAP = 4,
};

enum _OUTPUTBLENDOP : uint32_t {
    OUTPUTBLENDOP_ADD = 0,
    OUTPUTBLENDOP_SUBTRACT = 1,
    OUTPUTBLENDOP_REVSUBTRACT = 2,
    OUTPUTBLENDOP_MIN = 3,
    OUTPUTBLENDOP_MAX = 4,
};

enum _OUTPUTBLENDARG : uint32_t {
    OUTPUTBLENDARG_ZERO = 0,
    OUTPUTBLENDARG_ONE = 1,
    // From here to row 9 a factor and its inverse form an even and odd pair, such as SRCALPHA 4
    // and INVSRCALPHA 5. SRCALPHASAT at 10 has no inverse and shifts the later pairs to odd and
    // even (11 and 12, 13 and 14), so flipping the lowest bit does not find the inverse across the
    // whole list.
    OUTPUTBLENDARG_SRCCOLOR = 2,
    OUTPUTBLENDARG_INVSRCCOLOR = 3,
    OUTPUTBLENDARG_SRCALPHA = 4,
    OUTPUTBLENDARG_INVSRCALPHA = 5,
    OUTPUTBLENDARG_DESTALPHA = 6,
    OUTPUTBLENDARG_INVDESTALPHA = 7,
    OUTPUTBLENDARG_DESTCOLOR = 8,
    OUTPUTBLENDARG_INVDESTCOLOR = 9,
    OUTPUTBLENDARG_SRCALPHASAT = 10,
    OUTPUTBLENDARG_BOTHSRCALPHA = 11,
    OUTPUTBLENDARG_BOTHINVSRCALPHA = 12,
    OUTPUTBLENDARG_BLENDFACTOR = 13,
    OUTPUTBLENDARG_INVBLENDFACTOR = 14,
};

enum _TEXTUREADDRESSMODE : uint32_t {
    TEXTUREADDRESSMODE_WRAP = 0,
    TEXTUREADDRESSMODE_MIRROR = 1,
    TEXTUREADDRESSMODE_CLAMP = 2,
    TEXTUREADDRESSMODE_BORDER = 3,
    TEXTUREADDRESSMODE_MIRRORONCE = 4,
};

enum _TEXTUREFILTERTYPE : uint32_t {
    TEXTUREFILTERTYPE_NONE = 0,
    TEXTUREFILTERTYPE_POINT = 1,
    TEXTUREFILTERTYPE_LINEAR = 2,
    TEXTUREFILTERTYPE_ANISOTROPIC = 3,
    TEXTUREFILTERTYPE_PYRAMIDALQUAD = 4,
    TEXTUREFILTERTYPE_GAUSSIANQUAD = 5,
};

enum _TEXCOORDTYPE : uint32_t {
    // The number equals the count of coordinates, so COUNT3 is 3, and 0 is left for the disabled
    // case. A new entry must not break that match.
    TEXCOORDTYPE_DISABLE = 0,
    TEXCOORDTYPE_COUNT1 = 1,
    TEXCOORDTYPE_COUNT2 = 2,
    TEXCOORDTYPE_COUNT3 = 3,
    TEXCOORDTYPE_COUNT4 = 4,
};

enum _COMPAREFUNC : uint32_t {
    // The order is neither logical nor a set of flags: LESS (4) combined with EQUAL (2) gives 6,
    // which is GREATER, while LESS_OR_EQUAL is 5. Zero is NEVER, so a zeroed value does not mean
    // "no test".
    COMPAREFUNC_NEVER = 0,
    COMPAREFUNC_ALWAYS = 1,
    COMPAREFUNC_EQUAL = 2,
    COMPAREFUNC_NOT_EQUAL = 3,
    COMPAREFUNC_LESS = 4,
    COMPAREFUNC_LESS_OR_EQUAL = 5,
    COMPAREFUNC_GREATER = 6,
    COMPAREFUNC_GREATER_OR_EQUAL = 7,
};

enum _STENCILOP : uint32_t {
    STENCILOP_KEEP = 0,
    STENCILOP_ZERO = 1,
    STENCILOP_REPLACE = 2,
    // The saturating pair (3, 4) and the plain pair (6, 7) are separated by INVERT, so the
    // distance from one form to the other is 3, as in INCRSAT 3 and INCR 6.
    STENCILOP_INCRSAT = 3,
    STENCILOP_DECRSAT = 4,
    STENCILOP_INVERT = 5,
    STENCILOP_INCR = 6,
    STENCILOP_DECR = 7,
};

enum _FILLMODE : uint32_t {
    // Zero is POINT; a zero-initialised fill mode therefore does not mean solid, which is 2.
    FILLMODE_POINT = 0,
    FILLMODE_WIREFRAME = 1,
    FILLMODE_SOLID = 2,
};

enum _CULLMODE : uint32_t {
    CULLMODE_NONE = 0,
    CULLMODE_CW = 1,
    CULLMODE_CCW = 2,
};

// The axis of a texture stage's sampler that an address mode applies to.
enum TextureAddress : uint32_t {
    // Selects an axis and is not itself an address mode. Both kinds of enumerator convert silently
    // to uint32_t, so the compiler does not notice when they are swapped in a uint32_t argument.
    TEXTURE_ADDRESS_U = 0,
    TEXTURE_ADDRESS_V = 1,
    TEXTURE_ADDRESS_W = 2,
};

// The filtering a texture stage's filter type applies to: minification,
// magnification, or between mipmap levels.
enum TextureFilter : uint32_t {
    TEXTURE_FILTER_MIN = 0,
    TEXTURE_FILTER_MAG = 1,
    TEXTURE_FILTER_MIP = 2,
};

// Texture-stage colour or alpha operation.
class TEXTUREOP : public ENUMTable<TEXTUREOP, 25> {
public:
    TEXTUREOP() = default;
    // Explicit, so a bare number is not turned into a temporary parameter where a TEXTUREOP is
    // expected. Enumerators of _TEXTUREOP convert to uint32_t and can be passed without a cast.
    explicit TEXTUREOP(uint32_t value) : ENUMTable(value) {}
    TEXTUREOP(const TEXTUREOP&) = default;
    // Declaring an assignment here hides the ones inherited from ENUMTable; the using-declaration
    // below makes them callable again on this class.
    TEXTUREOP& operator=(const TEXTUREOP&) = default;
    using ENUMTable::operator=;

private:
    // The table is private, so the base needs friendship to reach it through the derived type. The
    // count is part of the base's type: if it differed from the one in the base clause, a
    // different class would become the friend.
    friend class ENUMTable<TEXTUREOP, 25>;
    // Indexes 0 to 24 match the enumerators, and index 25 is the additional element. The table is
    // static, so all parameters of this class share one copy.
    static const EnumInfo m_enumInfo[25 + 1];
};

// Texture-stage argument.
class TEXTUREARGUMENT : public ENUMTable<TEXTUREARGUMENT, 7> {
public:
    TEXTUREARGUMENT() = default;
    explicit TEXTUREARGUMENT(uint32_t value) : ENUMTable(value) {}
    TEXTUREARGUMENT(const TEXTUREARGUMENT&) = default;
    TEXTUREARGUMENT& operator=(const TEXTUREARGUMENT&) = default;
    using ENUMTable::operator=;

private:
    friend class ENUMTable<TEXTUREARGUMENT, 7>;
    static const EnumInfo m_enumInfo[7 + 1];
};

// Texture-coordinate generation mode.
class TEXCOORDMODE : public ENUMTable<TEXCOORDMODE, 5> {
public:
    TEXCOORDMODE() = default;
    // The same number means different things in the two texture-coordinate classes: 4 is SPHEREMAP
    // here but COUNT4 in TEXCOORDTYPE.
    explicit TEXCOORDMODE(uint32_t value) : ENUMTable(value) {}
    TEXCOORDMODE(const TEXCOORDMODE&) = default;
    TEXCOORDMODE& operator=(const TEXCOORDMODE&) = default;
    using ENUMTable::operator=;

private:
    friend class ENUMTable<TEXCOORDMODE, 5>;
    static const EnumInfo m_enumInfo[5 + 1];
};

// Frame-buffer blend operation.
class OUTPUTBLENDOP : public ENUMTable<OUTPUTBLENDOP, 5> {
public:
    OUTPUTBLENDOP() = default;
    explicit OUTPUTBLENDOP(uint32_t value) : ENUMTable(value) {}
    OUTPUTBLENDOP(const OUTPUTBLENDOP&) = default;
    OUTPUTBLENDOP& operator=(const OUTPUTBLENDOP&) = default;
    using ENUMTable::operator=;

private:
    friend class ENUMTable<OUTPUTBLENDOP, 5>;
    static const EnumInfo m_enumInfo[5 + 1];
};

// Frame-buffer blend factor.
class OUTPUTBLENDARG : public ENUMTable<OUTPUTBLENDARG, 15> {
public:
    OUTPUTBLENDARG() = default;
    explicit OUTPUTBLENDARG(uint32_t value) : ENUMTable(value) {}
    OUTPUTBLENDARG(const OUTPUTBLENDARG&) = default;
    OUTPUTBLENDARG& operator=(const OUTPUTBLENDARG&) = default;
    using ENUMTable::operator=;

private:
    friend class ENUMTable<OUTPUTBLENDARG, 15>;
    static const EnumInfo m_enumInfo[15 + 1];
};

// Texture address mode.
class TEXTUREADDRESSMODE : public ENUMTable<TEXTUREADDRESSMODE, 5> {
public:
    TEXTUREADDRESSMODE() = default;
    explicit TEXTUREADDRESSMODE(uint32_t value) : ENUMTable(value) {}
    TEXTUREADDRESSMODE(const TEXTUREADDRESSMODE&) = default;
    TEXTUREADDRESSMODE& operator=(const TEXTUREADDRESSMODE&) = default;
    using ENUMTable::operator=;

private:
    friend class ENUMTable<TEXTUREADDRESSMODE, 5>;
    static const EnumInfo m_enumInfo[5 + 1];
};

// Texture filter.
class TEXTUREFILTERTYPE : public ENUMTable<TEXTUREFILTERTYPE, 6> {
public:
    TEXTUREFILTERTYPE() = default;
    // Expects a TEXTUREFILTERTYPE_ value. A TEXTURE_FILTER_ selector would compile as well:
    // TEXTURE_FILTER_MIP is 2 and would be read here as LINEAR.
    explicit TEXTUREFILTERTYPE(uint32_t value) : ENUMTable(value) {}
    TEXTUREFILTERTYPE(const TEXTUREFILTERTYPE&) = default;
    TEXTUREFILTERTYPE& operator=(const TEXTUREFILTERTYPE&) = default;
    using ENUMTable::operator=;

private:
    friend class ENUMTable<TEXTUREFILTERTYPE, 6>;
    static const EnumInfo m_enumInfo[6 + 1];
};

// Texture-coordinate count (transform type).
class TEXCOORDTYPE : public ENUMTable<TEXCOORDTYPE, 5> {
public:
    TEXCOORDTYPE() = default;
    // Because rows equal counts, a coordinate count from 1 to 4 can be passed as it is.
    explicit TEXCOORDTYPE(uint32_t value) : ENUMTable(value) {}
    TEXCOORDTYPE(const TEXCOORDTYPE&) = default;
    TEXCOORDTYPE& operator=(const TEXCOORDTYPE&) = default;
    using ENUMTable::operator=;

private:
    friend class ENUMTable<TEXCOORDTYPE, 5>;
    static const EnumInfo m_enumInfo[5 + 1];
};

// Comparison function.
class COMPAREFUNC : public ENUMTable<COMPAREFUNC, 8> {
public:
    COMPAREFUNC() = default;
    explicit COMPAREFUNC(uint32_t value) : ENUMTable(value) {}
    COMPAREFUNC(const COMPAREFUNC&) = default;
    COMPAREFUNC& operator=(const COMPAREFUNC&) = default;
    using ENUMTable::operator=;

private:
    friend class ENUMTable<COMPAREFUNC, 8>;
    // The rows follow the numbering of _COMPAREFUNC, so row 1 belongs to ALWAYS and row 7 to
    // GREATER_OR_EQUAL.
    static const EnumInfo m_enumInfo[8 + 1];
};

// Stencil operation.
class STENCILOP : public ENUMTable<STENCILOP, 8> {
public:
    STENCILOP() = default;
    explicit STENCILOP(uint32_t value) : ENUMTable(value) {}
    STENCILOP(const STENCILOP&) = default;
    STENCILOP& operator=(const STENCILOP&) = default;
    using ENUMTable::operator=;

private:
    friend class ENUMTable<STENCILOP, 8>;
    static const EnumInfo m_enumInfo[8 + 1];
};

// Polygon fill mode.
class FILLMODE : public ENUMTable<FILLMODE, 3> {
public:
    FILLMODE() = default;
    explicit FILLMODE(uint32_t value) : ENUMTable(value) {}
    FILLMODE(const FILLMODE&) = default;
    FILLMODE& operator=(const FILLMODE&) = default;
    using ENUMTable::operator=;

private:
    friend class ENUMTable<FILLMODE, 3>;
    static const EnumInfo m_enumInfo[3 + 1];
};

// Face culling mode.
class CULLMODE : public ENUMTable<CULLMODE, 3> {
public:
    CULLMODE() = default;
    explicit CULLMODE(uint32_t value) : ENUMTable(value) {}
    CULLMODE(const CULLMODE&) = default;
    CULLMODE& operator=(const CULLMODE&) = default;
    using ENUMTable::operator=;

private:
    friend class ENUMTable<CULLMODE, 3>;
    // Three culling values need four elements here; adding a mode means raising the 3 in the base
    // clause, the friend declaration and this size together.
    static const EnumInfo m_enumInfo[3 + 1];
};

} // namespace orvo
