#pragma once

// The collision manager over the recording back end: the render module
// started with its cameras (the eye at the origin looking along +y), the
// cursor in the middle of the wide viewport, so that the picking ray runs
// straight along +y, and geometries made of one square of side 2 lying
// across the ray (corners at x, z = -1 and +1, texture coordinates 0 to 1
// from -1 to +1), placed by their node. The manager, the engine and the
// geometries' class-wide state start fresh in every test. Geometries are
// registered with the manager and kept by the fixture unless a fixture
// built on this one keeps them otherwise (Keep).

#include <ozm_tavik_test/FunctionSlot.h>
#include <ozm_tavik_test/RenderModuleFixture.h>

#include <ozm_tavik/CollisionManager.h>
#include <ozm_tavik/EffectParameters.h>
#include <ozm_tavik/Engine.h>
#include <ozm_tavik/GeometryResource.h>

#include <orvo_shaderlib/Effect_1Tex_Modulate.h>

#include <nevra/NodeVisitorRefresh.h>
#include <orvo/Array.h>
#include <orvo/IndexedTriangleList.h>
#include <orvo/Texture.h>

#include <base/Vector2.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tavik_picking_test {

using tavik::CCollisionManager;
using tavik::GeometryResource;
using tavik_test::FunctionSlot;

class PickingFixture : public tavik_render_test::RenderModuleFixture {
protected:
    static constexpr float kDistance = 50.0f;

    void SetUp() override
    {
        RenderModuleFixture::SetUp();
        ResetClassState();
        Start();
        Cursor(oxa::Vector2(0.5f, 0.55f));
    }
    void TearDown() override
    {
        m_Geometries.clear();
        m_Effects.clear();
        m_Textures.clear();
        ResetClassState();
        RenderModuleFixture::TearDown();
    }

    static void ResetClassState()
    {
        CCollisionManager::DestroySingletonInstance();
        tavik::Engine::DestroySingletonInstance();
        GeometryResource::SignalPostActivate.DisconnectAll();
        orvo_shader::Effect_1Tex_Modulate::ms_parameterList.ClearParameterList();
    }

    static CCollisionManager& Manager() { return *CCollisionManager::GetSingletonInstance(); }
    static void Cursor(const oxa::Vector2& position) { tavik::CCursorManager::GetSingletonInstance()->SetPosition(position); }
    // One engine frame's per-frame signal.
    void Frame() { tavik::Engine::GetSingletonInstance()->SignalDoFrame.Emit(16, ++m_FrameNumber); }

