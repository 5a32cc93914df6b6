/*
 * Compares the texts and numbers of twelve render enumerations with a literal table. The main test
 * walks the rows in order, builds the matching parameter object whenever the table name changes,
 * and asks it for the symbol, name, description and validity of each value. It then sets the
 * parameter by symbol and expects the row's number back. When a table's rows are used up, the
 * first value behind them must be invalid and have empty texts, so an enumeration with more or
 * fewer entries than rows is noticed. A second test fixes some constants at compile time.
 */
#include <orvo/ParameterRenderEnum.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace orvo_test {
namespace {

// Every row of every render enumeration, as files, tools and capability
// keys read them: symbol, display name, description (trailing spaces
// included) and whether the value may be chosen.
struct Row {
    // Selects the class in MakeTable. The test notices a new table only by comparing this text
    // with that of the row before, so all rows of one table have to stand together; a table split
    // in two would be built afresh and expected to start at 0 again.
    const char* table;
    // The number is written out instead of using the constant, so a constant that moved does not
    // move the expectation with it. Within a table the values count up from 0 without gaps.
    uint32_t value;
    // Used in both directions: expected as the text of the value, and passed to Set to find the
    // value again. It therefore has to be unique within its table.
    const char* symbol;
    // The display text follows no rule that would derive it from the symbol: TEXTUREOP_MODULATE is
    // shown as "mul" and OUTPUTBLENDARG_ZERO as "0". It has to be listed for each row.
    const char* name;
    // Compared character by character, so spelling, double spaces and a blank at the end all
    // count. Tidying a text here makes the test fail unless the enumeration's own text changes as
    // well.
    const char* description;
    // False in just two rows, OUTPUTBLENDARG 11 and 12. These keep their number and symbol but
    // have an empty name and description, so the values behind them, 13 and 14, stay in place.
    bool valid;
};

// A new value goes at the end of its table's block with the next number, since the test counts
// along and takes the number of rows as the table's end. For example, a fourth CULLMODE row would
// carry the value 3, and GetEnumMaxValue would then have to answer 4. A whole new table also needs
// its own branch in MakeTable.
const Row kRows[] = {
    {"TEXTUREOP", 0, "TEXTUREOP_SELECTARG1", "selectArgument1", "current = arg1", true},
    {"TEXTUREOP", 1, "TEXTUREOP_SELECTARG2", "selectArgument2", "current = arg2", true},
    {"TEXTUREOP", 2, "TEXTUREOP_MODULATE", "mul", "current = arg1 * arg2", true},
    {"TEXTUREOP", 3, "TEXTUREOP_MODULATE2X", "mul2x", "current = arg1 * arg2 * 2", true},
    {"TEXTUREOP", 4, "TEXTUREOP_MODULATE4X", "mul4x", "current = arg1 * arg2 * 4", true},
    {"TEXTUREOP", 5, "TEXTUREOP_ADD", "add", "current = arg1 + arg2", true},
    {"TEXTUREOP", 6, "TEXTUREOP_ADDSIGNED", "addSigned", "current = arg1 + arg2 - 0.5", true},
    {"TEXTUREOP", 7, "TEXTUREOP_ADDSIGNED2X", "addSigned2x", "current = (arg1 + arg2-0.5)* 2", true},
    {"TEXTUREOP", 8, "TEXTUREOP_SUBTRACT", "sub", "current = arg1 - arg2", true},
    {"TEXTUREOP", 9, "TEXTUREOP_ADDSMOOTH", "addSmooth", "current = arg1 + arg2(1-arg1)", true},
    {"TEXTUREOP", 10, "TEXTUREOP_BLENDDIFFUSEALPHA", "blendDiffuseAlpha", "current = arg1(alphaDiffuse) + arg2(1-alphaDiffuse)", true},
    {"TEXTUREOP", 11, "TEXTUREOP_BLENDTEXTUREALPHA", "blendTextureAlpha", "current = arg1(alphaTexture) + arg2(1-alphaTexture)", true},
    {"TEXTUREOP", 12, "TEXTUREOP_BLENDFACTORALPHA", "blendFactorAlpha", "current = arg1(alphaConstant) + arg2(1-alphaConstant)", true},
    {"TEXTUREOP", 13, "TEXTUREOP_BLENDTEXTUREALPHAPM", "blendTextureAlphaPM", "current = arg1 + arg2(1-alphaTexture)", true},
    {"TEXTUREOP", 14, "TEXTUREOP_BLENDCURRENTALPHA", "blendCurrentAlpha", "current = arg1(alphaCurrent) + arg2(1-alphaCurrent)", true},
    {"TEXTUREOP", 15, "TEXTUREOP_PREMODULATE", "preModulate", "current = arg1, Current(stage+1) = arg1 * texture(stage+1)", true},
    {"TEXTUREOP", 16, "TEXTUREOP_MODULATEALPHA_ADDCOLOR", "modulateAlpha_AddColor", "current = arg1.RGB + (arg1.A * arg2.RGB)", true},
    {"TEXTUREOP", 17, "TEXTUREOP_MODULATECOLOR_ADDALPHA", "modulateColor_AddAlpha", "current = (arg1.RGB * arg2.RGB) + arg1.A", true},
    {"TEXTUREOP", 18, "TEXTUREOP_MODULATEINVALPHA_ADDCOLOR", "modulateInvAlpha_AddColor", "current = (1-arg1.A)*arg2.RGB + arg1.RGB", true},
    {"TEXTUREOP", 19, "TEXTUREOP_MODULATEINVCOLOR_ADDALPHA", "modulateInvColor_AddAlpha", "current = (1-arg1.RGB)*arg2.RGB + arg1.A", true},
    {"TEXTUREOP", 20, "TEXTUREOP_BUMPENVMAP", "bumpEnvMap", "current = per-pixel bump without luminance", true},
    {"TEXTUREOP", 21, "TEXTUREOP_BUMPENVMAPLUMINANCE", "bumpEnvMapLuminance", "current = per-pixel bump with luminance", true},
    {"TEXTUREOP", 22, "TEXTUREOP_DOTPRODUCT3", "dot3", "current = arg1.R*arg2.R + arg1.G*arg2.G + arg1.B*arg2.B", true},
    {"TEXTUREOP", 23, "TEXTUREOP_MULTIPLYADD", "multiplyAdd", "current = arg1 + arg2*arg3", true},
    {"TEXTUREOP", 24, "TEXTUREOP_LERP", "lerp", "current = (arg1)*arg2 + (1-arg1)*arg3", true},
    {"TEXTUREARGUMENT", 0, "TEXTUREARGUMENT_CURRENT", "LastStage", "The texture argument is the result of the previous blending stage", true},
    {"TEXTUREARGUMENT", 1, "TEXTUREARGUMENT_DIFFUSE", "Diffuse Color", "The texture argument is the diffuse color interpolated from vertex components during Gouraud shading", true},
    {"TEXTUREARGUMENT", 2, "TEXTUREARGUMENT_SPECULAR", "Specular Color", "The texture argument is the specular color interpolated from vertex components during Gouraud shading", true},
    {"TEXTUREARGUMENT", 3, "TEXTUREARGUMENT_TEMP", "Temporary", "The texture argument is a temporary register color for read or write", true},
    {"TEXTUREARGUMENT", 4, "TEXTUREARGUMENT_TEXTURE", "Texture", "The texture argument is the texture color for this texture stage", true},
    {"TEXTUREARGUMENT", 5, "TEXTUREARGUMENT_CONSTANT", "Constant Color", "The texture argument is a constant color", true},
    {"TEXTUREARGUMENT", 6, "TEXTUREARGUMENT_STAGECONSTANT", "Stage Constant Color", "The texture argument is a constant color for this stage", true},
    {"TEXCOORDMODE", 0, "TEXCOORDMODE_PASSTHRU", "PassThru", "Unmodified texture coordinates", true},
    {"TEXCOORDMODE", 1, "TEXCOORDMODE_CAMERASPACENORMAL", "CameraSpaceNormal", "Use the camera space vertex normal as the input texture coordinates", true},
    {"TEXCOORDMODE", 2, "TEXCOORDMODE_CAMERASPACEPOSITION", "CameraSpacePosition", "Use the camera space vertex position as the input texture coordinates", true},
    {"TEXCOORDMODE", 3, "TEXCOORDMODE_CAMERASPACEREFLECTIONVECTOR", "CameraSpaceReflectionVector", "Use the camera space reflection vector as the input texture coordinates", true},
    {"TEXCOORDMODE", 4, "TEXCOORDMODE_SPHEREMAP", "SphereMap", "Use the specified texture coordinates for sphere mapping", true},
    {"OUTPUTBLENDOP", 0, "OUTPUTBLENDOP_ADD", "Add", "Source + Destination", true},
    {"OUTPUTBLENDOP", 1, "OUTPUTBLENDOP_SUBTRACT", "Sub", "Source - Destination", true},
    {"OUTPUTBLENDOP", 2, "OUTPUTBLENDOP_REVSUBTRACT", "RevSub", "Destination - Source", true},
    {"OUTPUTBLENDOP", 3, "OUTPUTBLENDOP_MIN", "Min", "minimum(source,destination)", true},
    {"OUTPUTBLENDOP", 4, "OUTPUTBLENDOP_MAX", "Max", "maximum(source,destination)", true},
    {"OUTPUTBLENDARG", 0, "OUTPUTBLENDARG_ZERO", "0", "Blend factor is (0, 0, 0, 0)", true},
    {"OUTPUTBLENDARG", 1, "OUTPUTBLENDARG_ONE", "1", "Blend factor is (1, 1, 1, 1)", true},
    {"OUTPUTBLENDARG", 2, "OUTPUTBLENDARG_SRCCOLOR", "Source color", "Blend factor is (Rs,Gs,Bs,As)", true},
    {"OUTPUTBLENDARG", 3, "OUTPUTBLENDARG_INVSRCCOLOR", "1 - Source color", "Blend factor is (1 - Rs, 1 - Gs, 1 - Bs, 1 - As)", true},
    {"OUTPUTBLENDARG", 4, "OUTPUTBLENDARG_SRCALPHA", "Source alpha", "Blend factor is (As, As, As, As)", true},
    {"OUTPUTBLENDARG", 5, "OUTPUTBLENDARG_INVSRCALPHA", "1 - Source alpha", "Blend factor is ( 1 - As, 1 - As, 1 - As, 1 - As)", true},
    {"OUTPUTBLENDARG", 6, "OUTPUTBLENDARG_DESTALPHA", "Destination alpha", "Blend factor is (Ad, Ad, Ad, Ad)", true},
    {"OUTPUTBLENDARG", 7, "OUTPUTBLENDARG_INVDESTALPHA", "1 - Destination alpha", "Blend factor is (1 - Ad, 1 - Ad, 1 - Ad, 1 - Ad)", true},
    {"OUTPUTBLENDARG", 8, "OUTPUTBLENDARG_DESTCOLOR", "Destination color", "Blend factor is (Rd, Gd, Bd, Ad)", true},
    {"OUTPUTBLENDARG", 9, "OUTPUTBLENDARG_INVDESTCOLOR", "1 - Destination color", "Blend factor is (1 - Rd, 1 - Gd, 1 - Bd, 1 - Ad)", true},
    {"OUTPUTBLENDARG", 10, "OUTPUTBLENDARG_SRCALPHASAT", "Source alpha saturate", "Blend factor is (f, f, f, 1); f = min(A, 1 - Ad)", true},
    {"OUTPUTBLENDARG", 11, "OUTPUTBLENDARG_BOTHSRCALPHA", "", "", false},
    {"OUTPUTBLENDARG", 12, "OUTPUTBLENDARG_BOTHINVSRCALPHA", "", "", false},
    {"OUTPUTBLENDARG", 13, "OUTPUTBLENDARG_BLENDFACTOR", "Blend Factor", "Constant color blending factor", true},
    {"OUTPUTBLENDARG", 14, "OUTPUTBLENDARG_INVBLENDFACTOR", "1 - Blend Factor", "Inverted constant color-blending factor", true},
    {"TEXTUREADDRESSMODE", 0, "TEXTUREADDRESSMODE_WRAP", "Wrap", "Tile the texture at every integer junction.", true},
    {"TEXTUREADDRESSMODE", 1, "TEXTUREADDRESSMODE_MIRROR", "Mirror", "Tile the texture at every integer junction but the texture is mirrored at every odd tile. ", true},
    {"TEXTUREADDRESSMODE", 2, "TEXTUREADDRESSMODE_CLAMP", "Clamp", "Texture coordinates outside the range [0.0, 1.0] are set to the texture color at 0.0 or 1.0, respectively. ", true},
    {"TEXTUREADDRESSMODE", 3, "TEXTUREADDRESSMODE_BORDER", "Border", "Texture coordinates outside the range [0.0, 1.0] are set to the border color. ", true},
    {"TEXTUREADDRESSMODE", 4, "TEXTUREADDRESSMODE_MIRRORONCE", "Mirror once", "Takes the absolute value of the texture coordinate (thus, mirroring around 0), and then clamps to the maximum value [-1.0, 1.0]. ", true},
    {"TEXTUREFILTERTYPE", 0, "TEXTUREFILTERTYPE_NONE", "None", "Mipmapping disabled. The rasterizer should use the magnification filter instead.", true},
    {"TEXTUREFILTERTYPE", 1, "TEXTUREFILTERTYPE_POINT", "Point", "The texel with coordinates nearest to the desired pixel value is used. Nearest Mipmapping level is choosen by the rasterizer.", true},
    {"TEXTUREFILTERTYPE", 2, "TEXTUREFILTERTYPE_LINEAR", "Linear", "Bilinear filtering is used (trilinear in case of mipmap).  A weighted average of the texels surrounding the desired pixel is used.", true},
    {"TEXTUREFILTERTYPE", 3, "TEXTUREFILTERTYPE_ANISOTROPIC", "Anisotropic", "Compensates for distortion caused by the difference in angle between the texture polygon and the plane of the screen. ", true},
    {"TEXTUREFILTERTYPE", 4, "TEXTUREFILTERTYPE_PYRAMIDALQUAD", "Pyramidal quad", "A 4-sample tent filter used as a texture magnification or minification filter.", true},
    {"TEXTUREFILTERTYPE", 5, "TEXTUREFILTERTYPE_GAUSSIANQUAD", "Gaussian quad", "A 4-sample Gaussian filter used as a texture magnification or minification filter.", true},
    {"TEXCOORDTYPE", 0, "TEXCOORDTYPE_DISABLE", "Disable", "Texture coordinates are passed directly to the rasterizer.", true},
    {"TEXCOORDTYPE", 1, "TEXCOORDTYPE_COUNT1", "1d", "The rasterizer should expect 1-D texture coordinates.", true},
    {"TEXCOORDTYPE", 2, "TEXCOORDTYPE_COUNT2", "2d", "The rasterizer should expect 2-D texture coordinates.", true},
    {"TEXCOORDTYPE", 3, "TEXCOORDTYPE_COUNT3", "3d", "The rasterizer should expect 3-D texture coordinates.", true},
    {"TEXCOORDTYPE", 4, "TEXCOORDTYPE_COUNT4", "4d", "The rasterizer should expect 4-D texture coordinates.", true},
    {"COMPAREFUNC", 0, "COMPAREFUNC_NEVER", "Never", "Always fail the test.", true},
    {"COMPAREFUNC", 1, "COMPAREFUNC_ALWAYS", "Always", "Always pass the test.", true},
    {"COMPAREFUNC", 2, "COMPAREFUNC_EQUAL", "Equal", "Accept the new pixel if its value equals the value of the current pixel.", true},
    {"COMPAREFUNC", 3, "COMPAREFUNC_NOT_EQUAL", "Not equal", "Accept the new pixel if its value does not equal the value of the current pixel.", true},
    {"COMPAREFUNC", 4, "COMPAREFUNC_LESS", "Less", "Accept the new pixel if its value is less than the value of the current pixel.", true},
    {"COMPAREFUNC", 5, "COMPAREFUNC_LESS_OR_EQUAL", "Less or equal", "Accept the new pixel if its value is less than or equal to the value of the current pixel.", true},
    {"COMPAREFUNC", 6, "COMPAREFUNC_GREATER", "Greater", "Accept the new pixel if its value is greater than the value of the current pixel.", true},
    {"COMPAREFUNC", 7, "COMPAREFUNC_GREATER_OR_EQUAL", "Greater or equal", "Accept the new pixel if its value is greater than or equal to the value of the current pixel.", true},
    {"STENCILOP", 0, "STENCILOP_KEEP", "Keep", "Do not update the entry in the stencil buffer. This is the default value.", true},
    {"STENCILOP", 1, "STENCILOP_ZERO", "Zero", "Set the stencil-buffer entry to 0.", true},
    {"STENCILOP", 2, "STENCILOP_REPLACE", "Replace", "Replace the stencil-buffer entry with reference value.", true},
    {"STENCILOP", 3, "STENCILOP_INCRSAT", "Increment saturate", "Increment the stencil-buffer entry, clamping to the maximum value.", true},
    {"STENCILOP", 4, "STENCILOP_DECRSAT", "Decrement saturate", "Decrement the stencil-buffer entry, clamping to zero.", true},
    {"STENCILOP", 5, "STENCILOP_INVERT", "Invert", "Invert the bits in the stencil-buffer entry.", true},
    {"STENCILOP", 6, "STENCILOP_INCR", "Increment", "Increment the stencil-buffer entry, wrapping to zero if the new value exceeds the maximum value.", true},
    {"STENCILOP", 7, "STENCILOP_DECR", "Decrement", "Decrement the stencil-buffer entry, wrapping to the maximum value if the new value is less than zero.", true},
    {"FILLMODE", 0, "FILLMODE_POINT", "Point", "Only points are drawn.", true},
    {"FILLMODE", 1, "FILLMODE_WIREFRAME", "Wireframe", "Only edges are drawn.", true},
    {"FILLMODE", 2, "FILLMODE_SOLID", "Solid", "Whole triangles are drawn.", true},
    {"CULLMODE", 0, "CULLMODE_NONE", "None", "Do not cull back faces.", true},
    {"CULLMODE", 1, "CULLMODE_CW", "Clockwise", "Cull back faces with clockwise vertices.", true},
    {"CULLMODE", 2, "CULLMODE_CCW", "Counter Clockwise", "Cull back faces with counterclockwise vertices.", true},
};

// Turns a table name from the rows into a parameter object of that enumeration. The result is
// owned by the caller and used through the base class ENUM, which lets one loop check all the
// enumerations with the same calls. The objects are free-standing: they are never defined for a
// resource.
std::unique_ptr<orvo::ENUM> MakeTable(const std::string& table)
{
    if (table == "TEXTUREOP")
        return std::make_unique<orvo::TEXTUREOP>();
    if (table == "TEXTUREARGUMENT")
        return std::make_unique<orvo::TEXTUREARGUMENT>();
    if (table == "TEXCOORDMODE")
        return std::make_unique<orvo::TEXCOORDMODE>();
    if (table == "OUTPUTBLENDOP")
        return std::make_unique<orvo::OUTPUTBLENDOP>();
    if (table == "OUTPUTBLENDARG")
        return std::make_unique<orvo::OUTPUTBLENDARG>();
    if (table == "TEXTUREADDRESSMODE")
        return std::make_unique<orvo::TEXTUREADDRESSMODE>();
    if (table == "TEXTUREFILTERTYPE")
        return std::make_unique<orvo::TEXTUREFILTERTYPE>();
    if (table == "TEXCOORDTYPE")
        return std::make_unique<orvo::TEXCOORDTYPE>();
    if (table == "COMPAREFUNC")
        return std::make_unique<orvo::COMPAREFUNC>();
    if (table == "STENCILOP")
        return std::make_unique<orvo::STENCILOP>();
    if (table == "FILLMODE")
        return std::make_unique<orvo::FILLMODE>();
    // Reached for "CULLMODE" and for each name without a branch above. Rows of a table that is
    // missing here would be compared with the cull mode texts and fail there, not at the lookup.
    return std::make_unique<orvo::CULLMODE>();
}

// One pass over the rows does two jobs: it checks each row against the current parameter, and at
// each change of table it checks that the finished one ends where its rows end. The second job
// catches an enumeration that has an entry no row mentions, which the row checks alone would not
// see.
TEST(RenderEnumTexts, EveryRowReadsItsTextsAndEveryTableEndsAfterItsLastRow)
{
    // These three describe the table being walked and change together: its name, its parameter
    // object and the number expected next. Once the last row of a table is done, that number
    // equals its row count.
    std::string table;
    std::unique_ptr<orvo::ENUM> parameter;
    uint32_t expectedValue = 0;
    // Captures by reference, so each call sees the table, parameter and count as they are at that
    // moment. It must be called while they still describe the finished table.
    auto checkEnd = [&] {
        // The first row also counts as a change of table, because the name starts out empty. No
        // parameter exists at that point, so there is nothing to check.
        if (!parameter)
            return;
        // Here no row is in scope to name the place, so a failure message carries the table's name
        // instead.
        SCOPED_TRACE(table);
        // The maximum is one past the last value, not the last value itself: the rows of TEXTUREOP
        // run from 0 to 24 and give 25, those of CULLMODE from 0 to 2 and give 3.
        EXPECT_EQ(parameter->GetEnumMaxValue(), expectedValue);
        // A value outside the table must answer an empty string. A null pointer would fail, as
        // EXPECT_STREQ tells null and "" apart.
        EXPECT_STREQ(parameter->GetStringEquivalent(expectedValue), "");
        EXPECT_STREQ(parameter->GetStringName(expectedValue), "");
        EXPECT_STREQ(parameter->GetStringDescription(expectedValue), "");
        // Being outside is reported by IsValid as well. Callers cannot rely on empty texts alone,
        // because the two rows marked invalid still have a symbol.
        EXPECT_FALSE(parameter->IsValid(expectedValue));
    };
    for (const Row& row : kRows) {
        if (table != row.table) {
            // Has to run before the assignments that follow, which replace the name, the parameter
            // and the count it reads.
            checkEnd();
            table = row.table;
            parameter = MakeTable(table);
            // Each enumeration numbers its values from 0 on its own.
            expectedValue = 0;
        }
        SCOPED_TRACE(row.symbol);
        // Compares first and then counts up, so a row that is missing, doubled or out of order
        // fails here. The increment also leaves the count at one past the row, as checkEnd needs
        // it.
        EXPECT_EQ(row.value, expectedValue++);
        EXPECT_STREQ(parameter->GetStringEquivalent(row.value), row.symbol);
        EXPECT_STREQ(parameter->GetStringName(row.value), row.name);
        EXPECT_STREQ(parameter->GetStringDescription(row.value), row.description);
        // Compares with the row's flag instead of demanding true, because the two marked
        // OUTPUTBLENDARG rows must be reported as invalid.
        EXPECT_EQ(parameter->IsValid(row.value), row.valid);
        // The symbol names the value: reading it back gives the number.
        parameter->Set(row.symbol);
        // Holds for the invalid rows too: setting "OUTPUTBLENDARG_BOTHSRCALPHA" must give 11, so a
        // symbol can be read even where the value may not be chosen. The same parameter object is
        // set again for each row, so the result cannot depend on the value it held before.
        EXPECT_EQ(parameter->Get(), row.value);
    }
    // The last table is followed by no row that would trigger its check, so it is made here.
    checkEnd();
}

// All checks are static assertions: a wrong number stops the build, and at run time the test has
// nothing left to do. It also covers the sampler axis constants, which have no rows in the table
// above.
TEST(RenderEnumTexts, SamplerAxesAreNumberedInOrder)
{
    static_assert(orvo::TEXTURE_ADDRESS_U == 0 && orvo::TEXTURE_ADDRESS_V == 1 && orvo::TEXTURE_ADDRESS_W == 2);
    static_assert(orvo::TEXTURE_FILTER_MIN == 0 && orvo::TEXTURE_FILTER_MAG == 1 && orvo::TEXTURE_FILTER_MIP == 2);
    // Each of these is the last value of its enumeration in the table, so an entry inserted before
    // one of them without explicit numbers would shift it and be noticed at compile time.
    static_assert(orvo::CULLMODE_CCW == 2 && orvo::STENCILOP_DECR == 7 && orvo::OUTPUTBLENDARG_INVBLENDFACTOR == 14);
}

} // namespace
} // namespace orvo_test
