/*
 * Builds a working texture-box renderer around each test and takes it apart again in an order that
 * respects who uses whom. SetUp starts the shared node and after-effect state, installs the
 * renderer behind its static hook and fixes the camera and the visible cells. Tests then load
 * boxes with LoadBox, and Outline and Count reduce the recorded device log to something that can
 * be compared. Since the manager, the hook and the cube-slice visibility are class-wide, whatever
 * a test leaves in them would reach the next one.
 */
#pragma once

// The texture-box renderer over the recording back end: its boxes loaded
// from bundles made at test time, its scratch buffers lent by the after-
// effect manager, its render method and a perspective camera looking along
// +y at the front face.

#include "TextureBoxFixture.h"

#include <ozm_tavik/AfterEffectManager.h>
#include <ozm_tavik/LayerExtractResource.h>
#include <ozm_tavik/LightmapModAddResource.h>
#include <ozm_tavik/Node.h>
#include <ozm_tavik/ProjectorEffect.h>
#include <ozm_tavik/ShadowEffect.h>
#include <ozm_tavik/TextureBoxRenderMethod.h>

#include <ozm_shaderlib/Effect_ColorBlendLightmapModulateAdd.h>

#include <nevra/Camera.h>
#include <nevra/CameraPerspective.h>
#include <nevra/GeometricInstance.h>
#include <nevra/GeometricInstanceLOD.h>
#include <nevra/Node.h>
#include <nevra/NodeVisitorRefresh.h>
#include <nevra/NodeVisitorRender.h>
#include <orvo/ExternalDataContainer.h>
#include <orvo/RenderStateValue.h>
#include <orvo/RenderTask.h>

#include <base/Frustum.h>
#include <base/Plane.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace tavik_texturebox_test {

using tavik::AfterEffectManager;
using tavik::TextureBox;
using tavik::TextureBoxRenderer;
using Calls = std::vector<std::string>;

class TextureBoxRendererFixture : public TextureBoxFixture {
protected:
    void SetUp() override
    {
        // Comes first because the base clears the renderer hook and resets the visibility, which
        // would undo the steps below.
        TextureBoxFixture::SetUp();
        tavik::Node::Init();
        // The manager is a singleton that outlives a test, so it is shut down before Init to start
        // afresh.
        Manager().DeInit();
        Manager().Init();
        m_Method = static_cast<tavik::TextureBoxRenderMethod*>(tavik::TextureBoxRenderMethod::Create());
        m_Renderer = std::make_unique<TextureBoxRenderer>();
        m_Renderer->SetRenderMethod(m_Method.Get());
        m_Renderer->Init();
        TextureBoxRenderer::Set(m_Renderer.get());

        nevra::CameraPerspective* camera = nevra::CameraPerspective::Create(
            &Bed().GetDevice(), 60.0f, orvo::Camera::APERTURE_HORIZONTAL, 0.1f, 1000.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f,
            orvo::Camera::PROJECTION_CENTER_CAMERA_SPACE, 0.5f, 0.5f, 1.0f, 1.0f, 0, 0);
        m_Camera = nevra::Node::Create();
        m_Camera->SetObject(camera);
        nevra::NodeVisitorRefresh refresh;
        m_Camera->Accept(&refresh);

        // The front face and all its cells are in view, nothing else.
        m_Frustum.push_back(oxa::Plane(oxa::Vector3(0.0f, 1.0f, 0.0f), oxa::Vector3(0.0f, 0.4f, 0.0f)));
        // The plane passes through (0, 0.4, 0) and faces +y, so it keeps points with y >= 0.4.
        tavik::CubeSliceVisibility::GetInstance().Update(&m_Frustum);
    }
    void TearDown() override
    {
        // Boxes and visitor go first, while the renderer, the method and the device still exist.
        m_Boxes.clear();
        m_Visitor.reset();
        // Cleared before the renderer is destroyed; the hook is a plain pointer and would
        // otherwise dangle until the base's TearDown.
        TextureBoxRenderer::Set(nullptr);
        m_Renderer.reset();
        m_Method.Reset();
        m_Camera.Reset();
        Manager().DeInit();
        tavik::Node::DeInit();
        TextureBoxFixture::TearDown();
    }

