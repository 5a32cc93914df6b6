/*
 * Compares the converters from engine rendering constants to Direct3D 9 values with tables of
 * expected results. Most tables go through ExpectRows, which calls a converter on each row with a
 * zeroed output. Some converters change only their own part of a word and keep the rest; the tests
 * with a running word or flags variable check those. No device is needed and the tests share no
 * state, so they can run in any order.
 */
#include <orvo_dx/platform/d3d9/Conversions.h>

#include <loaders/PixelFormat.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Every row of a table: engine value, then the Direct3D value expected.
template <class Engine, class Platform, class Convert>
void ExpectRows(const std::vector<std::pair<Engine, DWORD>>& rows, Convert convert)
{
    // The output starts at zero for each row, so nothing carries over from the row before, even
    // with converters that keep bits already there. Expected values are DWORDs, which lets enum
    // and flag outputs go through one comparison. The caller has to name Platform, as it appears
    // in no parameter; Convert is deduced.
    for (const auto& [engine, expected] : rows) {
        Platform out{};
        convert(engine, out);
        EXPECT_EQ(static_cast<DWORD>(out), expected) << "engine value " << static_cast<uint32_t>(engine);
    }
}

TEST(ConversionsTest, TextureArgumentsKeepTheirModifierBits)
{
    // Two names cross over: the engine's CONSTANT is Direct3D's texture factor, one value for the
    // whole device, while STAGECONSTANT is D3DTA_CONSTANT, which belongs to a single stage.
    ExpectRows<orvo::_TEXTUREARGUMENT, DWORD>({{orvo::TEXTUREARGUMENT_CURRENT, D3DTA_CURRENT},
                                         {orvo::TEXTUREARGUMENT_DIFFUSE, D3DTA_DIFFUSE},
                                         {orvo::TEXTUREARGUMENT_SPECULAR, D3DTA_SPECULAR},
                                         {orvo::TEXTUREARGUMENT_TEMP, D3DTA_TEMP},
                                         {orvo::TEXTUREARGUMENT_TEXTURE, D3DTA_TEXTURE},
                                         {orvo::TEXTUREARGUMENT_CONSTANT, D3DTA_TFACTOR},
                                         {orvo::TEXTUREARGUMENT_STAGECONSTANT, D3DTA_CONSTANT}},
                                        orvo_api::ConvertTextureArgument);

    // The argument sits in the low bits and the modifiers above it. CURRENT with COMPLEMENT is
    // 0x11; converting to TEXTURE swaps the low part only and gives 0x12. A plain assignment would
    // lose the complement.
    DWORD word = D3DTA_CURRENT | D3DTA_COMPLEMENT;
    orvo_api::ConvertTextureArgument(orvo::TEXTUREARGUMENT_TEXTURE, word);
    EXPECT_EQ(word, D3DTA_TEXTURE | D3DTA_COMPLEMENT);

    // 0x12 gains 0x20 and becomes 0x32, loses 0x10 and becomes 0x22, then loses 0x20 and ends at
    // 0x02: each setter touches just its own bit.
    orvo_api::SetArgumentAlphaReplicate(true, word);
    EXPECT_EQ(word, D3DTA_TEXTURE | D3DTA_COMPLEMENT | D3DTA_ALPHAREPLICATE);
    orvo_api::SetArgumentComplement(false, word);
    EXPECT_EQ(word, D3DTA_TEXTURE | D3DTA_ALPHAREPLICATE);
    orvo_api::SetArgumentAlphaReplicate(false, word);
    EXPECT_EQ(word, D3DTA_TEXTURE);
}

