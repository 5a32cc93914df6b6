/*
 * Supplies the text tables behind the rendering enumerations, one row per value with an
 * identifier, a short label, a description and a flag. Each table closes with a row of empty
 * strings whose flag is true, and its size is written as the number of values plus that row.
 * Adding a value therefore means raising the first number too: a surplus row does not compile,
 * while a size raised without a row leaves a value-initialised element after the closing one.
 * ENUM::Set compares text with strcmp, so changing a string, even its case or blanks, can stop
 * existing text from matching.
 */
#include <orvo/ParameterRenderEnum.h>

namespace orvo {

// The descriptions give the arithmetic that tells similar operations apart. With arg1 = arg2 =
// 0.5, add gives 1.0, addSigned 0.5, addSigned2x 1.0 and addSmooth 0.75. In lerp arg1 is the
// weight: 0.25 takes a quarter of arg2 and three quarters of arg3. The plain alpha blends weight
// both arguments, whereas the PM variant adds arg1 unweighted, which suits a colour already
// multiplied by its alpha.
const ENUM::EnumInfo TEXTUREOP::m_enumInfo[25 + 1] = {
    {"TEXTUREOP_SELECTARG1", "selectArgument1", "current = arg1", false},
    {"TEXTUREOP_SELECTARG2", "selectArgument2", "current = arg2", false},
    {"TEXTUREOP_MODULATE", "mul", "current = arg1 * arg2", false},
    {"TEXTUREOP_MODULATE2X", "mul2x", "current = arg1 * arg2 * 2", false},
    {"TEXTUREOP_MODULATE4X", "mul4x", "current = arg1 * arg2 * 4", false},
    {"TEXTUREOP_ADD", "add", "current = arg1 + arg2", false},
    {"TEXTUREOP_ADDSIGNED", "addSigned", "current = arg1 + arg2 - 0.5", false},
    {"TEXTUREOP_ADDSIGNED2X", "addSigned2x", "current = (arg1 + arg2-0.5)* 2", false},
    {"TEXTUREOP_SUBTRACT", "sub", "current = arg1 - arg2", false},
    {"TEXTUREOP_ADDSMOOTH", "addSmooth", "current = arg1 + arg2(1-arg1)", false},
    {"TEXTUREOP_BLENDDIFFUSEALPHA", "blendDiffuseAlpha", "current = arg1(alphaDiffuse) + arg2(1-alphaDiffuse)", false},
    {"TEXTUREOP_BLENDTEXTUREALPHA", "blendTextureAlpha", "current = arg1(alphaTexture) + arg2(1-alphaTexture)", false},
    {"TEXTUREOP_BLENDFACTORALPHA", "blendFactorAlpha", "current = arg1(alphaConstant) + arg2(1-alphaConstant)", false},
    {"TEXTUREOP_BLENDTEXTUREALPHAPM", "blendTextureAlphaPM", "current = arg1 + arg2(1-alphaTexture)", false},
    {"TEXTUREOP_BLENDCURRENTALPHA", "blendCurrentAlpha", "current = arg1(alphaCurrent) + arg2(1-alphaCurrent)", false},
    {"TEXTUREOP_PREMODULATE", "preModulate", "current = arg1, Current(stage+1) = arg1 * texture(stage+1)", false},
    {"TEXTUREOP_MODULATEALPHA_ADDCOLOR", "modulateAlpha_AddColor", "current = arg1.RGB + (arg1.A * arg2.RGB)", false},
    {"TEXTUREOP_MODULATECOLOR_ADDALPHA", "modulateColor_AddAlpha", "current = (arg1.RGB * arg2.RGB) + arg1.A", false},
    {"TEXTUREOP_MODULATEINVALPHA_ADDCOLOR", "modulateInvAlpha_AddColor", "current = (1-arg1.A)*arg2.RGB + arg1.RGB", false},
    {"TEXTUREOP_MODULATEINVCOLOR_ADDALPHA", "modulateInvColor_AddAlpha", "current = (1-arg1.RGB)*arg2.RGB + arg1.A", false},
    {"TEXTUREOP_BUMPENVMAP", "bumpEnvMap", "current = per-pixel bump without luminance", false},
    {"TEXTUREOP_BUMPENVMAPLUMINANCE", "bumpEnvMapLuminance", "current = per-pixel bump with luminance", false},
    {"TEXTUREOP_DOTPRODUCT3", "dot3", "current = arg1.R*arg2.R + arg1.G*arg2.G + arg1.B*arg2.B", false},
    {"TEXTUREOP_MULTIPLYADD", "multiplyAdd", "current = arg1 + arg2*arg3", false},
    {"TEXTUREOP_LERP", "lerp", "current = (arg1)*arg2 + (1-arg1)*arg3", false},
    {"", "", "", true},
};

// The label cannot be derived from the identifier: CURRENT is labelled LastStage, meaning the
// result of the stage before. The two constants differ in scope, the second belonging to one
// stage, and Temporary is the row described as writable as well as readable.
const ENUM::EnumInfo TEXTUREARGUMENT::m_enumInfo[7 + 1] = {
    {"TEXTUREARGUMENT_CURRENT", "LastStage", "The texture argument is the result of the previous blending stage", false},
    {"TEXTUREARGUMENT_DIFFUSE", "Diffuse Color", "The texture argument is the diffuse color interpolated from vertex components during Gouraud shading", false},
    {"TEXTUREARGUMENT_SPECULAR", "Specular Color", "The texture argument is the specular color interpolated from vertex components during Gouraud shading", false},
    {"TEXTUREARGUMENT_TEMP", "Temporary", "The texture argument is a temporary register color for read or write", false},
    {"TEXTUREARGUMENT_TEXTURE", "Texture", "The texture argument is the texture color for this texture stage", false},
    {"TEXTUREARGUMENT_CONSTANT", "Constant Color", "The texture argument is a constant color", false},
    {"TEXTUREARGUMENT_STAGECONSTANT", "Stage Constant Color", "The texture argument is a constant color for this stage", false},
    {"", "", "", true},
};

// PassThru keeps the coordinates as they come, while the three camera space rows replace them with
// a vector taken from the vertex: its normal, its position or its reflection vector.
const ENUM::EnumInfo TEXCOORDMODE::m_enumInfo[5 + 1] = {
    {"TEXCOORDMODE_PASSTHRU", "PassThru", "Unmodified texture coordinates", false},
    {"TEXCOORDMODE_CAMERASPACENORMAL", "CameraSpaceNormal", "Use the camera space vertex normal as the input texture coordinates", false},
    {"TEXCOORDMODE_CAMERASPACEPOSITION", "CameraSpacePosition", "Use the camera space vertex position as the input texture coordinates", false},
    {"TEXCOORDMODE_CAMERASPACEREFLECTIONVECTOR", "CameraSpaceReflectionVector", "Use the camera space reflection vector as the input texture coordinates", false},
    {"TEXCOORDMODE_SPHEREMAP", "SphereMap", "Use the specified texture coordinates for sphere mapping", false},
    {"", "", "", true},
};

// Operand order matters for the two subtractions. With source 0.25 and destination 0.75, Sub gives
// -0.5 before any clamping and RevSub gives 0.5, while Min picks 0.25 and Max 0.75.
const ENUM::EnumInfo OUTPUTBLENDOP::m_enumInfo[5 + 1] = {
    {"OUTPUTBLENDOP_ADD", "Add", "Source + Destination", false},
    {"OUTPUTBLENDOP_SUBTRACT", "Sub", "Source - Destination", false},
    {"OUTPUTBLENDOP_REVSUBTRACT", "RevSub", "Destination - Source", false},
    {"OUTPUTBLENDOP_MIN", "Min", "minimum(source,destination)", false},
    {"OUTPUTBLENDOP_MAX", "Max", "maximum(source,destination)", false},
    {"", "", "", true},
};

// Two rows before the end, BOTHSRCALPHA and BOTHINVSRCALPHA, also carry a true flag and empty
// texts, so neither the flag nor an empty label alone marks the end of this table; the closing row
// also has an empty identifier. They keep their place so that the blend factor rows after them do
// not move up. For the saturate row, source alpha 0.75 and destination alpha 0.5 give f =
// min(0.75, 0.5) = 0.5, hence the factor (0.5, 0.5, 0.5, 1).
const ENUM::EnumInfo OUTPUTBLENDARG::m_enumInfo[15 + 1] = {
    {"OUTPUTBLENDARG_ZERO", "0", "Blend factor is (0, 0, 0, 0)", false},
    {"OUTPUTBLENDARG_ONE", "1", "Blend factor is (1, 1, 1, 1)", false},
    {"OUTPUTBLENDARG_SRCCOLOR", "Source color", "Blend factor is (Rs,Gs,Bs,As)", false},
    {"OUTPUTBLENDARG_INVSRCCOLOR", "1 - Source color", "Blend factor is (1 - Rs, 1 - Gs, 1 - Bs, 1 - As)", false},
    {"OUTPUTBLENDARG_SRCALPHA", "Source alpha", "Blend factor is (As, As, As, As)", false},
    {"OUTPUTBLENDARG_INVSRCALPHA", "1 - Source alpha", "Blend factor is ( 1 - As, 1 - As, 1 - As, 1 - As)", false},
    {"OUTPUTBLENDARG_DESTALPHA", "Destination alpha", "Blend factor is (Ad, Ad, Ad, Ad)", false},
    {"OUTPUTBLENDARG_INVDESTALPHA", "1 - Destination alpha", "Blend factor is (1 - Ad, 1 - Ad, 1 - Ad, 1 - Ad)", false},
    {"OUTPUTBLENDARG_DESTCOLOR", "Destination color", "Blend factor is (Rd, Gd, Bd, Ad)", false},
    {"OUTPUTBLENDARG_INVDESTCOLOR", "1 - Destination color", "Blend factor is (1 - Rd, 1 - Gd, 1 - Bd, 1 - Ad)", false},
    {"OUTPUTBLENDARG_SRCALPHASAT", "Source alpha saturate", "Blend factor is (f, f, f, 1); f = min(A, 1 - Ad)", false},
    {"OUTPUTBLENDARG_BOTHSRCALPHA", "", "", true},
    {"OUTPUTBLENDARG_BOTHINVSRCALPHA", "", "", true},
    {"OUTPUTBLENDARG_BLENDFACTOR", "Blend Factor", "Constant color blending factor", false},
    {"OUTPUTBLENDARG_INVBLENDFACTOR", "1 - Blend Factor", "Inverted constant color-blending factor", false},
    {"", "", "", true},
};

// A coordinate of 1.25 shows the difference: Wrap samples at 0.25, Mirror at 0.75, Clamp at 1.0,
// and Border returns the border colour. Mirror once differs from Clamp below zero: -0.25 samples
// at 0.25 instead of 0.
const ENUM::EnumInfo TEXTUREADDRESSMODE::m_enumInfo[5 + 1] = {
    {"TEXTUREADDRESSMODE_WRAP", "Wrap", "Tile the texture at every integer junction.", false},
    {"TEXTUREADDRESSMODE_MIRROR", "Mirror", "Tile the texture at every integer junction but the texture is mirrored at every odd tile. ", false},
    {"TEXTUREADDRESSMODE_CLAMP", "Clamp", "Texture coordinates outside the range [0.0, 1.0] are set to the texture color at 0.0 or 1.0, respectively. ", false},
    {"TEXTUREADDRESSMODE_BORDER", "Border", "Texture coordinates outside the range [0.0, 1.0] are set to the border color. ", false},
    {"TEXTUREADDRESSMODE_MIRRORONCE", "Mirror once", "Takes the absolute value of the texture coordinate (thus, mirroring around 0), and then clamps to the maximum value [-1.0, 1.0]. ", false},
    {"", "", "", true},
};

// Not every row fits every use of a filter. None is described in terms of mipmapping, while the
// two quad filters are described for magnification or minification alone.
const ENUM::EnumInfo TEXTUREFILTERTYPE::m_enumInfo[6 + 1] = {
    {"TEXTUREFILTERTYPE_NONE", "None", "Mipmapping disabled. The rasterizer should use the magnification filter instead.", false},
    {"TEXTUREFILTERTYPE_POINT", "Point", "The texel with coordinates nearest to the desired pixel value is used. Nearest Mipmapping level is choosen by the rasterizer.", false},
    {"TEXTUREFILTERTYPE_LINEAR", "Linear", "Bilinear filtering is used (trilinear in case of mipmap).  A weighted average of the texels surrounding the desired pixel is used.", false},
    {"TEXTUREFILTERTYPE_ANISOTROPIC", "Anisotropic", "Compensates for distortion caused by the difference in angle between the texture polygon and the plane of the screen. ", false},
    {"TEXTUREFILTERTYPE_PYRAMIDALQUAD", "Pyramidal quad", "A 4-sample tent filter used as a texture magnification or minification filter.", false},
    {"TEXTUREFILTERTYPE_GAUSSIANQUAD", "Gaussian quad", "A 4-sample Gaussian filter used as a texture magnification or minification filter.", false},
    {"", "", "", true},
};

// A row's position equals the number of coordinates it stands for: Disable is at 0 and 4d at 4.
// Inserting a row in between would break that match.
const ENUM::EnumInfo TEXCOORDTYPE::m_enumInfo[5 + 1] = {
    {"TEXCOORDTYPE_DISABLE", "Disable", "Texture coordinates are passed directly to the rasterizer.", false},
    {"TEXCOORDTYPE_COUNT1", "1d", "The rasterizer should expect 1-D texture coordinates.", false},
    {"TEXCOORDTYPE_COUNT2", "2d", "The rasterizer should expect 2-D texture coordinates.", false},
    {"TEXCOORDTYPE_COUNT3", "3d", "The rasterizer should expect 3-D texture coordinates.", false},
    {"TEXCOORDTYPE_COUNT4", "4d", "The rasterizer should expect 4-D texture coordinates.", false},
    {"", "", "", true},
};

// The new pixel is the left operand. For a new value of 0.4 against a current 0.5, Less, Less or
// equal and Not equal accept it; at 0.5 against 0.5, Equal and both of the or-equal rows do. The
// first two rows ignore the values.
const ENUM::EnumInfo COMPAREFUNC::m_enumInfo[8 + 1] = {
    {"COMPAREFUNC_NEVER", "Never", "Always fail the test.", false},
    {"COMPAREFUNC_ALWAYS", "Always", "Always pass the test.", false},
    {"COMPAREFUNC_EQUAL", "Equal", "Accept the new pixel if its value equals the value of the current pixel.", false},
    {"COMPAREFUNC_NOT_EQUAL", "Not equal", "Accept the new pixel if its value does not equal the value of the current pixel.", false},
    {"COMPAREFUNC_LESS", "Less", "Accept the new pixel if its value is less than the value of the current pixel.", false},
    {"COMPAREFUNC_LESS_OR_EQUAL", "Less or equal", "Accept the new pixel if its value is less than or equal to the value of the current pixel.", false},
    {"COMPAREFUNC_GREATER", "Greater", "Accept the new pixel if its value is greater than the value of the current pixel.", false},
    {"COMPAREFUNC_GREATER_OR_EQUAL", "Greater or equal", "Accept the new pixel if its value is greater than or equal to the value of the current pixel.", false},
    {"", "", "", true},
};

// The saturating and the plain steps differ at the ends of the range. In an 8-bit buffer,
// Increment saturate keeps 255 at 255 while Increment wraps it to 0; Decrement saturate keeps 0 at
// 0 while Decrement wraps it to 255. Invert turns 0x0F into 0xF0.
const ENUM::EnumInfo STENCILOP::m_enumInfo[8 + 1] = {
    {"STENCILOP_KEEP", "Keep", "Do not update the entry in the stencil buffer. This is the default value.", false},
    {"STENCILOP_ZERO", "Zero", "Set the stencil-buffer entry to 0.", false},
    {"STENCILOP_REPLACE", "Replace", "Replace the stencil-buffer entry with reference value.", false},
    {"STENCILOP_INCRSAT", "Increment saturate", "Increment the stencil-buffer entry, clamping to the maximum value.", false},
    {"STENCILOP_DECRSAT", "Decrement saturate", "Decrement the stencil-buffer entry, clamping to zero.", false},
    {"STENCILOP_INVERT", "Invert", "Invert the bits in the stencil-buffer entry.", false},
    {"STENCILOP_INCR", "Increment", "Increment the stencil-buffer entry, wrapping to zero if the new value exceeds the maximum value.", false},
    {"STENCILOP_DECR", "Decrement", "Decrement the stencil-buffer entry, wrapping to the maximum value if the new value is less than zero.", false},
    {"", "", "", true},
};

// The rows go from least to most of a triangle drawn: its points, its edges, then its whole area.
const ENUM::EnumInfo FILLMODE::m_enumInfo[3 + 1] = {
    {"FILLMODE_POINT", "Point", "Only points are drawn.", false},
    {"FILLMODE_WIREFRAME", "Wireframe", "Only edges are drawn.", false},
    {"FILLMODE_SOLID", "Solid", "Whole triangles are drawn.", false},
    {"", "", "", true},
};

// The row names the winding that is removed, not the one that stays: Clockwise drops clockwise
// faces and leaves counterclockwise ones visible.
const ENUM::EnumInfo CULLMODE::m_enumInfo[3 + 1] = {
    {"CULLMODE_NONE", "None", "Do not cull back faces.", false},
    {"CULLMODE_CW", "Clockwise", "Cull back faces with clockwise vertices.", false},
    {"CULLMODE_CCW", "Counter Clockwise", "Cull back faces with counterclockwise vertices.", false},
    {"", "", "", true},
};

} // namespace orvo