    // A registered geometry whose square lies `distance` ahead, moved by
    // (x, z) across the ray; its task draws with `effect` when given.
    GeometryResource* Square(const char* name, float x = 0.0f, float z = 0.0f, float distance = kDistance,
                             orvo::Effect* effect = nullptr)
    {
        oxa::RefPtr<orvo::IndexedTriangleList> square(orvo::IndexedTriangleList::Create());
        const oxa::Vector3 positions[] = {{-1, 0, -1}, {1, 0, -1}, {-1, 0, 1}, {1, 0, 1}};
        const oxa::Vector2 uvs[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        const uint16_t indices[] = {0, 1, 2, 2, 1, 3};
        square->SetArrayVertexPos(orvo::ArrayVertexPos::Create(4, positions));
        square->SetArrayVertexIndex(orvo::ArrayVertexIndex::Create(6, indices));
        square->SetArrayVertexTexCoordById(1, orvo::ArrayVertexTexCoord::Create(4, uvs));
        return Place(name, square.Get(), x, z, distance, effect);
    }

    // The same with only the half of the square where x + z < 0.
    GeometryResource* HalfSquare(const char* name, float x, float z)
    {
        oxa::RefPtr<orvo::IndexedTriangleList> half(orvo::IndexedTriangleList::Create());
        const oxa::Vector3 positions[] = {{-1, 0, -1}, {1, 0, -1}, {-1, 0, 1}};
        const uint16_t indices[] = {0, 1, 2};
        half->SetArrayVertexPos(orvo::ArrayVertexPos::Create(3, positions));
        half->SetArrayVertexIndex(orvo::ArrayVertexIndex::Create(3, indices));
        return Place(name, half.Get(), x, z, kDistance, nullptr);
    }

    GeometryResource* Place(const char* name, orvo::Primitive* primitive, float x, float z, float distance,
                            orvo::Effect* effect)
    {
        oxa::RefPtr<orvo::RenderTask> task(orvo::RenderTask::Create(primitive, effect, nullptr));
        oxa::RefPtr<nevra::Node> node(nevra::Node::Create());
        oxa::RefPtr<nevra::GeometricInstance> instance(nevra::GeometricInstance::Create());
        oxa::RefPtr<nevra::GeometricInstanceLOD> lod(nevra::GeometricInstanceLOD::Create());
        // A sphere round the square: the scene-graph test meets the whole
        // square and a little more.
        lod->AddRenderTask(task.Get(), new oxa::BoundingSphere(oxa::Vector3(0, 0, 0), 1.5f));
        instance->AddLOD(lod.Get());
        node->SetObject(instance.Get());
        oxa::Matrix44 place = oxa::Matrix44::Identity;
        place.m[3] = x;
        place.m[7] = distance;
        place.m[11] = z;
        node->SetLocalMatrix(place);
        nevra::NodeVisitorRefresh refresh;
        node->Accept(&refresh);

        auto geometry = std::make_unique<GeometryResource>();
        geometry->SetName(name);
        geometry->Set(node.Get());
        return Keep(std::move(geometry));
    }

    // Takes a geometry just made: registered for picking and kept until the
    // test ends. A fixture whose geometries belong to a context, and become
    // pickable as its code says, adds them there instead.
    virtual GeometryResource* Keep(std::unique_ptr<GeometryResource> geometry)
    {
        Manager().Register(geometry.get());
        m_Geometries.push_back(std::move(geometry));
        return m_Geometries.back().get();
    }

    // A one-texture effect over a 4 x 4 texture of `format` whose memory row
    // r holds the texel value rows[r] in every column.
    orvo::Effect* TexturedEffect(gfx_tools::EnumPixelFormat format, const std::vector<uint32_t>& rows,
                                 orvo::AccessPermissions access = orvo::ACCESS_DEFAULT)
    {
        oxa::RefPtr<orvo::Texture> texture(orvo::Texture::Create(format, 4, 4, 1, 1, access, nullptr));
        texture->ModifyBegin(false);
        uint8_t* address = nullptr;
        uint32_t pitch = 0;
        uint32_t slice = 0;
        texture->GetImageLODAddress(0, address, pitch, slice);
        const uint32_t bytes = texture->GetNumberOfBitsPerPixel() / 8;
        for (uint32_t r = 0; r < 4 && address; ++r) {
            for (uint32_t c = 0; c < 4; ++c)
                std::memcpy(address + r * pitch + c * bytes, &rows[r], bytes); // little-endian host
        }
        texture->ModifyEnd();
        oxa::RefPtr<orvo::Effect> effect(static_cast<orvo::Effect*>(orvo_shader::Effect_1Tex_Modulate::Create()));
        tavik::SetEffectTexture(effect.Get(), 0, texture.Get());
        m_Textures.push_back(texture);
        m_Effects.push_back(effect);
        return effect.Get();
    }

    // The geometries the manager holds under the cursor, in click order.
    static std::vector<std::string> UnderCursor()
    {
        ozm_base::StringList names;
        Manager().GetCurrentIntersections(names);
        return std::vector<std::string>(names.begin(), names.end());
    }

    std::vector<std::unique_ptr<GeometryResource>> m_Geometries;
    std::vector<oxa::RefPtr<orvo::Effect>> m_Effects;
    std::vector<oxa::RefPtr<orvo::Texture>> m_Textures;
    uint32_t m_FrameNumber = 0;
};

using CursorSlot = FunctionSlot<tavik::Resource*>;
using ClickSlot = FunctionSlot<tavik::Resource*, bool&, bool&>;
using EventSlot = FunctionSlot<>;
using ManagerClickSlot = FunctionSlot<tavik::Resource*, bool, bool>;

} // namespace tavik_picking_test
