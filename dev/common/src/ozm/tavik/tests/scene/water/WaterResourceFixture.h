#pragma once

// Water resources over the recording back end: a texture box read from a
// bundle made at test time and placed in the global context, mask bundles
// compiled from mask bytes, binary water records, and the scene cameras, so
// that a water frame finds the slices in view. Every water singleton, the
// global switch and the class-wide signals start and end fresh.

#include "../texturebox/TextureBoxFixture.h"
#include "WaterTestSupport.h"

#include <ozm_tavik/Camera.h>
#include <ozm_tavik/Context.h>
#include <ozm_tavik/Engine.h>
#include <ozm_tavik/OffsetProviderTextureAligned.h>
#include <ozm_tavik/ResourceManager.h>
#include <ozm_tavik/WaterResource.h>
#include <ozm_tavik/WaterStateData.h>

#include <nevra/CameraPerspective.h>

#include <memory>
#include <string>
#include <vector>

namespace water_test {

class WaterResourceFixture : public tavik_texturebox_test::TextureBoxFixture {
protected:
    void SetUp() override
    {
        TextureBoxFixture::SetUp();
        oxa::QueryDevice::SetSilent(true);
        ResetWater();
        tavik::ResourceLoader::SetLoadingContext(nullptr);
        tavik::ResourceManager::GetSingletonInstance()->LoadStartUpContexts();
        m_Context = tavik::ResourceManager::GetSingletonInstance()->GetGlobalContext();
        ASSERT_NE(m_Context, nullptr);
        tavik::Camera* camera = tavik::Camera::GetSingletonInstance();
        m_Wide = MakeCamera();
        m_Full = MakeCamera();
        camera->SetSceneCameras(m_Wide.Get(), m_Full.Get());
        Look(oxa::Vector3(0.0f, 1.0f, 0.0f));
    }
    void TearDown() override
    {
        m_Water.reset();
        tavik::ResourceManager::DestroySingletonInstance();
        tavik::Camera::DestroySingletonInstance();
        tavik::Engine::DestroySingletonInstance();
        m_Wide.Reset();
        m_Full.Reset();
        ResetWater();
        TextureBoxFixture::TearDown();
    }

    static void ResetWater() { ResetWaterState(); }

    nevra::CameraPerspective* MakeCamera()
    {
        return nevra::CameraPerspective::Create(&Bed().GetDevice(), 72.0f, orvo::Camera::APERTURE_HORIZONTAL, 0.1f,
                                                1000.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f,
                                                orvo::Camera::PROJECTION_CENTER_CAMERA_SPACE, 0.5f, 0.5f, 1.0f, 1.0f,
                                                0, 0);
    }

    static void Look(const oxa::Vector3& direction)
    {
        tavik::Camera* camera = tavik::Camera::GetSingletonInstance();
        camera->SetMinPitch(-90.0f);
        camera->SetMaxPitch(90.0f);
        camera->SetOrientation(direction);
    }

    // A box "box" in the global context with a 3 x 3 front and a 1 x 1
    // bottom of 4 x 4 pictures, and the states "state_default" and
    // "state_night" (both over the one component).
    tavik::TextureBox* AddBox()
    {
        std::vector<std::string> pictures;
        Pictures(pictures, "day", "front", 3, 3);
        Pictures(pictures, "day", "bottom", 1, 1);
        tavik_texturebox_test::BoxRecord record;
        record.bundle = Bundle("{cube_mapping front_slicing(3, 3) bottom_slicing(1, 1)}\n", pictures);
        record.components = {"day"};
        record.states = {{3, {"state_default", "1", "day"}}, {3, {"state_night", "1", "day"}}};
        std::unique_ptr<tavik::TextureBox> box = Read(record);
        if (!box)
            return nullptr;
        box->SetName("box");
        tavik::TextureBox* held = box.release();
        m_Context->AddResource(held);
        return held;
    }

    std::string CubePath() const { return std::string(m_Context->GetName()) + ".box"; }

