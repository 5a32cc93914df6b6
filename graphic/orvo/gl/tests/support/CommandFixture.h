#pragma once

// A device whose transforms are the identity (draws given in clip space),
// unlit, cleared, with the lights' bookkeeping as a new device has it.

#include <DrawSupport.h>
#include <GLFixture.h>
#include "TextureFill.h"

#include <orvo_gl/Lights.h>
#include <orvo_gl/TransformState.h>

#include <orvo/RenderState.h>
#include <orvo_api/Commands.h>
#include <orvo_api/StatePushPop.h>

#include <cstring>
#include <initializer_list>

namespace orvo_gl_test {

constexpr std::array<float, 4> kWhite{1.0f, 1.0f, 1.0f, 1.0f};

class CommandFixture : public GLFixture {
protected:
    void SetUp() override
    {
        GLFixture::SetUp();
        CreateDevice();
        UseIdentityTransforms();
        // Vertex colours as they are: no lighting.
        oxa::RefPtr<orvo::CommandImp> unlit = orvo_api::CreateStatePush<orvo::RENDERSTATE_LIGHTING>(false);
        unlit->Execute(&Api());
        Api().GetStateCache().ApplyPending(&Api());
        Api().Clear(7, nullptr, nullptr);
        // What the device's creation leaves for the lights.
        orvo_gl::ResetLights();
    }

    // Draws given in clip space from here on, whatever a camera set before.
    void UseIdentityTransforms()
    {
        orvo_api::TransformState& transform = *orvo_api::TransformState::GetSingletonInstance();
        transform.m_view = oxa::Matrix44::Identity;
        transform.m_world = oxa::Matrix44::Identity;
        const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        std::memcpy(transform.m_projection, identity, sizeof identity);
        transform.m_modelViewDirty = transform.m_projectionDirty = true;
        transform.m_flipY = false;
        gl_test::LoadIdentityTransforms();
    }

    // A texture of one colour, given as 0xAARRGGBB.
    orvo::Texture* SolidTexture(uint32_t argb, uint16_t width = 4, uint16_t height = 4,
                                orvo::AccessPermissions access = orvo::ACCESS_DEFAULT)
    {
        orvo::Texture* texture = MakeTexture(gfx_tools::PIXELFORMAT_ARGB_8888, width, height, 1, access);
        FillTexture(*texture, argb);
        return texture;
    }

    // Executes a pass: vertex processing, the stages, the render command.
    void Draw(std::initializer_list<orvo::CommandImp*> commands)
    {
        for (orvo::CommandImp* command : commands)
            command->Execute(&Api());
    }

    Rgba Center()
    {
        return PixelAt(gl_test::ReadPixels(kWidth / 2, kHeight / 2, 1, 1), 1, 0, 0);
    }

    oxa::RefPtr<orvo_api::CommandRender> Render(orvo::PrimitiveInterface* primitive)
    {
        oxa::RefPtr<orvo_api::CommandRender> render = orvo_api::CommandRender::Create();
        render->SetPrimitive(primitive);
        render->SetOutputBlendSrc(orvo::OUTPUTBLENDARG_ONE);
        render->SetOutputBlendDst(orvo::OUTPUTBLENDARG_ZERO);
        return render;
    }
};

inline void ExpectNear(const Rgba& actual, const Rgba& expected, int tolerance = 2)
{
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "channel " << i;
}

} // namespace orvo_gl_test
