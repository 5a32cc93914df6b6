#pragma once

#include <base/InstanceManager.h>
#include <base/Matrix44.h>

namespace orvo_api {

// The matrices OpenGL draws with, shared by the cameras, the
// vertex-processing command, the primitives and the sprite lists. The
// model-view and projection matrices reach OpenGL only when they changed.
class TransformState {
public:
    // Called by the model-view load with the view matrix when it differs
    // from the one the lights were last put under, to put them back under
    // it; set by whoever keeps the lights. A light sent since was sent under
    // the view of its time, so a change of world matrix alone needs no call.
    using ViewChangedHook = void (*)(const oxa::Matrix44& view);

    static TransformState* GetSingletonInstance()
    {
        return ms_SingletonInstance ? ms_SingletonInstance : CreateSingletonInstance();
    }

    // Loads view × world when either changed; the model-view matrix mode is
    // selected.
    void ApplyModelView()
    {
        if (m_modelViewDirty)
            LoadModelView();
    }
    // Loads the projection when it changed, mirrored vertically while flip y
    // is set; the projection matrix mode is selected.
    void ApplyProjection();

    bool m_modelViewDirty = true;
    bool m_projectionDirty = true;
    bool m_flipY = false;
    oxa::Matrix44 m_inverseCamera = oxa::Matrix44::Zero;
    oxa::Matrix44 m_view = oxa::Matrix44::Zero;
    oxa::Matrix44 m_engineToUser = oxa::Matrix44::Zero;
    oxa::Matrix44 m_userToEngine = oxa::Matrix44::Zero;
    oxa::Matrix44 m_world = oxa::Matrix44::Zero;
    oxa::Matrix44 m_modelView = oxa::Matrix44::Zero;
    // OpenGL's column-major order, ready to load.
    float m_projection[16] = {};
    ViewChangedHook m_viewChanged = nullptr;
    // The view the last call of m_viewChanged put the lights under.
    oxa::Matrix44 m_lightsView = oxa::Matrix44::Zero;

private:
    friend class oxa::SingletonCreator;

    TransformState() = default;
    ~TransformState() = default;

    static TransformState* CreateSingletonInstance();
    // The load of ApplyModelView.
    void LoadModelView();

    static TransformState* ms_SingletonInstance;
};

} // namespace orvo_api
