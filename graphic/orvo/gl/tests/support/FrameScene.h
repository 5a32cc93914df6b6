#pragma once

// A small scene drawn as the engine draws a frame: a perspective camera, a
// textured wall 5 units ahead, a half-transparent red sprite 3 units ahead
// and a green screen sprite over x 0.1 to 0.3, y 0.2 to 0.4, each with an
// unlit one-stage effect (texture × vertex colour) compiled on first draw
// and replayed by the camera's render groups.

#include "../../../tests/effect/EffectTestSupport.h"

#include "TextureFill.h"

#include <orvo/Array.h>
#include <orvo/AutoPopStatePusher.h>
#include <orvo/CameraOrthogonal.h>
#include <orvo/CameraPerspective.h>
#include <orvo/CompilerFrontEndVersion1.h>
#include <orvo/Device.h>
#include <orvo/IndexedTriangleList.h>
#include <orvo/Matrix.h>
#include <orvo/ParameterTexture.h>
#include <orvo/RenderTask.h>
#include <orvo/Shader.h>
#include <orvo/SpriteList.h>
#include <orvo/Texture.h>

#include <base/ColorPacked.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace orvo_gl_test {

class FrameScene {
public:
    explicit FrameScene(orvo::Device* device) : m_device(device)
    {
        orvo_test::TestEffect::Register();
        m_camera = orvo::CameraPerspective::Create(device, 90.0f, orvo::Camera::APERTURE_HORIZONTAL, 0.1f, 100.0f,
                                                   0.0f, 0.0f, 1.0f, 1.0f, 1.0f,
                                                   orvo::Camera::PROJECTION_CENTER_CAMERA_SPACE, 0.5f, 0.5f, 1.0f,
                                                   1.0f);
        const oxa::ColorPacked white(0xFFFFFFFFu);
        oxa::RefPtr<orvo::IndexedTriangleList> wall = orvo::IndexedTriangleList::Create();
        wall->SetArrayVertexPos(
            MakeArray<orvo::ArrayVertexPos>(std::vector<oxa::Vector3>{{-50, 5, -50}, {50, 5, -50}, {50, 5, 50}, {-50, 5, 50}})
                .Get());
        // Both windings, whatever the culling.
        wall->SetArrayVertexIndex(
            MakeArray<orvo::ArrayVertexIndex>(std::vector<uint16_t>{0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2}).Get());
        wall->SetArrayVertexColor(MakeArray<orvo::ArrayVertexColor>(std::vector<oxa::ColorPacked>(4, white)).Get());
        wall->SetArrayVertexTexCoordById(
            0, MakeArray<orvo::ArrayVertexTexCoord>(std::vector<oxa::Vector2>{{0, 0}, {1, 0}, {1, 1}, {0, 1}}).Get());

        oxa::RefPtr<orvo::SpriteList> sprites = orvo::SpriteList::Create();
        sprites->SetArrayVertexPos(MakeArray<orvo::ArrayVertexPos>(std::vector<oxa::Vector3>{{0, 3, 0}}).Get());
        sprites->SetArrayVertexColor(
            MakeArray<orvo::ArrayVertexColor>(std::vector<oxa::ColorPacked>{oxa::ColorPacked(0xFF000080u)}).Get());
        sprites->SetSpriteWidth(1.0f);
        sprites->SetSpriteHeight(1.0f);

        oxa::RefPtr<orvo::SpriteList2D> screen = orvo::SpriteList2D::Create();
        screen->SetArrayVertexPos(
            MakeArray<orvo::ArrayVertexPos>(std::vector<oxa::Vector3>{{0.1f, 0.2f, 0}, {0.3f, 0.4f, 0}}).Get());
        screen->SetArrayVertexTexCoordById(
            0, MakeArray<orvo::ArrayVertexTexCoord>(std::vector<oxa::Vector2>{{0, 0}, {1, 1}}).Get());
        const oxa::ColorPacked green(0x00FF00FFu);
        screen->SetArrayVertexColor(MakeArray<orvo::ArrayVertexColor>(std::vector<oxa::ColorPacked>{green, green}).Get());

        orvo::Texture* whiteTexture = Solid(0xFFFFFFFFu);
        m_wall = Task(wall.Get(), Effect(Solid(0xFF336699u), false));
        m_sprite = Task(sprites.Get(), Effect(whiteTexture, true));
        m_screen = Task(screen.Get(), Effect(whiteTexture, false));
    }
    FrameScene(const FrameScene&) = delete;
    FrameScene& operator=(const FrameScene&) = delete;
    ~FrameScene()
    {
        m_tasks.clear();
        m_effects.clear();
        m_textures.clear();
        m_camera.Reset();
        orvo_test::TestEffect::Unregister();
    }