    static AfterEffectManager& Manager() { return *AfterEffectManager::GetSingletonInstance(); }

    // A box of a 3 x 3 front face on `layer`, active.
    TextureBox* LoadBox(uint32_t layer, bool layerMask = false, uint32_t stateType = 3)
    {
        std::vector<std::string> pictures;
        // Gives day/front_01_01.png to day/front_03_03.png, one picture for each cell of the
        // slicing below.
        Pictures(pictures, "day", "front", 3, 3);
        BoxRecord record;
        record.bundle = Bundle("{cube_mapping front_slicing(3, 3)}\n", pictures);
        record.components = {"day"};
        record.states = {{stateType, {"state_default", "1", "day"}}};
        record.layerIndex = layer;
        record.layerMask = layerMask;
        // The fixture keeps ownership and the caller gets a borrowed pointer, valid until
        // TearDown. Later loads move only the unique_ptrs, not the boxes, so earlier pointers
        // hold. A failed read is stored and returned as null.
        m_Boxes.push_back(Read(record));
        TextureBox* box = m_Boxes.back().get();
        if (box)
            box->Activate();
        return box;
    }

    // The device's calls, "draw" for each draw with the depth and colour-
    // write states that changed before it.
    static Calls Outline()
    {
        Calls out;
        // Gathers state changes until the next draw prints and clears them. A device call in
        // between does not clear them, and changes after the last draw are left out of the result.
        std::string states;
        for (const std::string& call : Log().TakeCalls()) {
            unsigned index = 0;
            unsigned value = 0;
            if (call.rfind("CommandRender::Execute", 0) == 0) {
                out.push_back("draw" + states);
                states.clear();
            } else if (call.rfind("Device::", 0) == 0) {
                out.push_back(call);
            } else if (std::sscanf(call.c_str(), "State %u %u", &index, &value) == 2 &&
                       (index == orvo::RENDERSTATE_ZENABLE || index == orvo::RENDERSTATE_ZWRITEENABLE ||
                        index == orvo::RENDERSTATE_COLORWRITEMASK)) {
                // The longest text, two ten-digit numbers' worth with the space and the equals
                // sign, is 22 characters and fits. Note that %#x writes 15 as 0xf but zero as
                // plain 0.
                char text[32];
                std::snprintf(text, sizeof text, " %u=%#x", index, value);
                states += text;
            }
        }
        return out;
    }
    static size_t Count(const Calls& calls, const std::string& prefix)
    {
        return static_cast<size_t>(std::count_if(calls.begin(), calls.end(), [&](const std::string& call) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test.
            return call.rfind(prefix, 0) == 0;
        }));
    }

    // Projects a point straight to texture coordinates, for column vectors. After division by w, x
    // from -1 to 1 becomes 0 to 1, and y is flipped so that 1 becomes 0 and -1 becomes 1. The
    // third row copies w, so depth comes out as 1.
    oxa::Matrix44 TextureSpaceProjection() const
    {
        oxa::Matrix44 projection;
        nevra::Camera::FromNode(m_Camera.Get())->GetProjectionMatrix(projection);
        const oxa::Matrix44 bias(0.5f, 0.0f, 0.0f, 0.5f, 0.0f, -0.5f, 0.0f, 0.5f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
                                 0.0f, 1.0f);
        return bias * projection;
    }

    oxa::RefPtr<tavik::TextureBoxRenderMethod> m_Method;
    std::unique_ptr<TextureBoxRenderer> m_Renderer;
    oxa::RefPtr<nevra::Node> m_Camera;
    // A member and not a local of SetUp, so the address given to Update stays valid for the whole
    // test.
    oxa::Frustum m_Frustum;
    // Holds its camera: it goes before the device.
    std::unique_ptr<nevra::NodeVisitorRender> m_Visitor = std::make_unique<nevra::NodeVisitorRender>();
    std::vector<std::unique_ptr<TextureBox>> m_Boxes;
};

} // namespace tavik_texturebox_test
