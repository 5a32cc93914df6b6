#pragma once

#include <ozm_ai_tavik/LogicSingleton.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <base/RefPtr.h>

#include <cstdint>
#include <string>

namespace orvo {
class Texture;
}
namespace oxa {
class Serializer;
}

namespace ai {

// The player's options (cursor, sound, game and graphics), applied to the
// engine and the other services, with graphics defaults from what the
// machine's detection found, kept in "/save/options.ozmo". The global
// context holds the one instance; the defaults, the file and the detection
// are combined on its first frame, and the options are saved when it is
// deactivated.
class AiOptionsManager : public Ai, public LogicSingleton<AiOptionsManager> {
public:
    static constexpr char kInstanceName[] = "AiOptionsManager";
    static Ai* Create();

    // Option 0 is the right hand.
    enum eCursorSide : uint32_t { CURSOR_SIDE_RIGHT = 0, CURSOR_SIDE_LEFT = 1 };
    // An index of the cursor's colour textures.
    enum eCursorColor : uint32_t { CURSOR_COLOR_FIRST = 0, CURSOR_COLOR_LAST = 8 };
    static constexpr uint32_t kCursorColorCount = 9;
    enum eGameResolution : uint32_t {
        GAME_RESOLUTION_640_480 = 0,
        GAME_RESOLUTION_800_600 = 1,
        GAME_RESOLUTION_1024_768 = 2,
        GAME_RESOLUTION_1280_1024 = 3
    };
    enum eAnimationLevel : uint32_t {};
    enum eLightingLevel : uint32_t {};

    static constexpr const char* kOptionsFile = "/save/options.ozmo";
    static constexpr uint8_t kFileVersion = 4;
    // Header, version, fields and the byte-sum trailer.
    static constexpr uint32_t kFileSize = 86;
    // Silence in the sound layer's units.
    static constexpr float kSilentVolume = -96.0f;
    // How long switching the sound on or off takes, in milliseconds.
    static constexpr uint32_t kSoundFadeTime = 500;

    // What the option pages let the player choose for each number the file
    // keeps: a stored value outside it is mended when the file is read. The
    // pages read their own ends from their nodes, which only exist once a
    // page opens; these are the same ends, kept here once.
    struct PageRange {
        float low;
        float high;
    };
    static constexpr PageRange kCursorSpeedRange{0.0005f, 0.003f};
    static constexpr PageRange kCameraSpeedRange{0.1f, 1.0f};
    static constexpr PageRange kCursorTransparencyRange{0.1f, 1.0f};
    static constexpr PageRange kVolumeRange{kSilentVolume, 0.0f};
    static constexpr PageRange kFrequencyOfMusicRange{0.1f, 1.0f};
    static constexpr PageRange kGammaRange{0.5f, 2.0f};
    static constexpr PageRange kContrastRange{0.3f, 1.7f};
    static constexpr PageRange kBrightnessRange{-0.5f, 0.5f};
    // The animation and lighting levels, reduced to full.
    static constexpr uint32_t kLowestLevel = 1;
    static constexpr uint32_t kHighestLevel = 3;