    // A mask bundle holding the faces' ".rle" files; its virtual path.
    std::string MaskBundle(const std::vector<std::pair<std::string, std::string>>& files)
    {
        const std::string stage = "masks" + std::to_string(m_MaskBundles) + "/";
        m_Folder.WriteText(stage + "readme.txt", "masks");
        for (const auto& [name, bytes] : files)
            m_Folder.WriteText(stage + name, bytes);
        const std::string name = "masks" + std::to_string(m_MaskBundles++) + ".ozmb";
        ozm_base::BigFileBuilder::BuildFromDirectory(("water_test_" + name).c_str(), m_Folder.Native(stage).c_str(),
                                                     true, m_Folder.Native(name).c_str());
        return m_Folder.Virtual(name);
    }

    // The front (12 x 12, 3 x 3 slices) and bottom (4 x 4) masks, all water.
    std::string FrontAndBottomMasks(uint8_t value = 0x42)
    {
        MaskImage frontMask(12, 12, value);
        tavik::WaterFace front;
        Compile(front, tavik::FACE_FRONT, frontMask, 3, 3, 4);
        MaskImage bottomMask(4, 4, value);
        tavik::WaterFace bottom;
        Compile(bottom, tavik::FACE_BOTTOM, bottomMask, 1, 1, 4);
        return MaskBundle({{"front.rle", MaskFile(front, false)}, {"bottom.rle", MaskFile(bottom, true)}});
    }

    // A state record's resource: name, aliases, refresh rate, masks and a
    // used texture-aligned provider (and a used interactive one on request).
    static std::unique_ptr<tavik::StateData> MakeState(const char* name, const std::string& masks,
                                                       const std::vector<std::string>& aliases = {},
                                                       float refreshRate = 1.0f, bool interactive = false,
                                                       bool textureAligned = true)
    {
        auto state = std::make_unique<tavik::StateData>();
        state->SetName(name);
        for (const std::string& alias : aliases)
            state->AddAlias(alias.c_str());
        state->RefreshRate(refreshRate);
        state->MaskFile(masks.c_str());
        auto* waves = new tavik::TextureAlignedOffsetProvider();
        waves->SetName("waves");
        waves->SetUsed(textureAligned);
        waves->Amplitude(2.0f);
        state->AddProvider(waves);
        if (interactive) {
            auto* ripples = new tavik::InteractiveOffsetProvider();
            ripples->SetName("ripples");
            ripples->SetUsed(true);
            ripples->StableThreshold(0.1f);
            ripples->DropVelocity(8.0f);
            state->AddProvider(ripples);
        }
        return state;
    }

    // The water record of a resource, read back through the loader.
    static std::unique_ptr<tavik::WaterResource> ThroughRecord(tavik::WaterResource& water,
                                                               tavik_test::Format format = tavik_test::Format::Native)
    {
        const std::string bytes = tavik_test::Write(format, [&](oxa::Serializer& s) {
            s.Begin();
            water.Serialize(s);
            s.End();
        });
        std::unique_ptr<tavik::WaterResource> read;
        tavik_test::Read(format, bytes, [&](oxa::Serializer& s) {
            read.reset(static_cast<tavik::WaterResource*>(
                tavik::ResourceLoader::Create(tavik::WaterResource::ResourceID(), s)));
        });
        return read;
    }

    // A water over the box, with the given states, as a record reads it.
    tavik::WaterResource* MakeWater(std::vector<std::unique_ptr<tavik::StateData>> states)
    {
        tavik::WaterResource written;
        written.SetName("water");
        written.CubeName(CubePath().c_str());
        for (std::unique_ptr<tavik::StateData>& state : states)
            written.AddState(state.release());
        m_Water = ThroughRecord(written);
        return m_Water.get();
    }

    void Frame(uint32_t milliseconds)
    {
        tavik::Engine::GetSingletonInstance()->SignalDoFrame.Emit(milliseconds, ++m_FrameNumber);
    }

    tavik_test::WarningRecorder m_Warnings;
    tavik::Context* m_Context = nullptr;
    oxa::RefPtr<nevra::CameraPerspective> m_Wide;
    oxa::RefPtr<nevra::CameraPerspective> m_Full;
    std::unique_ptr<tavik::WaterResource> m_Water;
    uint32_t m_FrameNumber = 0;
    int m_MaskBundles = 0;
};

} // namespace water_test
