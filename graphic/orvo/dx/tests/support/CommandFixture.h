/*
 * Runs single render commands on a small device and offers helpers to check the calls they log. A
 * test builds a command, passes it to Run and compares Calls with the text from StageState or
 * Transform. LoggingPrimitive takes the place of real geometry and records the device's state at
 * the moment of the draw.
 */
#pragma once

#include "TextureFixture.h"

#include <orvo_dx/platform/d3d9/Lights.h>
#include <orvo_dx/platform/d3d9/PrimitiveBody.h>
#include <orvo_dx/platform/d3d9/TexCoordMatrices.h>

#include <orvo/PrimitiveInterface.h>
#include <orvo_api/Commands.h>

#include <cstdio>
#include <string>
#include <vector>

namespace orvo_dx::test {

// A draw object that only notes its draws in the device's log.
class LoggingPrimitive final : public orvo::PrimitiveInterface {
public:
    // Keeps a reference, so the device must outlive this object.
    explicit LoggingPrimitive(IDirect3DDevice9& device) : m_device(device) {}

    void Render(bool setStreams, bool restoreStates) override
    {
        ++m_draws;
        m_lastSetStreams = setStreams;
        m_lastRestoreStates = restoreStates;
        // Read during the draw, because a command may put the target, viewport or transform back
        // before the test can look.
        m_targetAtDraw = m_device.GetBoundRenderTarget();
        m_viewportAtDraw = m_device.GetViewport();
        m_textureTransformAtDraw = m_device.GetTransform(D3DTS_TEXTURE0);
    }

    IDirect3DDevice9& m_device;
    int m_draws = 0;
    bool m_lastSetStreams = false;
    bool m_lastRestoreStates = false;
    IDirect3DSurface9* m_targetAtDraw = nullptr;
    D3DVIEWPORT9 m_viewportAtDraw{};
    D3DMATRIX m_textureTransformAtDraw{};
};

// A device of 32 x 16 with two blend stages, the light slots and the
// texture-matrix stages as a fresh process has them, and an empty log.
class CommandFixture : public TextureFixture {
protected:
    void SetUp() override
    {
        TextureFixture::SetUp();
        orvo_api::ResetLightSlots();
        orvo_api::ResetTexCoordMatrixStages();
        orvo_api::ResetScreenSpriteIndices();
        // Cleared last, so calls made during set-up do not appear in a test's log.
        D3D().ClearLog();
    }

    void TearDown() override
    {
        // Reset before the base class destroys the device, so no such state reaches the next test.
        orvo_api::ResetTexCoordMatrixStages();
        orvo_api::ResetScreenSpriteIndices();
        TextureFixture::TearDown();
    }

    std::vector<std::string> Calls(const std::string& prefix) const { return LoggedCalls(D3D(), prefix); }

    static std::string StageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value)
    {
        // The text must match the log exactly: stage 0, type 1 and value 4 give
        // "SetTextureStageState(0, 1, 0x00000004)".
        char text[80];
        std::snprintf(text, sizeof(text), "SetTextureStageState(%u, %u, 0x%08X)", static_cast<unsigned>(stage),
                      static_cast<unsigned>(type), static_cast<unsigned>(value));
        return text;
    }

    static std::string Transform(DWORD state)
    {
        return "SetTransform(" + std::to_string(state) + ")";
    }

    void Run(orvo::CommandImp& command) { command.Execute(m_device.get()); }
};

} // namespace orvo_dx::test