TEST(ConversionsTest, TextureOperationsAndTheirCapabilityBits)
{
    const std::vector<std::pair<orvo::_TEXTUREOP, D3DTEXTUREOP>> rows = {
        {orvo::TEXTUREOP_SELECTARG1, D3DTOP_SELECTARG1},
        {orvo::TEXTUREOP_SELECTARG2, D3DTOP_SELECTARG2},
        {orvo::TEXTUREOP_MODULATE, D3DTOP_MODULATE},
        {orvo::TEXTUREOP_MODULATE2X, D3DTOP_MODULATE2X},
        {orvo::TEXTUREOP_MODULATE4X, D3DTOP_MODULATE4X},
        {orvo::TEXTUREOP_ADD, D3DTOP_ADD},
        {orvo::TEXTUREOP_ADDSIGNED, D3DTOP_ADDSIGNED},
        {orvo::TEXTUREOP_ADDSIGNED2X, D3DTOP_ADDSIGNED2X},
        {orvo::TEXTUREOP_SUBTRACT, D3DTOP_SUBTRACT},
        {orvo::TEXTUREOP_ADDSMOOTH, D3DTOP_ADDSMOOTH},
        {orvo::TEXTUREOP_BLENDDIFFUSEALPHA, D3DTOP_BLENDDIFFUSEALPHA},
        {orvo::TEXTUREOP_BLENDTEXTUREALPHA, D3DTOP_BLENDTEXTUREALPHA},
        {orvo::TEXTUREOP_BLENDFACTORALPHA, D3DTOP_BLENDFACTORALPHA},
        {orvo::TEXTUREOP_BLENDTEXTUREALPHAPM, D3DTOP_BLENDTEXTUREALPHAPM},
        {orvo::TEXTUREOP_BLENDCURRENTALPHA, D3DTOP_BLENDCURRENTALPHA},
        {orvo::TEXTUREOP_PREMODULATE, D3DTOP_PREMODULATE},
        {orvo::TEXTUREOP_MODULATEALPHA_ADDCOLOR, D3DTOP_MODULATEALPHA_ADDCOLOR},
        {orvo::TEXTUREOP_MODULATECOLOR_ADDALPHA, D3DTOP_MODULATECOLOR_ADDALPHA},
        {orvo::TEXTUREOP_MODULATEINVALPHA_ADDCOLOR, D3DTOP_MODULATEINVALPHA_ADDCOLOR},
        {orvo::TEXTUREOP_MODULATEINVCOLOR_ADDALPHA, D3DTOP_MODULATEINVCOLOR_ADDALPHA},
        {orvo::TEXTUREOP_BUMPENVMAP, D3DTOP_BUMPENVMAP},
        {orvo::TEXTUREOP_BUMPENVMAPLUMINANCE, D3DTOP_BUMPENVMAPLUMINANCE},
        {orvo::TEXTUREOP_DOTPRODUCT3, D3DTOP_DOTPRODUCT3},
        {orvo::TEXTUREOP_MULTIPLYADD, D3DTOP_MULTIPLYADD},
        {orvo::TEXTUREOP_LERP, D3DTOP_LERP},
    };
    for (const auto& [engine, expected] : rows) {
        D3DTEXTUREOP op{};
        orvo_api::ConvertTextureOp(engine, op);
        EXPECT_EQ(op, expected) << engine;
        // The capability bit of Direct3D operation n is bit n - 1.
        DWORD caps = 0;
        orvo_api::GetTextureOpCaps(engine, caps);
        // SELECTARG1 is operation 2, so its mask is bit 1, or 0x2; LERP is 26, so bit 25.
        EXPECT_EQ(caps, DWORD(1) << (expected - 1)) << engine;
    }
    // The flags named in the Direct3D headers back up the computed bits above. caps is not cleared
    // between these calls, so the function has to overwrite it: after SELECTARG1 leaves 0x2,
    // MODULATE must give 0x8, not 0xA.
    DWORD caps = 0;
    orvo_api::GetTextureOpCaps(orvo::TEXTUREOP_SELECTARG1, caps);
    EXPECT_EQ(caps, D3DTEXOPCAPS_SELECTARG1);
    orvo_api::GetTextureOpCaps(orvo::TEXTUREOP_MODULATE, caps);
    EXPECT_EQ(caps, D3DTEXOPCAPS_MODULATE);
    orvo_api::GetTextureOpCaps(orvo::TEXTUREOP_BUMPENVMAP, caps);
    EXPECT_EQ(caps, D3DTEXOPCAPS_BUMPENVMAP);
    orvo_api::GetTextureOpCaps(orvo::TEXTUREOP_LERP, caps);
    EXPECT_EQ(caps, D3DTEXOPCAPS_LERP);
}

