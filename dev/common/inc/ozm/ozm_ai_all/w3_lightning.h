#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Timer.h>

#include <base/RandomUniform.h>
#include <base/String.h>

#include <cstdint>
#include <vector>

namespace orvo {
class Texture;
}

namespace ai {

class AiRipple;
class InitStruct;

// Lightning flashing in a node. Each bolt is a geometry whose pixel effect
// shows one band of an animation texture scrolling across it, while a
// ripple object distorts the geometry. Bolts are grouped by the light set
// that lights the scene when they strike: at random intervals a free light
// set is picked, one of its bolts starts with a random band, and while the
// band scrolls the light set follows the brightness of the texel under the
// animation position. When the band has passed, the bolt hides and its
// light set is free again; at most one bolt per light set runs at a time.
class w3_lightning : public Ai {
public:
    class Lightning;

    struct LightSetEntry {
        ResPtr m_lightSet{"NULL"};
        // The bolts of this light set, filled at activation.
        std::vector<Lightning*> m_lightnings;

        void Serialize(InitStruct& init);
    };

    // An effect of the bolt's geometry whose coordinates scroll while the
    // bolt runs.
    struct ScrollElement {
        Lightning* m_owner = nullptr;
        ResPtr m_effect;
        oxa::BasicString m_shaderName{"lightning"};
        uint32_t m_stage = 0;
        float m_scrollSpeedU = 0.5f;
        float m_scrollSpeedV = 0.0f;

        void Serialize(InitStruct& init);
    };

    class Lightning {
    public:
        void Serialize(InitStruct& init);

        // Takes the ripple's geometry, the animation effect and its texture,
        // and records the (disabled) frame handler in the owner's registry.
        // False, with a warning, when the ripple object cannot be found: the
        // bolt then never strikes.
        bool Init(w3_lightning& owner);
        void Start(uint32_t band);
        void Stop();
        void OnDoFrame(uint32_t timeStep, uint32_t frame);

        uint32_t GetLightSetIndex() const { return m_lightSetIndex; }
        uint32_t GetBandRow() const { return m_bandRow; }
        bool IsRunning() const { return m_running; }
        const std::vector<ScrollElement>& GetScrollElements() const { return m_scrollElements; }

    private:
        friend class w3_lightning;

        // The byte the band shows at the position, or false when that texel
        // lies outside the texture or the texture has no whole byte a texel.
        bool ReadTexel(float position, uint8_t& value);

        w3_lightning* m_owner = nullptr;
        LightSetEntry* m_lightSet = nullptr;
        uint32_t m_lightSetIndex = 0;
        ResPtr m_ripple{"NULL"};
        AiRipple* m_rippleObject = nullptr;
        ResPtr m_geometry;
        oxa::BasicString m_animationShaderName{"lightning"};
        uint32_t m_animationTextureStage = 1;
        orvo::Texture* m_animationTexture = nullptr;
        uint32_t m_bandRow = 0;
        ResPtr m_animationEffect;
        std::vector<ScrollElement> m_scrollElements;
        bool m_running = false;
        // A bad band is reported once per bolt, not every frame.
        bool m_readWarned = false;
    };

    w3_lightning() = default;
    w3_lightning(const w3_lightning&) = delete;
    w3_lightning& operator=(const w3_lightning&) = delete;
    ~w3_lightning() override;

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    void OnTimer(Timer& timer);

    // Probes.
    const std::vector<LightSetEntry>& GetLightSets() const { return m_lightSets; }
    const std::vector<Lightning>& GetLightnings() const { return m_lightnings; }
    const std::vector<LightSetEntry*>& GetFreeList() const { return m_freeList; }
    const Timer& GetTimer() const { return m_timer; }
    uint32_t GetPixelsPerAnimation() const { return m_nbrPixelsPerAnimation; }

private:
    // A strike interval in whole milliseconds.
    uint32_t DrawInterval();

    std::vector<LightSetEntry> m_lightSets;
    std::vector<Lightning> m_lightnings;
    Timer m_timer{1000, false, Timer::TIMER_TYPE_CONTEXT};
    std::vector<LightSetEntry*> m_freeList;
    float m_intervalMin = 0.1f;
    float m_intervalMax = 0.5f;
    uint32_t m_nbrLightningAnimInTexture = 10;
    uint32_t m_nbrPixelsPerAnimation = 3;
    oxa::RandomUniform m_random{0};
};

} // namespace ai
