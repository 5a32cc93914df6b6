#include <orvo_dx/platform/d3d9/Conversions.h>

#include <loaders/PixelFormat.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace orvo;

// Every row of a table: engine value, then the Direct3D value expected.
template <class Engine, class Platform, class Convert>
void ExpectRows(const std::vector<std::pair<Engine, DWORD>>& rows, Convert convert)
{
    for (const auto& [engine, expected] : rows) {
        Platform out{};
        convert(engine, out);
        EXPECT_EQ(static_cast<DWORD>(out), expected) << "engine value " << static_cast<uint32_t>(engine);
    }
}

TEST(ConversionsTest, TextureArgumentsKeepTheirModifierBits)
{
    ExpectRows<_TEXTUREARGUMENT, DWORD>({{TEXTUREARGUMENT_CURRENT, D3DTA_CURRENT},
                                         {TEXTUREARGUMENT_DIFFUSE, D3DTA_DIFFUSE},
                                         {TEXTUREARGUMENT_SPECULAR, D3DTA_SPECULAR},
                                         {TEXTUREARGUMENT_TEMP, D3DTA_TEMP},
                                         {TEXTUREARGUMENT_TEXTURE, D3DTA_TEXTURE},
                                         {TEXTUREARGUMENT_CONSTANT, D3DTA_TFACTOR},
                                         {TEXTUREARGUMENT_STAGECONSTANT, D3DTA_CONSTANT}},
                                        orvo_api::ConvertTextureArgument);

    DWORD word = D3DTA_CURRENT | D3DTA_COMPLEMENT;
    orvo_api::ConvertTextureArgument(TEXTUREARGUMENT_TEXTURE, word);
    EXPECT_EQ(word, D3DTA_TEXTURE | D3DTA_COMPLEMENT);

    orvo_api::SetArgumentAlphaReplicate(true, word);
    EXPECT_EQ(word, D3DTA_TEXTURE | D3DTA_COMPLEMENT | D3DTA_ALPHAREPLICATE);
    orvo_api::SetArgumentComplement(false, word);
    EXPECT_EQ(word, D3DTA_TEXTURE | D3DTA_ALPHAREPLICATE);
    orvo_api::SetArgumentAlphaReplicate(false, word);
    EXPECT_EQ(word, D3DTA_TEXTURE);
}

TEST(ConversionsTest, TextureOperationsAndTheirCapabilityBits)
{
    const std::vector<std::pair<_TEXTUREOP, D3DTEXTUREOP>> rows = {
        {TEXTUREOP_SELECTARG1, D3DTOP_SELECTARG1},
        {TEXTUREOP_SELECTARG2, D3DTOP_SELECTARG2},
        {TEXTUREOP_MODULATE, D3DTOP_MODULATE},
        {TEXTUREOP_MODULATE2X, D3DTOP_MODULATE2X},
        {TEXTUREOP_MODULATE4X, D3DTOP_MODULATE4X},
        {TEXTUREOP_ADD, D3DTOP_ADD},
        {TEXTUREOP_ADDSIGNED, D3DTOP_ADDSIGNED},
        {TEXTUREOP_ADDSIGNED2X, D3DTOP_ADDSIGNED2X},
        {TEXTUREOP_SUBTRACT, D3DTOP_SUBTRACT},
        {TEXTUREOP_ADDSMOOTH, D3DTOP_ADDSMOOTH},
        {TEXTUREOP_BLENDDIFFUSEALPHA, D3DTOP_BLENDDIFFUSEALPHA},
        {TEXTUREOP_BLENDTEXTUREALPHA, D3DTOP_BLENDTEXTUREALPHA},
        {TEXTUREOP_BLENDFACTORALPHA, D3DTOP_BLENDFACTORALPHA},
        {TEXTUREOP_BLENDTEXTUREALPHAPM, D3DTOP_BLENDTEXTUREALPHAPM},
        {TEXTUREOP_BLENDCURRENTALPHA, D3DTOP_BLENDCURRENTALPHA},
        {TEXTUREOP_PREMODULATE, D3DTOP_PREMODULATE},
        {TEXTUREOP_MODULATEALPHA_ADDCOLOR, D3DTOP_MODULATEALPHA_ADDCOLOR},
        {TEXTUREOP_MODULATECOLOR_ADDALPHA, D3DTOP_MODULATECOLOR_ADDALPHA},
        {TEXTUREOP_MODULATEINVALPHA_ADDCOLOR, D3DTOP_MODULATEINVALPHA_ADDCOLOR},
        {TEXTUREOP_MODULATEINVCOLOR_ADDALPHA, D3DTOP_MODULATEINVCOLOR_ADDALPHA},
        {TEXTUREOP_BUMPENVMAP, D3DTOP_BUMPENVMAP},
        {TEXTUREOP_BUMPENVMAPLUMINANCE, D3DTOP_BUMPENVMAPLUMINANCE},
        {TEXTUREOP_DOTPRODUCT3, D3DTOP_DOTPRODUCT3},
        {TEXTUREOP_MULTIPLYADD, D3DTOP_MULTIPLYADD},
        {TEXTUREOP_LERP, D3DTOP_LERP},
    };
    for (const auto& [engine, expected] : rows) {
        D3DTEXTUREOP op{};
        orvo_api::ConvertTextureOp(engine, op);
        EXPECT_EQ(op, expected) << engine;
        // The capability bit of Direct3D operation n is bit n - 1.
        DWORD caps = 0;
        orvo_api::GetTextureOpCaps(engine, caps);
        EXPECT_EQ(caps, DWORD(1) << (expected - 1)) << engine;
    }
    DWORD caps = 0;
    orvo_api::GetTextureOpCaps(TEXTUREOP_SELECTARG1, caps);
    EXPECT_EQ(caps, D3DTEXOPCAPS_SELECTARG1);
    orvo_api::GetTextureOpCaps(TEXTUREOP_MODULATE, caps);
    EXPECT_EQ(caps, D3DTEXOPCAPS_MODULATE);
    orvo_api::GetTextureOpCaps(TEXTUREOP_BUMPENVMAP, caps);
    EXPECT_EQ(caps, D3DTEXOPCAPS_BUMPENVMAP);
    orvo_api::GetTextureOpCaps(TEXTUREOP_LERP, caps);
    EXPECT_EQ(caps, D3DTEXOPCAPS_LERP);
}