TEST(ConversionsTest, TextureCoordinateModesAndTypes)
{
    // The generating modes occupy the upper 16 bits, since D3DTSS_TEXCOORDINDEX carries the index
    // of the coordinate set in the lower 16. Pass-through is therefore 0 and adds nothing to the
    // index.
    ExpectRows<orvo::_TEXCOORDMODE, DWORD>({{orvo::TEXCOORDMODE_PASSTHRU, 0},
                                      {orvo::TEXCOORDMODE_CAMERASPACENORMAL, 0x10000},
                                      {orvo::TEXCOORDMODE_CAMERASPACEPOSITION, 0x20000},
                                      {orvo::TEXCOORDMODE_CAMERASPACEREFLECTIONVECTOR, 0x30000},
                                      {orvo::TEXCOORDMODE_SPHEREMAP, 0x40000}},
                                     orvo_api::ConvertTexCoordMode);
    ExpectRows<orvo::_TEXCOORDTYPE, DWORD>({{orvo::TEXCOORDTYPE_DISABLE, 0},
                                      {orvo::TEXCOORDTYPE_COUNT1, 1},
                                      {orvo::TEXCOORDTYPE_COUNT2, 2},
                                      {orvo::TEXCOORDTYPE_COUNT3, 3},
                                      {orvo::TEXCOORDTYPE_COUNT4, 4}},
                                     orvo_api::ConvertTexCoordType);

    // Starts at 0x101, projected with one coordinate. The new count replaces the low part and the
    // projected flag 0x100 stays, which gives 0x103.
    DWORD flags = D3DTTFF_PROJECTED | D3DTTFF_COUNT1;
    orvo_api::ConvertTexCoordType(orvo::TEXCOORDTYPE_COUNT3, flags);
    EXPECT_EQ(flags, 0x103u);
    // Clearing the flag keeps the count 3 and setting it again restores 0x103, so the flag can
    // change without the count being given again.
    orvo_api::SetTexCoordProjected(false, flags);
    EXPECT_EQ(flags, 3u);
    orvo_api::SetTexCoordProjected(true, flags);
    EXPECT_EQ(flags, 0x103u);
}

TEST(ConversionsTest, BlendOperationsAndArguments)
{
    ExpectRows<orvo::_OUTPUTBLENDOP, D3DBLENDOP>({{orvo::OUTPUTBLENDOP_ADD, 1},
                                            {orvo::OUTPUTBLENDOP_SUBTRACT, 2},
                                            {orvo::OUTPUTBLENDOP_REVSUBTRACT, 3},
                                            {orvo::OUTPUTBLENDOP_MIN, 4},
                                            {orvo::OUTPUTBLENDOP_MAX, 5}},
                                           orvo_api::ConvertOutputBlendOp);
    // Many factors sit next to their inverse, such as source alpha 5 and inverse source alpha 6. A
    // slip by one would still be a valid blend state and show only as a wrong picture.
    ExpectRows<orvo::_OUTPUTBLENDARG, D3DBLEND>({{orvo::OUTPUTBLENDARG_ZERO, 1},
                                           {orvo::OUTPUTBLENDARG_ONE, 2},
                                           {orvo::OUTPUTBLENDARG_SRCCOLOR, 3},
                                           {orvo::OUTPUTBLENDARG_INVSRCCOLOR, 4},
                                           {orvo::OUTPUTBLENDARG_SRCALPHA, 5},
                                           {orvo::OUTPUTBLENDARG_INVSRCALPHA, 6},
                                           {orvo::OUTPUTBLENDARG_DESTALPHA, 7},
                                           {orvo::OUTPUTBLENDARG_INVDESTALPHA, 8},
                                           {orvo::OUTPUTBLENDARG_DESTCOLOR, 9},
                                           {orvo::OUTPUTBLENDARG_INVDESTCOLOR, 10},
                                           {orvo::OUTPUTBLENDARG_SRCALPHASAT, 11},
                                           {orvo::OUTPUTBLENDARG_BOTHSRCALPHA, 12},
                                           {orvo::OUTPUTBLENDARG_BOTHINVSRCALPHA, 13},
                                           {orvo::OUTPUTBLENDARG_BLENDFACTOR, 14},
                                           {orvo::OUTPUTBLENDARG_INVBLENDFACTOR, 15}},
                                          orvo_api::ConvertOutputBlendArg);
}

