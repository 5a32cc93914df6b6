#pragma once

#include <ozm_tavik/LightsetResource.h>
#include <ozm_tavik/Resource.h>
#include <ozm_tavik/TextureBoxSliceExternalData.h>
#include <ozm_tavik/Video.h>

#include <orvo/ParameterRenderEnum.h>

#include <base/DescArg.h>
#include <base/RefPtr.h>
#include <base/Signal.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace orvo {
class Effect;
class RenderTask;
class Texture;
} // namespace orvo

namespace tavik {

class Context;
class Interpolator;
class LayerExtractResource;
class LightmapModAddResource;
class LoadingRequest;
class PanelResource;
class ShadowEffect;

// What materials need of the texture-box renderer: the lists it draws some
// materials from, and its shadow effect. The renderer installs itself while
// it runs; without one, materials draw as they are and nothing registers.
class TextureBoxMaterialRegistry {
public:
    virtual ~TextureBoxMaterialRegistry() = default;

    virtual void RegisterLayerExtractResource(LayerExtractResource* material) = 0;
    virtual void UnRegisterLayerExtractResource(LayerExtractResource* material) = 0;
    virtual void RegisterLighmapModAddNoRenderToTexResource(LightmapModAddResource* material) = 0;
    virtual void UnRegisterLighmapModAddNoRenderToTexResource(LightmapModAddResource* material) = 0;
    // Null while the renderer has none.
    virtual ShadowEffect* GetShadowEffect() = 0;

    // The installed registry, or null.
    static TextureBoxMaterialRegistry* Get() { return ms_Instance; }
    static void Set(TextureBoxMaterialRegistry* registry) { ms_Instance = registry; }

private:
    static inline TextureBoxMaterialRegistry* ms_Instance = nullptr;
};

// The base of the materials that give the render tasks of a texture-box
// slice or of a panel their effect. A material names its texture sources
// (texture resources or videos) and its light sets; on first need its
// subclass turns them into one effect. It follows its light sets' intensity
// signals while it is visible, forwards the signals of its videos as its
// own once all of them have sent one, passes frustum states to its videos,
// and, while the "shared" context loads, loads the shared textures and
// videos it names on demand.
//
// Tasks come in pairs: the main task, drawn with the material's effect, and
// a second task for an extra pass. A main task of a slice carries a
// TextureBoxSliceExternalData whose slice type the materials set.
class MaterialResource : public Resource {
public:
    using VideoSignal = Video::VideoSignal;
    using VideoFrameSignal = Video::VideoFrameSignal;
    using VideoPausedSignal = Video::VideoPausedSignal;
    using VideoKeyframeSignalType = Video::VideoKeyframeSignalType;
    using VideoMarkerSignalType = Video::VideoMarkerSignalType;

    static const ozm_base::Class ms_class;
    static const uint32_t ms_id = 21;
    static const uint32_t ms_version = 0;
    // A material bridges at most this many videos.
    static constexpr uint32_t kMaxVideos = 4;

    // The videos' signals, forwarded with the material as the resource.
    VideoSignal VideoPlaySignal;
    VideoSignal VideoStopSignal;
    VideoFrameSignal VideoFrameChangeSignal;
    VideoPausedSignal VideoPauseSignal;
    VideoSignal VideoLastFrameSignal;
    VideoSignal VideoFinishedSignal;
    VideoFrameSignal VideoFpsSignal;
    VideoKeyframeSignalType VideoKeyframeSignal;
    VideoMarkerSignalType VideoMarkerSignal;

    MaterialResource();
    ~MaterialResource() override;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    uint32_t GetVersion() const override { return ms_version; }
    uint32_t ID() const override { return ms_id; }
    // Activate and deactivate the shared components loaded for the material.
    void Activate() override;
    void Deactivate() override;
    // The resource fields, then the texture list and the light-set list.
    void Serialize(oxa::Serializer& serializer) override;
    // Materials are built from their binary records or by texture boxes: a
    // description entry adds nothing.
    bool Load(oxa::ParsedEntry*, Context*) override { return true; }
    // Unloads the shared components from the context they were loaded into.
    void Unload() override;
    // With shared components, the videos among the children pause and
    // resume too.
    void ResPause() override;
    void ResResume() override;

    // Blend settings of the effect, when there is one.
    virtual void SetBlendAlpha(float alpha);
    virtual void SetBlendColor(float red, float green, float blue);
    virtual void SetBlendMode(orvo::_OUTPUTBLENDARG src, orvo::_OUTPUTBLENDARG dst);
    virtual bool IsVisible() { return true; }
    virtual orvo::Texture* GetTexture() = 0;
    virtual void SetTexture(orvo::Texture* texture) = 0;
    // The main task gets slice type 0, the effect, and is shown; the second
    // is hidden.
    virtual void AssignToRenderTasks(orvo::RenderTask* second, orvo::RenderTask* main);
    // The main task shown by `visible`, the second hidden; then the light
    // sets' signals follow (LightsetSignalEnable).
    virtual void SetRenderTaskVisibility(orvo::RenderTask* second, orvo::RenderTask* main, bool visible);
    // The material draws the panel: its videos are told so, the panel's
    // main task takes the effect and the geometry render method, lies on
    // the panel layer node type and is shown.
    virtual void SetPanel(PanelResource* panel);
    virtual uint32_t GetTextureListFirstIndex() = 0;
    // Builds the effect from the resolved textures and light sets.
    virtual void OnInitialize(std::vector<orvo::Texture*>& textures, std::vector<LightsetResource*>& lightsets) = 0;
    virtual void OnLightsetIntensityChanged(Resource* lightset, uint32_t intensity, uint32_t complement);
    // Follows the set's intensity signal, held (disabled) until
    // LightsetSignalEnable(true).
    virtual void ConnectToLightset(LightsetResource* lightset);
    // Disabling holds every light-set signal; enabling lets them through and
    // hands the current intensity of every light set at once.
    virtual void LightsetSignalEnable(bool enable);