TEST(ConversionsTest, TextureCoordinateModesAndTypes)
{
    ExpectRows<_TEXCOORDMODE, DWORD>({{TEXCOORDMODE_PASSTHRU, 0},
                                      {TEXCOORDMODE_CAMERASPACENORMAL, 0x10000},
                                      {TEXCOORDMODE_CAMERASPACEPOSITION, 0x20000},
                                      {TEXCOORDMODE_CAMERASPACEREFLECTIONVECTOR, 0x30000},
                                      {TEXCOORDMODE_SPHEREMAP, 0x40000}},
                                     orvo_api::ConvertTexCoordMode);
    ExpectRows<_TEXCOORDTYPE, DWORD>({{TEXCOORDTYPE_DISABLE, 0},
                                      {TEXCOORDTYPE_COUNT1, 1},
                                      {TEXCOORDTYPE_COUNT2, 2},
                                      {TEXCOORDTYPE_COUNT3, 3},
                                      {TEXCOORDTYPE_COUNT4, 4}},
                                     orvo_api::ConvertTexCoordType);

    DWORD flags = D3DTTFF_PROJECTED | D3DTTFF_COUNT1;
    orvo_api::ConvertTexCoordType(TEXCOORDTYPE_COUNT3, flags);
    EXPECT_EQ(flags, 0x103u);
    orvo_api::SetTexCoordProjected(false, flags);
    EXPECT_EQ(flags, 3u);
    orvo_api::SetTexCoordProjected(true, flags);
    EXPECT_EQ(flags, 0x103u);
}

TEST(ConversionsTest, BlendOperationsAndArguments)
{
    ExpectRows<_OUTPUTBLENDOP, D3DBLENDOP>({{OUTPUTBLENDOP_ADD, 1},
                                            {OUTPUTBLENDOP_SUBTRACT, 2},
                                            {OUTPUTBLENDOP_REVSUBTRACT, 3},
                                            {OUTPUTBLENDOP_MIN, 4},
                                            {OUTPUTBLENDOP_MAX, 5}},
                                           orvo_api::ConvertOutputBlendOp);
    ExpectRows<_OUTPUTBLENDARG, D3DBLEND>({{OUTPUTBLENDARG_ZERO, 1},
                                           {OUTPUTBLENDARG_ONE, 2},
                                           {OUTPUTBLENDARG_SRCCOLOR, 3},
                                           {OUTPUTBLENDARG_INVSRCCOLOR, 4},
                                           {OUTPUTBLENDARG_SRCALPHA, 5},
                                           {OUTPUTBLENDARG_INVSRCALPHA, 6},
                                           {OUTPUTBLENDARG_DESTALPHA, 7},
                                           {OUTPUTBLENDARG_INVDESTALPHA, 8},
                                           {OUTPUTBLENDARG_DESTCOLOR, 9},
                                           {OUTPUTBLENDARG_INVDESTCOLOR, 10},
                                           {OUTPUTBLENDARG_SRCALPHASAT, 11},
                                           {OUTPUTBLENDARG_BOTHSRCALPHA, 12},
                                           {OUTPUTBLENDARG_BOTHINVSRCALPHA, 13},
                                           {OUTPUTBLENDARG_BLENDFACTOR, 14},
                                           {OUTPUTBLENDARG_INVBLENDFACTOR, 15}},
                                          orvo_api::ConvertOutputBlendArg);
}