TEST(ConversionsTest, AddressModesAndTheirCapabilityBits)
{
    ExpectRows<orvo::_TEXTUREADDRESSMODE, D3DTEXTUREADDRESS>({{orvo::TEXTUREADDRESSMODE_WRAP, 1},
                                                        {orvo::TEXTUREADDRESSMODE_MIRROR, 2},
                                                        {orvo::TEXTUREADDRESSMODE_CLAMP, 3},
                                                        {orvo::TEXTUREADDRESSMODE_BORDER, 4},
                                                        {orvo::TEXTUREADDRESSMODE_MIRRORONCE, 5}},
                                                       orvo_api::ConvertTextureAddressMode);
    // These bits do not all follow from the mode number: counting on, mode 5 would give 0x10,
    // which is D3DPTADDRESSCAPS_INDEPENDENTUV, whereas mirror once is 0x20.
    ExpectRows<orvo::_TEXTUREADDRESSMODE, DWORD>({{orvo::TEXTUREADDRESSMODE_WRAP, 0x1},
                                            {orvo::TEXTUREADDRESSMODE_MIRROR, 0x2},
                                            {orvo::TEXTUREADDRESSMODE_CLAMP, 0x4},
                                            {orvo::TEXTUREADDRESSMODE_BORDER, 0x8},
                                            {orvo::TEXTUREADDRESSMODE_MIRRORONCE, 0x20}},
                                           orvo_api::GetTextureAddressCaps);
}

TEST(ConversionsTest, FilterTypesAndTheirCapabilityBits)
{
    // Direct3D's numbers jump from 3 to 6, so the two quad filters cannot be reached by counting
    // on from anisotropic.
    ExpectRows<orvo::_TEXTUREFILTERTYPE, D3DTEXTUREFILTERTYPE>({{orvo::TEXTUREFILTERTYPE_NONE, 0},
                                                          {orvo::TEXTUREFILTERTYPE_POINT, 1},
                                                          {orvo::TEXTUREFILTERTYPE_LINEAR, 2},
                                                          {orvo::TEXTUREFILTERTYPE_ANISOTROPIC, 3},
                                                          {orvo::TEXTUREFILTERTYPE_PYRAMIDALQUAD, 6},
                                                          {orvo::TEXTUREFILTERTYPE_GAUSSIANQUAD, 7}},
                                                         orvo_api::ConvertTextureFilterType);
    // The mask for NONE is 0. Tested against any adapter word it gives zero, so NONE never counts
    // as a supported filter, which is what the capability detection expects.
    ExpectRows<orvo::_TEXTUREFILTERTYPE, DWORD>({{orvo::TEXTUREFILTERTYPE_NONE, 0},
                                           {orvo::TEXTUREFILTERTYPE_POINT, D3DPTFILTERCAPS_MINFPOINT},
                                           {orvo::TEXTUREFILTERTYPE_LINEAR, D3DPTFILTERCAPS_MINFLINEAR},
                                           {orvo::TEXTUREFILTERTYPE_ANISOTROPIC, D3DPTFILTERCAPS_MINFANISOTROPIC},
                                           {orvo::TEXTUREFILTERTYPE_PYRAMIDALQUAD, D3DPTFILTERCAPS_MINFPYRAMIDALQUAD},
                                           {orvo::TEXTUREFILTERTYPE_GAUSSIANQUAD, D3DPTFILTERCAPS_MINFGAUSSIANQUAD}},
                                          orvo_api::GetMinFilterCaps);
    // Magnification has its own bits: POINT is 0x01000000 here but 0x100 for minification. An
    // adapter can offer a filter for one and not the other, so the two masks must not be mixed up.
    ExpectRows<orvo::_TEXTUREFILTERTYPE, DWORD>({{orvo::TEXTUREFILTERTYPE_NONE, 0},
                                           {orvo::TEXTUREFILTERTYPE_POINT, D3DPTFILTERCAPS_MAGFPOINT},
                                           {orvo::TEXTUREFILTERTYPE_LINEAR, D3DPTFILTERCAPS_MAGFLINEAR},
                                           {orvo::TEXTUREFILTERTYPE_ANISOTROPIC, D3DPTFILTERCAPS_MAGFANISOTROPIC},
                                           {orvo::TEXTUREFILTERTYPE_PYRAMIDALQUAD, D3DPTFILTERCAPS_MAGFPYRAMIDALQUAD},
                                           {orvo::TEXTUREFILTERTYPE_GAUSSIANQUAD, D3DPTFILTERCAPS_MAGFGAUSSIANQUAD}},
                                          orvo_api::GetMagFilterCaps);
    // Mipmaps filter by point or linearly only.
    ExpectRows<orvo::_TEXTUREFILTERTYPE, DWORD>({{orvo::TEXTUREFILTERTYPE_NONE, 0},
                                           {orvo::TEXTUREFILTERTYPE_POINT, D3DPTFILTERCAPS_MIPFPOINT},
                                           {orvo::TEXTUREFILTERTYPE_LINEAR, D3DPTFILTERCAPS_MIPFLINEAR},
                                           {orvo::TEXTUREFILTERTYPE_ANISOTROPIC, 0},
                                           {orvo::TEXTUREFILTERTYPE_PYRAMIDALQUAD, 0},
                                           {orvo::TEXTUREFILTERTYPE_GAUSSIANQUAD, 0}},
                                          orvo_api::GetMipFilterCaps);
}