    AiOptionsManager();
    AiOptionsManager(const AiOptionsManager&) = delete;
    AiOptionsManager& operator=(const AiOptionsManager&) = delete;
    ~AiOptionsManager() override;

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    float GetCursorSpeed() const { return m_options.cursorSpeed; }
    float GetCameraSpeed() const { return m_options.cameraSpeed; }
    eCursorSide GetCursorSide() const { return m_options.cursorSide; }
    eCursorColor GetCursorColor() const { return m_options.cursorColor; }
    float GetCursorTransparency() const { return m_options.cursorTransparency; }
    float GetOverallVolume() const { return m_options.overallVolume; }
    float GetMusicVolume() const { return m_options.musicVolume; }
    float GetFrequencyOfMusic() const { return m_options.frequencyOfMusic; }
    bool GetOverallSoundEnable() const { return m_options.overallSoundEnable; }
    bool GetMusicEnable() const { return m_options.musicEnable; }
    bool IsSubtitlesAvailable() const { return m_subtitlesAvailable; }
    bool GetSubtitlesEnable() const { return m_options.subtitlesEnable; }
    bool GetZipModeEnable() const { return m_options.zipModeEnable; }
    bool GetWaterEffectEnable() const { return m_options.waterEffectEnable; }
    bool GetCrossFadeEnable() const { return m_options.crossFadeEnable; }
    eGameResolution GetMaxGameResolution() const { return m_maxGameResolution; }
    eGameResolution GetGameResolution() const { return m_options.gameResolution; }
    eAnimationLevel GetAnimationLevel() const { return m_options.animationLevel; }
    eLightingLevel GetLightingLevel() const { return m_options.lightingLevel; }
    float GetGammaCorrection() const { return m_options.gammaCorrection; }
    bool IsGammaCorrectionAvailable() const { return m_gammaAvailable; }
    float GetContrast() const { return m_options.contrast; }
    bool IsContrastAvailable() const { return m_contrastAvailable; }
    float GetBrightness() const { return m_options.brightness; }
    bool IsBrightnessAvailable() const { return m_brightnessAvailable; }
    bool GetParticleEnable() const { return m_options.particleEnable; }
    bool GetAntialiasingEnable() const { return m_options.antialiasingEnable; }
    // Nothing makes a gamma curve texture: always null.
    orvo::Texture* GetGammaCurveTexture() const { return m_gammaCurveTexture.Get(); }

    // Each stores the value and applies it.
    void SetCursorSpeed(float speed);
    void SetCameraSpeed(float speed);
    void SetCursorSide(eCursorSide side);
    void SetCursorTransparency(float transparency);
    // A colour outside 0 to 8 has no texture: refused with a warning.
    void SetCursorColor(eCursorColor color);
    // While the sound is on, also where its fade stands.
    void SetOverallVolume(float volume);
    void SetMusicVolume(float volume);
    // Kept within 0.1 to 1.
    void SetFrequencyOfMusic(float frequency);
    // Fades the master volume in or out.
    void SetOverallSoundEnable(bool enable);
    void SetMusicEnable(bool enable);
    // Stays off where subtitles are not available.
    void SetSubtitlesEnable(bool enable);
    void SetZipModeEnable(bool enable);
    void SetWaterEffectEnable(bool enable);
    void SetCrossFadeEnable(bool enable);
    // These store and apply a value only when it differs.
    void SetGameResolution(eGameResolution resolution);
    void SetAnimationLevel(eAnimationLevel level);
    void SetGammaCorrection(float gamma);
    void SetContrast(float contrast);
    void SetBrightness(float brightness);
    // Stored only: nothing applies them.
    void SetLightingLevel(eLightingLevel level);
    void SetParticleEnable(bool enable);
    void SetAntialiasingEnable(bool enable);

    // While false, applying an option does nothing.
    void EnableOptionApply(bool enable) { m_canApply = enable; }
    bool CanApplyOptions() const { return m_canApply; }

    // Depth of field for the moment, as node logic asks: on again, or off
    // and marked as off for now. Nothing while the option is off.
    void EnableDOF(bool enable);

    // Reads the options file into the current options; false, leaving them
    // as they are, when it is missing, of another layout or damaged.
    bool LoadOptions();
    // Writes the options file, once the options have been loaded; a failed
    // write keeps the previous file and is reported. A file that was there
    // but could not be read at the start is kept unless an option changed
    // since, and its replacement is reported.
    void SaveOptions();
    void DefaultOptions();
    void DefaultCursorOptions();
    void DefaultSoundOptions();
    void DefaultGameOptions();
    // From the detected graphics quality, or the lowest settings.
    void DefaultGraphicsOptions(bool minimum);
    // A detection stamp that changed resets the graphics options once.
    void CheckForOptionReset();
    void ApplyOptionsValues();

    uint32_t GetResetGraphicOptionsStamp() const { return m_options.resetGraphicOptionsStamp; }
    uint32_t GetResetToMinimumStamp() const { return m_options.resetToMinimumStamp; }