TEST(ConversionsTest, AddressModesAndTheirCapabilityBits)
{
    ExpectRows<_TEXTUREADDRESSMODE, D3DTEXTUREADDRESS>({{TEXTUREADDRESSMODE_WRAP, 1},
                                                        {TEXTUREADDRESSMODE_MIRROR, 2},
                                                        {TEXTUREADDRESSMODE_CLAMP, 3},
                                                        {TEXTUREADDRESSMODE_BORDER, 4},
                                                        {TEXTUREADDRESSMODE_MIRRORONCE, 5}},
                                                       orvo_api::ConvertTextureAddressMode);
    ExpectRows<_TEXTUREADDRESSMODE, DWORD>({{TEXTUREADDRESSMODE_WRAP, 0x1},
                                            {TEXTUREADDRESSMODE_MIRROR, 0x2},
                                            {TEXTUREADDRESSMODE_CLAMP, 0x4},
                                            {TEXTUREADDRESSMODE_BORDER, 0x8},
                                            {TEXTUREADDRESSMODE_MIRRORONCE, 0x20}},
                                           orvo_api::GetTextureAddressCaps);
}

TEST(ConversionsTest, FilterTypesAndTheirCapabilityBits)
{
    ExpectRows<_TEXTUREFILTERTYPE, D3DTEXTUREFILTERTYPE>({{TEXTUREFILTERTYPE_NONE, 0},
                                                          {TEXTUREFILTERTYPE_POINT, 1},
                                                          {TEXTUREFILTERTYPE_LINEAR, 2},
                                                          {TEXTUREFILTERTYPE_ANISOTROPIC, 3},
                                                          {TEXTUREFILTERTYPE_PYRAMIDALQUAD, 6},
                                                          {TEXTUREFILTERTYPE_GAUSSIANQUAD, 7}},
                                                         orvo_api::ConvertTextureFilterType);
    ExpectRows<_TEXTUREFILTERTYPE, DWORD>({{TEXTUREFILTERTYPE_NONE, 0},
                                           {TEXTUREFILTERTYPE_POINT, D3DPTFILTERCAPS_MINFPOINT},
                                           {TEXTUREFILTERTYPE_LINEAR, D3DPTFILTERCAPS_MINFLINEAR},
                                           {TEXTUREFILTERTYPE_ANISOTROPIC, D3DPTFILTERCAPS_MINFANISOTROPIC},
                                           {TEXTUREFILTERTYPE_PYRAMIDALQUAD, D3DPTFILTERCAPS_MINFPYRAMIDALQUAD},
                                           {TEXTUREFILTERTYPE_GAUSSIANQUAD, D3DPTFILTERCAPS_MINFGAUSSIANQUAD}},
                                          orvo_api::GetMinFilterCaps);
    ExpectRows<_TEXTUREFILTERTYPE, DWORD>({{TEXTUREFILTERTYPE_NONE, 0},
                                           {TEXTUREFILTERTYPE_POINT, D3DPTFILTERCAPS_MAGFPOINT},
                                           {TEXTUREFILTERTYPE_LINEAR, D3DPTFILTERCAPS_MAGFLINEAR},
                                           {TEXTUREFILTERTYPE_ANISOTROPIC, D3DPTFILTERCAPS_MAGFANISOTROPIC},
                                           {TEXTUREFILTERTYPE_PYRAMIDALQUAD, D3DPTFILTERCAPS_MAGFPYRAMIDALQUAD},
                                           {TEXTUREFILTERTYPE_GAUSSIANQUAD, D3DPTFILTERCAPS_MAGFGAUSSIANQUAD}},
                                          orvo_api::GetMagFilterCaps);
    // Mipmaps filter by point or linearly only.
    ExpectRows<_TEXTUREFILTERTYPE, DWORD>({{TEXTUREFILTERTYPE_NONE, 0},
                                           {TEXTUREFILTERTYPE_POINT, D3DPTFILTERCAPS_MIPFPOINT},
                                           {TEXTUREFILTERTYPE_LINEAR, D3DPTFILTERCAPS_MIPFLINEAR},
                                           {TEXTUREFILTERTYPE_ANISOTROPIC, 0},
                                           {TEXTUREFILTERTYPE_PYRAMIDALQUAD, 0},
                                           {TEXTUREFILTERTYPE_GAUSSIANQUAD, 0}},
                                          orvo_api::GetMipFilterCaps);
}