TEST(ConversionsTest, CompareStencilFillCullAndLightTypes)
{
    // The rows are not in Direct3D's numeric order: ALWAYS stands second and is 8, EQUAL third and
    // is 3.
    ExpectRows<orvo::_COMPAREFUNC, D3DCMPFUNC>({{orvo::COMPAREFUNC_NEVER, 1},
                                          {orvo::COMPAREFUNC_ALWAYS, 8},
                                          {orvo::COMPAREFUNC_EQUAL, 3},
                                          {orvo::COMPAREFUNC_NOT_EQUAL, 6},
                                          {orvo::COMPAREFUNC_LESS, 2},
                                          {orvo::COMPAREFUNC_LESS_OR_EQUAL, 4},
                                          {orvo::COMPAREFUNC_GREATER, 5},
                                          {orvo::COMPAREFUNC_GREATER_OR_EQUAL, 7}},
                                         orvo_api::ConvertCompareFunc);
    // INCRSAT and DECRSAT stop at the limits of the stencil value, while INCR and DECR wrap
    // around. Confusing 4 with 7 would show only once a stencil value reaches its limit.
    ExpectRows<orvo::_STENCILOP, D3DSTENCILOP>({{orvo::STENCILOP_KEEP, 1},
                                          {orvo::STENCILOP_ZERO, 2},
                                          {orvo::STENCILOP_REPLACE, 3},
                                          {orvo::STENCILOP_INCRSAT, 4},
                                          {orvo::STENCILOP_DECRSAT, 5},
                                          {orvo::STENCILOP_INVERT, 6},
                                          {orvo::STENCILOP_INCR, 7},
                                          {orvo::STENCILOP_DECR, 8}},
                                         orvo_api::ConvertStencilOp);
    ExpectRows<orvo::_FILLMODE, D3DFILLMODE>({{orvo::FILLMODE_POINT, 1}, {orvo::FILLMODE_WIREFRAME, 2}, {orvo::FILLMODE_SOLID, 3}},
                                       orvo_api::ConvertFillMode);
    ExpectRows<orvo::_CULLMODE, D3DCULL>({{orvo::CULLMODE_NONE, 1}, {orvo::CULLMODE_CW, 2}, {orvo::CULLMODE_CCW, 3}},
                                   orvo_api::ConvertCullMode);
    // Light types come in as plain numbers. Both 0 and 1 become a point light, and the other two
    // cross over: Direct3D numbers spot 2 and directional 3, while the engine has directional 2
    // and spot 3.
    ExpectRows<uint32_t, D3DLIGHTTYPE>({{0, D3DLIGHT_POINT}, {1, D3DLIGHT_POINT}, {2, D3DLIGHT_DIRECTIONAL}, {3, D3DLIGHT_SPOT}},
                                       orvo_api::ConvertLightType);
}