    // A frame of other tasks of the scene's camera, in their order.
    void DrawTasks(const std::vector<orvo::RenderTask*>& tasks)
    {
        m_device->Clear(7);
        m_device->BeginRendering();
        for (orvo::RenderTask* task : tasks)
            m_camera->Render(task);
        m_device->EndRendering();
    }
    // The same opaque tasks drawn one by one outside a frame, where every
    // draw sends its states in full.
    void DrawTasksOutsideAFrame(const std::vector<orvo::RenderTask*>& tasks)
    {
        m_device->Clear(7);
        for (orvo::RenderTask* task : tasks)
            m_camera->Render(task);
    }

    // An unlit effect over a 4 × 4 texture of one colour, 0xAARRGGBB, and a
    // task of the scene drawing `primitive` with it.
    orvo_test::TestEffect* UnlitEffect(uint32_t argb) { return Effect(Solid(argb), false); }
    // An unlit, untextured, opaque effect under the task's world matrix: the
    // vertex colour alone.
    orvo_test::TestEffect* ColourEffect()
    {
        oxa::RefPtr<orvo_test::TestEffect> effect = orvo_test::TestEffect::Make();
        auto* compiler = orvo::CompilerFrontEndVersion1::GetCompilerInstance();
        effect->m_frontEnd = compiler;
        effect->m_define = [compiler](orvo::RenderTask* task, uint32_t) {
            orvo::AutoPopStatePusherLighting unlit(compiler);
            unlit.Push(false);
            Shader<orvo::VertexShader> vertex(task,
                                              [compiler, task] { compiler->SetWorldMatrix(task->GetWorldMatrixParameter()); });
            compiler->EffectBegin();
            compiler->UseShader(&vertex, nullptr);
            compiler->RenderPass();
            compiler->SetOutputBlendSrc(orvo::OUTPUTBLENDARG_ONE);
            compiler->SetOutputBlendDst(orvo::OUTPUTBLENDARG_ZERO);
            compiler->EffectEnd();
            return orvo::Effect::RESULT_OK;
        };
        m_effects.push_back(effect);
        return effect.Get();
    }
    // The shape of the game's own effects: one unlit pass that draws both
    // windings, a vertex shader that defines nothing and a pixel shader of
    // one stage selecting the vertex colour, for colour and alpha alike.
    orvo_test::TestEffect* DiffuseStageEffect()
    {
        oxa::RefPtr<orvo_test::TestEffect> effect = orvo_test::TestEffect::Make();
        auto* compiler = orvo::CompilerFrontEndVersion1::GetCompilerInstance();
        effect->m_frontEnd = compiler;
        effect->m_define = [compiler](orvo::RenderTask* task, uint32_t) {
            orvo::AutoPopStatePusherLighting unlit(compiler);
            unlit.Push(false);
            orvo::AutoPopStatePusherCullMode bothWindings(compiler);
            bothWindings.Push(orvo::CULLMODE_NONE);
            Shader<orvo::VertexShader> vertex(task, [] {});
            Shader<orvo::PixelShader> pixel(task, [compiler] {
                Stage(compiler, orvo::TEXTUREOP_SELECTARG1, orvo::TEXTUREARGUMENT_DIFFUSE,
                      orvo::TEXTUREARGUMENT_DIFFUSE, nullptr);
            });
            compiler->EffectBegin();
            compiler->UseShader(&vertex, &pixel);
            compiler->RenderPass();
            compiler->EffectEnd();
            return orvo::Effect::RESULT_OK;
        };
        m_effects.push_back(effect);
        return effect.Get();
    }
    // A task under a world matrix of its own, the identity.
    orvo::RenderTask* Task(orvo::Primitive* primitive, orvo::Effect* effect)
    {
        const oxa::RefPtr<orvo::Matrix> world = orvo::Matrix::Create(oxa::Matrix44::Identity);
        return Task(primitive, effect, world.Get());
    }
    // A task under `world`, which tasks may share.
    orvo::RenderTask* Task(orvo::Primitive* primitive, orvo::Effect* effect, orvo::Matrix* world)
    {
        oxa::RefPtr<orvo::RenderTask> task = orvo::RenderTask::Create(primitive, effect, nullptr);
        task->SetWorldMatrix(world);
        m_tasks.push_back(task);
        return task.Get();
    }