TEST(ConversionsTest, CompareStencilFillCullAndLightTypes)
{
    ExpectRows<_COMPAREFUNC, D3DCMPFUNC>({{COMPAREFUNC_NEVER, 1},
                                          {COMPAREFUNC_ALWAYS, 8},
                                          {COMPAREFUNC_EQUAL, 3},
                                          {COMPAREFUNC_NOT_EQUAL, 6},
                                          {COMPAREFUNC_LESS, 2},
                                          {COMPAREFUNC_LESS_OR_EQUAL, 4},
                                          {COMPAREFUNC_GREATER, 5},
                                          {COMPAREFUNC_GREATER_OR_EQUAL, 7}},
                                         orvo_api::ConvertCompareFunc);
    ExpectRows<_STENCILOP, D3DSTENCILOP>({{STENCILOP_KEEP, 1},
                                          {STENCILOP_ZERO, 2},
                                          {STENCILOP_REPLACE, 3},
                                          {STENCILOP_INCRSAT, 4},
                                          {STENCILOP_DECRSAT, 5},
                                          {STENCILOP_INVERT, 6},
                                          {STENCILOP_INCR, 7},
                                          {STENCILOP_DECR, 8}},
                                         orvo_api::ConvertStencilOp);
    ExpectRows<_FILLMODE, D3DFILLMODE>({{FILLMODE_POINT, 1}, {FILLMODE_WIREFRAME, 2}, {FILLMODE_SOLID, 3}},
                                       orvo_api::ConvertFillMode);
    ExpectRows<_CULLMODE, D3DCULL>({{CULLMODE_NONE, 1}, {CULLMODE_CW, 2}, {CULLMODE_CCW, 3}},
                                   orvo_api::ConvertCullMode);
    ExpectRows<uint32_t, D3DLIGHTTYPE>({{0, D3DLIGHT_POINT}, {1, D3DLIGHT_POINT}, {2, D3DLIGHT_DIRECTIONAL}, {3, D3DLIGHT_SPOT}},
                                       orvo_api::ConvertLightType);
}

TEST(ConversionsTest, EveryPixelFormatRow)
{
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
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(gfx_tools::PIXELFORMAT_COUNT));
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const auto format = static_cast<gfx_tools::EnumPixelFormat>(index);
        EXPECT_EQ(std::string(gfx_tools::PixelFormat::GetPixelFormatString(format)),
                  std::string("PIXELFORMAT_") + rows[index].first);
        D3DFORMAT out = D3DFMT_A8R8G8B8;
        orvo_api::GetD3DFormat(format, out);
        EXPECT_EQ(static_cast<DWORD>(out), rows[index].second) << rows[index].first;
    }
    D3DFORMAT out = D3DFMT_A8R8G8B8;
    orvo_api::GetD3DFormat(gfx_tools::PIXELFORMAT_COUNT, out);
    EXPECT_EQ(out, D3DFMT_UNKNOWN);
}

TEST(ConversionsTest, ColoursAndMatrices)
{
    D3DCOLOR packed = 0;
    orvo_api::ConvertColorPacked(oxa::ColorPacked(0x11223344u), packed);
    EXPECT_EQ(packed, 0x44112233u);

    D3DCOLORVALUE value{};
    orvo_api::ConvertColor(oxa::Color(0.25f, 0.5f, 0.75f, 1.0f), value);
    EXPECT_EQ(value.r, 0.25f);
    EXPECT_EQ(value.g, 0.5f);
    EXPECT_EQ(value.b, 0.75f);
    EXPECT_EQ(value.a, 1.0f);

    oxa::Matrix44 matrix;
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