TEST(ConversionsTest, EveryPixelFormatRow)
{
    // The position in this table is the engine's format value, so rows cannot be sorted or
    // inserted freely. The number is the D3DFORMAT, with 0 for formats that convert to
    // D3DFMT_UNKNOWN, such as BGR_888. MAKEFOURCC puts the first character in the lowest byte:
    // DXT1 is 0x31545844.
    const std::vector<std::pair<const char*, DWORD>> rows = {
        {"UNKNOWN", 0},          {"RGB_888", 20},       {"ARGB_8888", 21},   {"XRGB_8888", 22},
        {"RGB_565", 23},         {"XRGB_1555", 24},     {"ARGB_1555", 25},   {"ARGB_4444", 26},
        {"RGB_332", 27},         {"A_8", 28},           {"ARGB_8332", 29},   {"XRGB_4444", 30},
        {"ABGR_2_10_10_10", 31}, {"GR_16_16", 34},      {"AP_88", 40},       {"P_8", 41},
        {"L_8", 50},             {"AL_88", 51},         {"AL_44", 52},       {"VU_88", 60},
        {"LVU_655", 61},         {"XLVU_8888", 62},     {"QWVU_8888", 63},   {"VU_16_16", 64},
        {"AWVU_2_10_10_10", 67}, {"UYVY_8888", MAKEFOURCC('U', 'Y', 'V', 'Y')},
        {"YUY2_8888", MAKEFOURCC('Y', 'U', 'Y', '2')},
        {"DXT1", MAKEFOURCC('D', 'X', 'T', '1')}, {"DXT2", MAKEFOURCC('D', 'X', 'T', '2')},
        {"DXT3", MAKEFOURCC('D', 'X', 'T', '3')}, {"DXT4", MAKEFOURCC('D', 'X', 'T', '4')},
        {"DXT5", MAKEFOURCC('D', 'X', 'T', '5')},
        {"D_16_LOCKABLE", 70},   {"D_32", 71},          {"DS_15_1", 73},     {"DS_24_8", 75},
        {"D_16", 80},            {"DX_24_8", 77},       {"DXS_24_4_4", 79},  {"BGR_888", 0},
        {"ABGR_8888", 32},       {"XBGR_8888", 33},     {"BGR_565", 0},      {"XBGR_1555", 0},
        {"ABGR_1555", 0},        {"ABGR_4444", 0},      {"BGR_233", 0},      {"ABGR_8233", 0},
        {"XBGR_4444", 0},
    };
    // Must hold before the loop, which casts row indexes to the enum. A format added to the engine
    // without a row here stops the test at this point instead of going unchecked.
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(gfx_tools::PIXELFORMAT_COUNT));
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const auto format = static_cast<gfx_tools::EnumPixelFormat>(index);
        // Ties the row to the enum value by name. If two formats changed places in the engine,
        // this would show it even where their Direct3D numbers are equal, as in the rows with 0.
        EXPECT_EQ(std::string(gfx_tools::PixelFormat::GetPixelFormatString(format)),
                  std::string("PIXELFORMAT_") + rows[index].first);
        // Starts at a real format, so rows expecting 0 pass only if the function writes
        // D3DFMT_UNKNOWN; an output left untouched would show 21.
        D3DFORMAT out = D3DFMT_A8R8G8B8;
        orvo_api::GetD3DFormat(format, out);
        EXPECT_EQ(static_cast<DWORD>(out), rows[index].second) << rows[index].first;
    }
    D3DFORMAT out = D3DFMT_A8R8G8B8;
    // PIXELFORMAT_COUNT is one past the last format. The converter has to answer D3DFMT_UNKNOWN
    // for it and not leave the old value in place.
    orvo_api::GetD3DFormat(gfx_tools::PIXELFORMAT_COUNT, out);
    EXPECT_EQ(out, D3DFMT_UNKNOWN);
}

TEST(ConversionsTest, ColoursAndMatrices)
{
    D3DCOLOR packed = 0;
    // The engine keeps alpha in the lowest byte, D3DCOLOR in the highest. Alpha 0x44 moves to the
    // top and the other three bytes shift down by 8 bits, keeping their order.
    orvo_api::ConvertColorPacked(oxa::ColorPacked(0x11223344u), packed);
    EXPECT_EQ(packed, 0x44112233u);

    D3DCOLORVALUE value{};
    // Four different values, so any two channels swapped would show. They are exact in binary, so
    // plain equality is enough.
    orvo_api::ConvertColor(oxa::Color(0.25f, 0.5f, 0.75f, 1.0f), value);
    EXPECT_EQ(value.r, 0.25f);
    EXPECT_EQ(value.g, 0.5f);
    EXPECT_EQ(value.b, 0.75f);
    EXPECT_EQ(value.a, 1.0f);

    oxa::Matrix44 matrix;
    // Each element holds its own index, so a misplaced one names where it came from:
    // transposed.m[1][2] must be element 2 * 4 + 1 = 9.
    for (int index = 0; index < 16; ++index)
        matrix.m[index] = static_cast<float>(index);
    D3DMATRIX transposed{};
    orvo_api::ConvertMatrix(matrix, transposed);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(transposed.m[row][column], matrix.m[column * 4 + row]);
    // The translation of the engine's last column lands in Direct3D's last row.
    EXPECT_EQ(transposed.m[3][0], 3.0f);
}

} // namespace
