// Lightning over arbitrary bytes: its init file (light sets, bolts and
// their indices, bands, scroll elements, intervals), then a script of
// frames and keys. A driver object of the same node gives the two bolts'
// effects their sheets before the lightning starts, and on each key moves
// a bolt's animation position, swaps a sheet, or pauses and resumes the
// lightning.

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_all/Init.h>
#include <ozm_ai_all/w3_lightning.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/PixelEffect.h>
#include <ozm_aisdk/ResPtr.h>

#include <ozm_tavik/InputEvents.h>
#include <ozm_tavik/LightsetResource.h>
#include <ozm_tavik/ResourceManager.h>
#include <ozm_tavik/TextureResource.h>

#include <orvo/Texture.h>

#include <base/Matrix44.h>
#include <base/RefPtr.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

constexpr const char* kLightningNode = "w3_z03_n010";
// Each path is node, bolt, then layer, and the index is the bolt number the driver works out from
// a key. The "shaded" entries bolt0 and bolt1 of the scene must keep these names.
constexpr const char* kEffects[2] = {"w3_z03_n010.bolt0.bolt0_layer0", "w3_z03_n010.bolt1.bolt1_layer0"};
constexpr const char* kSheets[3] = {"global.fuzz_sheet0", "global.fuzz_sheet1", "global.fuzz_sheet2"};

// A grey sheet, a sheet of half a byte a texel and a sheet of one texel.
oxa::RefPtr<orvo::Texture> MakeSheet(gfx_tools::EnumPixelFormat format, uint16_t width, uint16_t height)
{
    oxa::RefPtr<orvo::Texture> texture(
        orvo::Texture::Create(format, width, height, 1, 1, orvo::ACCESS_DEFAULT, nullptr));
    // DXT1 has 4 bits a texel, and 4 / 8 is 0: such a sheet has no whole byte per texel and is
    // returned unfilled. ARGB_8888 gives 32 / 8 = 4.
    const uint32_t bytes = texture->GetNumberOfBitsPerPixel() / 8u;
    if (bytes == 0)
        return texture;
    texture->ModifyBegin(false);
    uint8_t* address = nullptr;
    uint32_t pitch = 0;
    uint32_t slice = 0;
    texture->GetImageLODAddress(0, address, pitch, slice);
    // Rows start a pitch apart, which may be more than width * bytes, and a null address skips the
    // fill. The pattern wraps at 256: byte 9 of row 2 is 9 * 29 + 2 * 7 = 275, stored as 19.
    for (uint32_t y = 0; address && y < height; ++y)
        for (uint32_t x = 0; x < width * bytes; ++x)
            address[y * pitch + x] = static_cast<uint8_t>(x * 29 + y * 7);
    texture->ModifyEnd();
    return texture;
}

void PlaceGlobals()
{
    tavik::Context& global = *tavik::ResourceManager::GetSingletonInstance()->GetGlobalContext();
    for (const char* sky : {"sky0", "sky1", "sky2"})
        ai_bench::Bench::Place(global, sky, new tavik::LightsetResource());
    const oxa::RefPtr<orvo::Texture> sheets[3] = {MakeSheet(gfx_tools::PIXELFORMAT_ARGB_8888, 8, 32),
                                                  MakeSheet(gfx_tools::PIXELFORMAT_DXT1, 8, 8),
                                                  MakeSheet(gfx_tools::PIXELFORMAT_ARGB_8888, 1, 1)};
    for (int i = 0; i < 3; ++i) {
        // Placed in the global context, "fuzz_sheet0" becomes the "global.fuzz_sheet0" of kSheets;
        // the two spellings must stay in step.
        const std::string name = "fuzz_sheet" + std::to_string(i);
        ai_bench::Bench::Place(global, name, tavik::TextureResource::CreateResource(name.c_str(), sheets[i].Get()));
    }
}

class LightningDriver : public ai::Ai {
public:
    static ai::Ai* Create() { return new LightningDriver(); }

    void OnActivate() override
    {
        // Bolt 0 starts with sheet 0 and bolt 1 with sheet 1, the one in DXT1.
        for (int bolt = 0; bolt < 2; ++bolt)
            SetSheet(bolt, bolt);
        for (uint32_t category = 0; category < 5; ++category)
            Connect(ai::InputGetSignalKey(static_cast<ai::InputCategory>(category)), this, &LightningDriver::OnKey);
    }

private:
    static void SetSheet(int bolt, int sheet)
    {
        // The bolt number is cut to its low bit and the sheet number wraps at 3, so whatever a key
        // works out names an existing pair: sheet 4 is sheet 1.
        ai::ResPtr effect(kEffects[bolt & 1]);
        ai::ResPtr texture(kSheets[sheet % 3]);
        ai::PfxSetTexture(effect, 1, texture);
    }

    void OnKey(const tavik::KeyEvent& event)
    {
        // The low two bits choose the action and the next bit the bolt. With k = 13 the action is
        // 1, the bolt is 1 and the sheet is 13 / 8 = 1; k = 17 puts sheet 2 on bolt 0.
        const uint32_t k = event.m_Key + 7u * event.m_Modifiers;
        const int bolt = static_cast<int>((k / 4) & 1);
        switch (k % 4) {
        case 0: {
            oxa::Matrix44 matrix = oxa::Matrix44::Identity;
            // The first shift runs from -1 to 2 in steps of a twentieth, the second from -6 to 6
            // in whole numbers: k = 12 gives -0.4 and 6 for bolt 1.
            matrix(0, 3) = static_cast<float>(k % 61) / 20.0f - 1.0f;
            matrix(1, 3) = static_cast<float>(k % 13) - 6.0f;
            ai::ResPtr effect(kEffects[bolt]);
            ai::PfxSetTexCoordMatrix(effect, 1, matrix);
            break;
        }
        case 1: SetSheet(bolt, static_cast<int>(k / 8)); break;
        case 2: {
            ai::ResPtr probe((std::string(kLightningNode) + ".probe").c_str());
            if (probe.Exist()) {
                ai::Ai* lightning = ai::Ai::GetAiInstance(probe);
                lightning->ResPause();
                lightning->ResResume();
            }
            break;
        }
        default: break;
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = [] {
            ai::InitAi_all();
            ai::Ai::RegisterCreator("fuzz_lightning_driver", &LightningDriver::Create);
            // Placed along with the class registration, so that the sheets exist when the driver's
            // OnActivate looks them up by name.
            PlaceGlobals();
        };
        scene.className = "w3_lightning";
        scene.node = ai_bench::ContextTable(kLightningNode);
        for (const char* bolt : {"bolt0", "bolt1"})
            scene.node.Add(bolt, "shaded", {{"layers", "2"}});
        // Each ripple works on the bolt of its own number: the init text of ripple1 names
        // w3_z03_n010.bolt1.
        for (const char* bolt : {"0", "1"})
            scene.node.Add(std::string("ripple") + bolt, "ai",
                           {{"class", "AiRipple"},
                            {"init", std::string("m_numModifier(u32, 0)\nm_geometryToRipple(string, ") + kLightningNode +
                                         ".bolt" + bolt + ")\n"}});
        scene.node.Add("driver", "ai", {{"class", "fuzz_lightning_driver"}});
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