    // Resolves the textures into rendering textures (has-alpha from the
    // first) and lets the subclass build its effect.
    void Initialize(const std::vector<Resource*>& textureSources, const std::vector<LightsetResource*>& lightsets);
    // The effect, built from the material's own lists on first need.
    orvo::Effect* GetEffect();
    // The first video among the texture sources, or null.
    Video* GetVideo() const;
    const std::vector<Video*>& GetVideos() const { return m_Videos; }
    // Stores the state and passes it to every video that follows frustum
    // states.
    void FrustumState(uint32_t state);
    uint32_t GetFrustumState() const { return m_FrustumState; }
    // While the "shared" context loads: loads "/shared/video/<n>.bin" or
    // else "/shared/textures/<n>.bin", <n> being the part of the name after
    // its first '.' (the whole name without one), and gives the resource it
    // read; null otherwise.
    Resource* PatchSharedComponents(const char* name);
    // Forwards the video's nine signals; false, with a warning, when the
    // material already bridges kMaxVideos videos.
    bool MakeVideoBridge(Video* video);
    // The child light set "ls_<interpolator>_dummy" of the interpolator,
    // made on first use, following it.
    static LightsetResource* CreateDummyLightset(Interpolator* interpolator);
    void DisconnectFromLightset(LightsetResource* lightset);

    const std::vector<Resource*>& GetTextureSources() const { return m_TextureSources; }
    const std::vector<LightsetResource*>& GetLightsets() const { return m_Lightsets; }
    // Replaces the lists as a loaded record would (the texture box builds
    // its materials this way); texture sources that are videos are bridged.
    void SetSources(const std::vector<Resource*>& textureSources, const std::vector<LightsetResource*>& lightsets);
    bool HasAlpha() const { return m_HasAlpha; }
    uint32_t GetVideoCount() const { return m_VideoCount; }
    bool IsLightsetSignalEnabled(const LightsetResource* lightset) const;

    // The texture-box slice that uses the material.
    uint32_t m_Face = 0;
    uint32_t m_Column = 0;
    uint32_t m_Row = 0;

    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static uint32_t ResourceID() { return ms_id; }
    static uint32_t Version() { return ms_version; }

    // Gives a main task the slice type when it carries slice data.
    static void SetSliceType(orvo::RenderTask* main, eTextureBoxSliceType type);

protected:
    // Reads or writes the two lists.
    void SerializeTextures(oxa::Serializer& serializer);
    void SerializeLightsets(oxa::Serializer& serializer);
    // Replaces the effect (null releases it).
    void SetEffect(orvo::Effect* effect);
    orvo::Effect* GetCurrentEffect() const { return m_Effect.Get(); }
    bool HasEffect() const { return m_Effect.Get() != nullptr; }

private:
    enum VideoSignalIndex : uint32_t {
        kPlay,
        kStop,
        kFrameChanged,
        kPause,
        kLastFrame,
        kFinished,
        kFps,
        kKeyframe,
        kMarker,
        kVideoSignalCount
    };
    struct VideoBridge;
    using LightsetSlot = LightsetResource::IntensitySignal::Descriptor::FunctionMember<MaterialResource>;

    void OnVideoPlay(Resource* video);
    void OnVideoStop(Resource* video);
    void OnVideoFrameChanged(Resource* video, uint32_t frame);
    void OnVideoPause(Resource* video, bool paused);
    void OnVideoLastFrame(Resource* video);
    void OnVideoFinished(Resource* video);
    void OnVideoFPS(Resource* video, uint32_t fps);
    void OnVideoKeyFrame(Resource* video, uint32_t frame, Resource* keyframe);
    void OnVideoMarker(Resource* video, VideoMarker* marker);
    // Counts one arrival; true when every bridged video has sent it.
    bool Arrived(VideoSignalIndex index);
    void AddTextureSource(Resource* source);
    void ClearSources();

    std::array<uint32_t, kVideoSignalCount> m_Arrivals{};
    std::array<std::unique_ptr<VideoBridge>, kMaxVideos> m_Bridges;
    uint32_t m_VideoCount = 0;
    oxa::RefPtr<orvo::Effect> m_Effect;
    std::vector<Video*> m_Videos;
    std::vector<LightsetResource*> m_Lightsets;
    std::vector<Resource*> m_TextureSources;
    std::map<const LightsetResource::IntensitySignal*, std::unique_ptr<LightsetSlot>> m_LightsetConnections;
    bool m_HasAlpha = true;
    uint32_t m_FrustumState = 2;
    std::vector<std::unique_ptr<LoadingRequest>> m_LoadingRequests;
    Context* m_LoadingContext = nullptr;
};

} // namespace tavik