    // Draws through an orthogonal camera from here on: a box `aperture`
    // units wide ahead of the origin, from 0.1 to 100 units.
    void UseOrthogonalCamera(float aperture)
    {
        m_camera = orvo::CameraOrthogonal::Create(m_device, aperture, orvo::Camera::APERTURE_HORIZONTAL, 0.1f, 100.0f,
                                                  0.0f, 0.0f, 1.0f, 1.0f, 1.0f,
                                                  orvo::Camera::PROJECTION_CENTER_CAMERA_SPACE, 0.5f, 0.5f, 1.0f,
                                                  1.0f);
    }

    // One frame, the blended sprite handed to the camera first: the render
    // groups draw it last.
    void DrawFrame()
    {
        m_device->Clear(7);
        m_device->BeginRendering();
        m_camera->Render(m_sprite);
        m_camera->Render(m_wall);
        m_camera->Render(m_screen);
        m_device->EndRendering();
    }

private:
    // A shader whose description is given.
    template <class Base>
    class Shader : public Base {
    public:
        Shader(orvo::RenderTask* task, std::function<void()> define) : Base(task), m_define(std::move(define)) {}
        void DefineShader() override { m_define(); }

    private:
        std::function<void()> m_define;
    };

    template <class Kind, class T>
    static oxa::RefPtr<Kind> MakeArray(const std::vector<T>& elements)
    {
        return Kind::Create(static_cast<uint32_t>(elements.size()), elements.data());
    }

    // A 4 × 4 texture of one colour, 0xAARRGGBB.
    orvo::Texture* Solid(uint32_t argb)
    {
        oxa::RefPtr<orvo::Texture> texture =
            orvo::Texture::Create(gfx_tools::PIXELFORMAT_ARGB_8888, 4, 4, 1, 1, 0, nullptr, nullptr);
        FillTexture(*texture, argb);
        m_textures.push_back(texture);
        return texture.Get();
    }

    // One unlit pass: texture × vertex colour, blended by the result's alpha.
    orvo_test::TestEffect* Effect(orvo::Texture* texture, bool blended)
    {
        oxa::RefPtr<orvo_test::TestEffect> effect = orvo_test::TestEffect::Make();
        auto* compiler = orvo::CompilerFrontEndVersion1::GetCompilerInstance();
        effect->m_frontEnd = compiler;
        effect->m_semiTransparent = blended;
        auto reference = std::make_shared<orvo::TEXREF>();
        reference->Set(texture);
        effect->m_define = [compiler, reference](orvo::RenderTask* task, uint32_t) {
            orvo::AutoPopStatePusherLighting unlit(compiler);
            unlit.Push(false);
            Shader<orvo::VertexShader> vertex(task, [] {});
            Shader<orvo::PixelShader> pixel(task, [&] {
                Stage(compiler, orvo::TEXTUREOP_MODULATE, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_DIFFUSE,
                      reference.get());
            });
            compiler->EffectBegin();
            compiler->UseShader(&vertex, &pixel);
            compiler->RenderPass();
            compiler->EffectEnd();
            return orvo::Effect::RESULT_OK;
        };
        m_effects.push_back(effect);
        return effect.Get();
    }

    // One stage whose colour and alpha both apply `operation` to the two
    // arguments, sampling `texture` unless it is null.
    static void Stage(orvo::CompilerFrontEndVersion1* compiler, orvo::_TEXTUREOP operation,
                      orvo::_TEXTUREARGUMENT first, orvo::_TEXTUREARGUMENT second, orvo::TEXREF* texture)
    {
        orvo::TEXTUREOP op;
        op.Set(operation);
        orvo::TEXTUREARGUMENT arg1, arg2;
        arg1.Set(first);
        arg2.Set(second);
        compiler->PixelShaderBegin();
        compiler->StageBegin();
        compiler->RefreshCurStageIndex(op, arg1, arg2, arg2);
        compiler->SetColorOp(op);
        compiler->SetColorArg1(arg1);
        compiler->SetColorArg2(arg2);
        compiler->SetAlphaOp(op);
        compiler->SetAlphaArg1(arg1);
        compiler->SetAlphaArg2(arg2);
        if (texture)
            compiler->SetTexture(*texture);
        compiler->StageEnd();
    }

    orvo::Device* m_device;
    oxa::RefPtr<orvo::Camera> m_camera;
    std::vector<oxa::RefPtr<orvo::Texture>> m_textures;
    std::vector<oxa::RefPtr<orvo_test::TestEffect>> m_effects;
    std::vector<oxa::RefPtr<orvo::RenderTask>> m_tasks;
    orvo::RenderTask* m_wall = nullptr;
    orvo::RenderTask* m_sprite = nullptr;
    orvo::RenderTask* m_screen = nullptr;
};

} // namespace orvo_gl_test