    // The options file's bytes for the current options, trailer included.
    std::string BuildOptionsFile() const;

protected:
    bool GetDOFAvailable() const { return m_dofAvailable; }
    bool GetDOFEnable() const { return m_options.dofEnable; }
    // Stays off where depth of field is not available.
    void SetDOFEnable(bool enable);

private:
    // The options as the options file holds them, in its order.
    struct StoredOptions {
        float cursorSpeed = 0.001f;
        float cameraSpeed = 0.33f;
        float cursorTransparency = 1.0f;
        eCursorSide cursorSide = CURSOR_SIDE_RIGHT;
        eCursorColor cursorColor = CURSOR_COLOR_FIRST;
        float overallVolume = 0.0f;
        float musicVolume = 0.0f;
        float frequencyOfMusic = 1.0f;
        bool overallSoundEnable = true;
        bool musicEnable = true;
        bool zipModeEnable = true;
        bool subtitlesEnable = false;
        bool dofEnable = true;
        bool waterEffectEnable = true;
        bool crossFadeEnable = true;
        eGameResolution gameResolution = GAME_RESOLUTION_800_600;
        eAnimationLevel animationLevel = eAnimationLevel(3);
        eLightingLevel lightingLevel = eLightingLevel(3);
        float gammaCorrection = 1.0f;
        float contrast = 1.0f;
        float brightness = 0.0f;
        bool particleEnable = true;
        bool antialiasingEnable = true;
        uint32_t resetGraphicOptionsStamp = 0;
        uint32_t resetToMinimumStamp = 0;

        void Serialize(oxa::Serializer& serializer);
    };

    // Values of a loaded file that no option page could set, mended and
    // named; `bytes` are the file's, for the flags' own bytes.
    void KeepWithinRanges(StoredOptions& loaded, const uint8_t* bytes) const;
    void ApplyCursorSpeed();
    void ApplyCameraSpeed();
    void ApplyCursorSide();
    void ApplyCursorTransparency();
    void ApplyCursorColor();
    void ApplyOverallVolume();
    void ApplyMusicVolume();
    void ApplyFrequencyOfMusic();
    void ApplyOverallSoundEnable();
    void ApplyMusicEnable();
    void ApplySubtitlesEnable();
    void ApplyZipModeEnable();
    void ApplyDOFEnable();
    void ApplyWaterEffectEnable();
    void ApplyCrossFadeEnable();
    void ApplyGameResolution();
    void ApplyAnimationLevel();
    void ApplyGammaCorrection();

    void SetFadeVolume(float volume);
    void OnDoFrame(uint32_t timeStep, uint32_t frame);
    void OnDoFrameFadeSound(uint32_t timeStep, uint32_t frame);

    bool m_canApply = true;
    bool m_canSaveOptions = false;
    StoredOptions m_options;
    // The options file was there at the start but could not be read; the
    // file's bytes of the options in force once the start was over.
    bool m_fileUnreadable = false;
    std::string m_optionsAtStart;
    bool m_dofAvailable = false;
    eGameResolution m_maxGameResolution = GAME_RESOLUTION_1024_768;
    bool m_gammaAvailable = true;
    bool m_contrastAvailable = true;
    bool m_brightnessAvailable = true;
    bool m_subtitlesAvailable = true;
    // The init file's defaults, the subtitles' by language; the graphics
    // quality detected replaces some.
    StoredOptions m_defaults;
    ResPtr m_cursorColorTextures[kCursorColorCount];
    ResPtr m_cursorMaterial{"global.cursor.hand_a.hand"};
    oxa::RefPtr<orvo::Texture> m_gammaCurveTexture;
    // The master volume's fade.
    uint32_t m_fadeElapsed = 0;
    float m_fadeStart = kSilentVolume;
    float m_fadeDelta = 0.0f;
    float m_fadeCurrent = kSilentVolume;
};

// Adds "AiOptionsManagerEnableDOF", which acts on the one instance.
void RegisterCommandsOptionsManager();

} // namespace ai
