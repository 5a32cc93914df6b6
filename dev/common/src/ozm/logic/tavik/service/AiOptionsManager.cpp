/*
 * Keeps the player's options in one record, m_options, passes them to the engine and the logic
 * services, and stores them in a checksummed file. On the first frame the defaults, the file and
 * any reset asked for by the detection are laid over one another with applying switched off, and
 * the result is then applied in one go. After that each setter stores its value and most apply it
 * at once, and SaveOptions writes the record when the object is deactivated. The defaults have to
 * come before the file, because they also find out what the machine can do and supply the
 * fallbacks for damaged values.
 */
#include <ozm_ai_tavik/AiOptionsManager.h>

#include "SaveFormat.h"

#include <ozm_ai_tavik/AiGameInterfaceBar.h>
#include <ozm_ai_tavik/AiMusicFrequency.h>
#include <ozm_ai_tavik/AiSubtitle.h>
#include <ozm_ai_tavik/AiTransitionFade.h>
#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/CommandTemplate.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Localization.h>
#include <ozm_aisdk/PixelEffect.h>
#include <ozm_aisdk/ScreenEffect.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Warning.h>
#include <ozm_aisdk/Water.h>

#include <ozm_tavik/DepthOfFieldEffect.h>
#include <ozm_tavik/Engine.h>
#include <ozm_tavik/OrvoModuleBase.h>
#include <ozm_tavik/RenderCapabilities.h>

#include <ozm_base/CStringUtil.h>
#include <ozm_base/Preference.h>

#include <orvo/Configuration.h>
#include <orvo/Texture.h>

#include <base/BinaryWriter.h>
#include <base/Exception.h>
#include <base/FileManager.h>
#include <base/FileStream.h>
#include <base/GenericReader.h>
#include <base/ReplacingFile.h>
#include <base/StreamMemory.h>
#include <base/UnknownFormat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>

namespace ai {

namespace {

using save_format::ByteSum;

// Header, version and trailer: what a file needs before it can be judged.
constexpr uint32_t kSmallestFile = 12;
// The checksum at the end of the file, which is not part of its own sum.
constexpr uint32_t kTrailerSize = 4;
constexpr const char* kChecksumMessage = "Checksums don't match loading: \n";

const char* PreferenceText(const char* key, const char* fallback)
{
    return tavik::Engine::GetSingletonInstance()->GetPreference().Get(key, fallback);
}

bool Is(const char* text, const char* expected) { return std::strcmp(text, expected) == 0; }

// A missing preference counts as true, and value starts out with the same answer.
bool PreferenceFlag(const char* key)
{
    bool value = true;
    ozm_base::CStringUtil::ToType(PreferenceText(key, "true"), value);
    return value;
}

// A missing preference gives 0, which CheckForOptionReset takes as no request.
uint32_t PreferenceNumber(const char* key)
{
    uint32_t value = 0;
    ozm_base::CStringUtil::ToType(PreferenceText(key, "0"), value);
    return value;
}

// An enumeration of the file, serialised as its 32-bit value.
template <class E>
void SerializeEnum(oxa::Serializer& serializer, E& value)
{
    // Works in both directions: a reader replaces number, while a writer leaves it and the value
    // gets itself back. Nothing checks here that a number read belongs to the enumeration;
    // LoadOptions and KeepWithinRanges do that afterwards.
    uint32_t number = value;
    serializer.Serialize(number);
    value = static_cast<E>(number);
}

} // namespace

Ai* AiOptionsManager::Create() { return CreateLogic<AiOptionsManager>(); }

// Gives each colour a texture before OnLoadInitStruct reads the ones named by the data.
AiOptionsManager::AiOptionsManager()
{
    for (ResPtr& texture : m_cursorColorTextures)
        texture = ResPtr("global.hand_texture_1");
}

// The registry disconnects the frame handlers.
AiOptionsManager::~AiOptionsManager() = default;

// The order of these calls is the layout of the file, for reading and writing alike, so moving,
// adding or removing one makes existing files unreadable. KeepWithinRanges also relies on it,
// since it finds the flags by their byte offsets.
void AiOptionsManager::StoredOptions::Serialize(oxa::Serializer& serializer)
{
    serializer.Serialize(cursorSpeed);
    serializer.Serialize(cameraSpeed);
    serializer.Serialize(cursorTransparency);
    SerializeEnum(serializer, cursorSide);
    SerializeEnum(serializer, cursorColor);
    serializer.Serialize(overallVolume);
    serializer.Serialize(musicVolume);
    serializer.Serialize(frequencyOfMusic);
    serializer.Serialize(overallSoundEnable);
    serializer.Serialize(musicEnable);
    serializer.Serialize(zipModeEnable);
    serializer.Serialize(subtitlesEnable);
    serializer.Serialize(dofEnable);
    serializer.Serialize(waterEffectEnable);
    serializer.Serialize(crossFadeEnable);
    SerializeEnum(serializer, gameResolution);
    SerializeEnum(serializer, animationLevel);
    SerializeEnum(serializer, lightingLevel);
    serializer.Serialize(gammaCorrection);
    serializer.Serialize(contrast);
    serializer.Serialize(brightness);
    serializer.Serialize(particleEnable);
    serializer.Serialize(antialiasingEnable);
    serializer.Serialize(resetGraphicOptionsStamp);
    serializer.Serialize(resetToMinimumStamp);
}

// Fills m_defaults only; the options themselves get these values through the Default methods on
// the first frame. The subtitles are not read here because OnActivate settles them from the
// language.
void AiOptionsManager::OnLoadInitStruct(InitStruct& init)
{
    StoredOptions& d = m_defaults;
    init.ReadMember("m_def_cursorSpeed", d.cursorSpeed, 0.001f);
    // The free look's sensitivity, in degrees per unit of orientation move:
    // a mouse move of n pixels is an impulse of n that the user controls'
    // inertia (level 7 by default) spends as n/7 units, so the default 0.33
    // turns the view 0.33/7 = 0.047 degree a pixel (the demo's cursor page
    // offers 0.1 to 1: 0.014 to 0.14 degree a pixel).
    init.ReadMember("m_def_cameraSpeed", d.cameraSpeed, 0.33f);
    uint8_t side = 0;
    init.ReadMember("m_def_cursorSide", side, uint8_t(0));
    d.cursorSide = static_cast<eCursorSide>(side);
    init.ReadMember("m_def_cursorTransparency", d.cursorTransparency, 1.0f);
    // Taken as it comes: SetCursorColor refuses a number that has no texture.
    uint32_t color = 0;
    init.ReadMember("m_def_cursorColor", color, 0u);
    d.cursorColor = static_cast<eCursorColor>(color);
    init.ReadMember("m_def_overallVolume", d.overallVolume, 0.0f);
    init.ReadMember("m_def_musicVolume", d.musicVolume, 0.0f);
    init.ReadMember("m_def_frequencyOfMusic", d.frequencyOfMusic, 1.0f);
    init.ReadMember("m_def_overallEnable", d.overallSoundEnable, true);
    init.ReadMember("m_def_musicEnable", d.musicEnable, true);
    init.ReadMember("m_def_DOFEnable", d.dofEnable, true);
    init.ReadMember("m_def_waterEffectEnable", d.waterEffectEnable, true);
    init.ReadMember("m_def_crossFadeEnable", d.crossFadeEnable, true);
    // DefaultGraphicsOptions replaces the resolution read here each time it runs. It also replaces
    // the animation level, depth of field and water when the detected quality is 0, 1 or 2, so the
    // values in the data count only for another quality.
    uint32_t resolution = 0, animation = 0, lighting = 0;
    init.ReadMember("m_def_gameResolution", resolution, 1u);
    init.ReadMember("m_def_animationLevel", animation, 3u);
    init.ReadMember("m_def_lightingLevel", lighting, 3u);
    d.gameResolution = static_cast<eGameResolution>(resolution);
    d.animationLevel = static_cast<eAnimationLevel>(animation);
    d.lightingLevel = static_cast<eLightingLevel>(lighting);
    init.ReadMember("m_def_gammaCorrection", d.gammaCorrection, 1.0f);
    init.ReadMember("m_def_contrast", d.contrast, 1.0f);
    init.ReadMember("m_def_brightness", d.brightness, 0.0f);
    init.ReadMember("m_def_particleEnable", d.particleEnable, true);
    init.ReadMember("m_def_zipModeEnable", d.zipModeEnable, true);
    init.ReadMember("m_def_antialiasingEnable", d.antialiasingEnable, true);
    InitStructReadArray(init, "m_cursorColorTextures", m_cursorColorTextures, "global.hand_texture_1");
    init.ReadMember("m_cursorMaterial", m_cursorMaterial, ResPtr("global.cursor.hand_a.hand"));
}

void AiOptionsManager::OnActivate()
{
    // The options wait for the first frame. The fade handler is connected too, but stays disabled
    // until ApplyOverallSoundEnable needs it.
    Connect(EngineGetSignalDoFrame(), this, &AiOptionsManager::OnDoFrame, 1);
    Connect(EngineGetSignalDoFrame(), this, &AiOptionsManager::OnDoFrameFadeSound, 5);
    DisableConnection(EngineGetSignalDoFrame(), this, &AiOptionsManager::OnDoFrameFadeSound);

    const char* language = LocalizationGetLanguage();
    // strcmp needs a text, so a null language is replaced before Is compares it.
    if (!language)
        language = "";
    // Subtitles start switched on for these four languages and off for others; the player may
    // change that later.
    m_defaults.subtitlesEnable =
        Is(language, "dutch") || Is(language, "czech") || Is(language, "polish") || Is(language, "hungarian");
    // For these two languages SetSubtitlesEnable stores false whatever it is asked.
    m_subtitlesAvailable = !Is(language, "japanese") && !Is(language, "russian");
}

// SaveOptions does nothing if the first frame never came, so an early shutdown leaves the file
// alone.
void AiOptionsManager::OnDesactivate() { SaveOptions(); }

// The first frame: the defaults of this start, then what the player chose
// last time, then what a new detection asks; only then is anything applied.
void AiOptionsManager::OnDoFrame(uint32_t, uint32_t)
{
    // The handler is for one frame only.
    DisableConnection(EngineGetSignalDoFrame(), this, &AiOptionsManager::OnDoFrame);
    // While this is off the setters store their values and the engine is not touched, so it never
    // sees the intermediate states.
    m_canApply = false;
    DefaultCursorOptions();
    DefaultSoundOptions();
    DefaultGameOptions();
    // Must come before LoadOptions: it finds m_dofAvailable and m_maxGameResolution, against which
    // the file is checked. The defaults in m_options are also what KeepWithinRanges falls back on.
    DefaultGraphicsOptions(false);
    LoadOptions();
    // Comes after the file, because the stamps it compares are stored there.
    CheckForOptionReset();
    m_canApply = true;
    ApplyOptionsValues();
    // Taken once everything has settled, so that SaveOptions can tell whether the player changed
    // anything in this session.
    m_optionsAtStart = BuildOptionsFile();
    m_canSaveOptions = true;
}

// --- Setters.

void AiOptionsManager::SetCursorSpeed(float speed)
{
    // As in the other setters, the value is stored even when it cannot be applied yet;
    // ApplyOptionsValues brings it to the engine later.
    m_options.cursorSpeed = speed;
    ApplyCursorSpeed();
}

void AiOptionsManager::SetCameraSpeed(float speed)
{
    m_options.cameraSpeed = speed;
    ApplyCameraSpeed();
}

void AiOptionsManager::SetCursorSide(eCursorSide side)
{
    m_options.cursorSide = side;
    ApplyCursorSide();
}

void AiOptionsManager::SetCursorTransparency(float transparency)
{
    m_options.cursorTransparency = transparency;
    ApplyCursorTransparency();
}

// The colour is an index into m_cursorColorTextures, so one past the end is refused and the
// earlier colour stays.
void AiOptionsManager::SetCursorColor(eCursorColor color)
{
    if (color >= kCursorColorCount) {
        AI_WARNING("The cursor has colours 0 to %u; colour %u is refused.", kCursorColorCount - 1,
                        static_cast<uint32_t>(color));
        return;
    }
    m_options.cursorColor = color;
    ApplyCursorColor();
}

void AiOptionsManager::SetOverallVolume(float volume)
{
    m_options.overallVolume = volume;
    // With the sound off the volume is only remembered, for the next fade in. With it on,
    // m_fadeCurrent follows, so that a later fade out starts from the level being heard.
    if (m_options.overallSoundEnable) {
        m_fadeCurrent = volume;
        ApplyOverallVolume();
    }
}

void AiOptionsManager::SetMusicVolume(float volume)
{
    m_options.musicVolume = volume;
    ApplyMusicVolume();
}

void AiOptionsManager::SetFrequencyOfMusic(float frequency)
{
    // For example 0.05 becomes 0.1 and 2 becomes 1.
    m_options.frequencyOfMusic = std::clamp(frequency, 0.1f, 1.0f);
    ApplyFrequencyOfMusic();
}

void AiOptionsManager::SetOverallSoundEnable(bool enable)
{
    m_options.overallSoundEnable = enable;
    ApplyOverallSoundEnable();
}

void AiOptionsManager::SetMusicEnable(bool enable)
{
    m_options.musicEnable = enable;
    ApplyMusicEnable();
}

void AiOptionsManager::SetSubtitlesEnable(bool enable)
{
    // A language without subtitles turns any request into off, and off is then what the file
    // records.
    m_options.subtitlesEnable = enable && m_subtitlesAvailable;
    ApplySubtitlesEnable();
}

void AiOptionsManager::SetZipModeEnable(bool enable)
{
    m_options.zipModeEnable = enable;
    ApplyZipModeEnable();
}

void AiOptionsManager::SetDOFEnable(bool enable)
{
    // m_dofAvailable is set by DefaultGraphicsOptions, so the option can be on only where the
    // machine supports the effect.
    m_options.dofEnable = enable && m_dofAvailable;
    ApplyDOFEnable();
}

void AiOptionsManager::SetWaterEffectEnable(bool enable)
{
    m_options.waterEffectEnable = enable;
    ApplyWaterEffectEnable();
}

void AiOptionsManager::SetCrossFadeEnable(bool enable)
{
    m_options.crossFadeEnable = enable;
    ApplyCrossFadeEnable();
}

void AiOptionsManager::SetGameResolution(eGameResolution resolution)
{
    // Asking for the resolution already chosen does not disturb the engine. ApplyOptionsValues
    // calls the apply method directly, so the first frame is not held up by this test.
    if (resolution == m_options.gameResolution)
        return;
    m_options.gameResolution = resolution;
    ApplyGameResolution();
}

void AiOptionsManager::SetAnimationLevel(eAnimationLevel level)
{
    if (level == m_options.animationLevel)
        return;
    m_options.animationLevel = level;
    ApplyAnimationLevel();
}

void AiOptionsManager::SetGammaCorrection(float gamma)
{
    if (gamma == m_options.gammaCorrection)
        return;
    m_options.gammaCorrection = gamma;
    ApplyGammaCorrection();
}

void AiOptionsManager::SetContrast(float contrast)
{
    if (contrast == m_options.contrast)
        return;
    m_options.contrast = contrast;
    // Gamma, contrast and brightness go to the engine in a single call, so a change to one sends
    // all three.
    ApplyGammaCorrection();
}

void AiOptionsManager::SetBrightness(float brightness)
{
    if (brightness == m_options.brightness)
        return;
    m_options.brightness = brightness;
    ApplyGammaCorrection();
}

// This level and the two switches below have no apply step here: they are stored, and written to
// the file with the rest.
void AiOptionsManager::SetLightingLevel(eLightingLevel level) { m_options.lightingLevel = level; }
void AiOptionsManager::SetParticleEnable(bool enable) { m_options.particleEnable = enable; }
void AiOptionsManager::SetAntialiasingEnable(bool enable) { m_options.antialiasingEnable = enable; }

// --- Applying: nothing while the options are being put together.

void AiOptionsManager::ApplyCursorSpeed()
{
    // Without the user controls the value simply stays in m_options.
    if (m_canApply && AiUserControls::HasInstance())
        AiUserControls::GetInstance().SetCursorSensitivity(m_options.cursorSpeed);
}

void AiOptionsManager::ApplyCameraSpeed()
{
    if (m_canApply && AiUserControls::HasInstance())
        AiUserControls::GetInstance().SetFreeLookSensitivity(m_options.cameraSpeed);
}

void AiOptionsManager::ApplyCursorSide()
{
    if (!m_canApply)
        return;
    // A side that is neither of the two leaves the hand as it is.
    if (m_options.cursorSide == CURSOR_SIDE_RIGHT)
        Cursor3DSetSide(HAND_SIDE_RIGHT);
    else if (m_options.cursorSide == CURSOR_SIDE_LEFT)
        Cursor3DSetSide(HAND_SIDE_LEFT);
}

void AiOptionsManager::ApplyCursorTransparency()
{
    if (m_canApply && AiUserControls::HasInstance())
        AiUserControls::GetInstance().SetDefaultCursorAlpha(m_options.cursorTransparency);
}

// Indexes the texture table without a check, relying on SetCursorColor and LoadOptions to let no
// other colour into m_options.
void AiOptionsManager::ApplyCursorColor()
{
    if (!m_canApply)
        return;
    // The colour comes from the texture alone.
    Cursor3DSetBlendColor(1.0f, 1.0f, 1.0f);
    // Without the hand's material or the texture (data that lacks them)
    // there is nothing to colour.
    ResPtr& texture = m_cursorColorTextures[m_options.cursorColor];
    if (m_cursorMaterial.Exist() && texture.Exist())
        PfxSetTexture(m_cursorMaterial, 0, texture);
}

void AiOptionsManager::ApplyOverallVolume()
{
    // While the sound is off a change of volume must not be heard, so the engine is left alone;
    // the fade in will use the new value.
    if (m_canApply && m_options.overallSoundEnable)
        SoundSetVolume(m_options.overallVolume);
}

void AiOptionsManager::ApplyMusicVolume()
{
    if (m_canApply && m_options.musicEnable)
        SoundSetVolumeMusic(m_options.musicVolume);
}

void AiOptionsManager::ApplyFrequencyOfMusic()
{
    if (m_canApply && AiMusicFrequency::HasInstance())
        AiMusicFrequency::GetInstance().SetMusicFrequency(m_options.frequencyOfMusic);
}

// Sets a volume in both cases. ApplyMusicVolume leaves the engine alone while the music is off, so
// the silence has to come from here.
void AiOptionsManager::ApplyMusicEnable()
{
    if (m_canApply)
        SoundSetVolumeMusic(m_options.musicEnable ? m_options.musicVolume : kSilentVolume);
}

void AiOptionsManager::ApplySubtitlesEnable()
{
    if (!m_canApply)
        return;
    // Repeated from the setter because LoadOptions replaces the whole record without going through
    // it: a file written under another language may have subtitles on.
    if (!m_subtitlesAvailable)
        m_options.subtitlesEnable = false;
    if (AiSubtitle::HasInstance())
        AiSubtitle::GetInstance().ShowSubtitles(m_options.subtitlesEnable);
}

void AiOptionsManager::ApplyZipModeEnable()
{
    if (m_canApply && AiGameInterfaceBar::HasInstance())
        AiGameInterfaceBar::GetInstance().EnableZipMode(m_options.zipModeEnable);
}

// Follows the option itself, whereas EnableDOF switches the effect without changing the option.
void AiOptionsManager::ApplyDOFEnable()
{
    if (!m_canApply)
        return;
    if (m_options.dofEnable)
        AfxDepthOfFieldEnable();
    else
        AfxDepthOfFieldDisable();
}

void AiOptionsManager::ApplyWaterEffectEnable()
{
    if (m_canApply)
        WaterSetGlobalEnabledState(m_options.waterEffectEnable);
}

void AiOptionsManager::ApplyCrossFadeEnable()
{
    // Without the transition fade there is nothing to switch; the option remains stored.
    if (!m_canApply || !AiTransitionFade::HasInstance())
        return;
    if (m_options.crossFadeEnable)
        AiTransitionFade::GetInstance().EnableFade();
    else
        AiTransitionFade::GetInstance().DisableFade();
}

void AiOptionsManager::ApplyGameResolution()
{
    if (!m_canApply)
        return;
    // The stored number is the row: 1 gives 800 by 600 and 3 gives 1280 by 1024. A number past the
    // last row is not applied.
    static constexpr uint32_t kSizes[][2] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 1024}};
    if (m_options.gameResolution < std::size(kSizes))
        EngineSetResolution(kSizes[m_options.gameResolution][0], kSizes[m_options.gameResolution][1]);
}

void AiOptionsManager::ApplyAnimationLevel()
{
    if (!m_canApply)
        return;
    // The engine counts its quality levels the other way round.
    const uint32_t level = m_options.animationLevel;
    // Level 1 becomes 2, level 2 stays in the middle as 1, and level 3, like any other number,
    // becomes 0.
    EngineSetQualityLevel(level == 1 ? 2 : level == 2 ? 1 : 0);
}

void AiOptionsManager::ApplyGammaCorrection()
{
    if (!m_canApply)
        return;
    // EngineSetGamma takes a table of 256 entries; nothing here reads it afterwards.
    float ramp[256] = {};
    EngineSetGamma(m_options.gammaCorrection, m_options.contrast, m_options.brightness, ramp);
}

// --- The master volume's fade.

void AiOptionsManager::ApplyOverallSoundEnable()
{
    // Starts a fade rather than setting the volume: OnDoFrameFadeSound carries it out over the
    // following frames.
    if (!m_canApply)
        return;
    m_fadeElapsed = 0;
    if (m_options.overallSoundEnable) {
        // Switching on climbs from silence to the chosen volume: the start plus the delta is
        // exactly overallVolume.
        m_fadeStart = kSilentVolume;
        m_fadeDelta = m_options.overallVolume - kSilentVolume;
    } else {
        // Switching off starts from the level last set, so interrupting a fade in goes down from
        // where it had got to, without a jump.
        m_fadeStart = m_fadeCurrent;
        m_fadeDelta = kSilentVolume - m_fadeCurrent;
    }
    EnableConnection(EngineGetSignalDoFrame(), this, &AiOptionsManager::OnDoFrameFadeSound);
}

void AiOptionsManager::OnDoFrameFadeSound(uint32_t timeStep, uint32_t)
{
    // The volume moves in a straight line over kSoundFadeTime: with a quarter of the time gone, it
    // is the start plus a quarter of the delta.
    m_fadeElapsed += timeStep;
    if (m_fadeElapsed < kSoundFadeTime) {
        SetFadeVolume(m_fadeStart + static_cast<float>(m_fadeElapsed) * (1.0f / kSoundFadeTime) * m_fadeDelta);
        return;
    }
    // The last step sets the end value itself rather than a computed fraction, so it is exact
    // however long the frame was. A single frame longer than the whole fade lands here directly.
    DisableConnection(EngineGetSignalDoFrame(), this, &AiOptionsManager::OnDoFrameFadeSound);
    SetFadeVolume(m_fadeStart + m_fadeDelta);
}

void AiOptionsManager::SetFadeVolume(float volume)
{
    // Keeps m_fadeCurrent equal to what the engine was last given, which the next fade out needs
    // as its start.
    m_fadeCurrent = volume;
    SoundSetVolume(volume);
}

// --- Depth of field for the moment.

void AiOptionsManager::EnableDOF(bool enable)
{
    // With the option off, neither call does anything, so a caller that restores the effect cannot
    // bring back what the player switched off. The option itself is not changed here and the file
    // does not see it.
    if (!m_options.dofEnable)
        return;
    if (enable) {
        AfxDepthOfFieldEnable();
        return;
    }
    AfxDepthOfFieldDisable();
    // Marks this as a passing state, which ApplyDOFEnable does not do when the option itself is
    // off.
    tavik::OrvoModuleBase::GetSingletonInstance()->GetDepthOfFieldEffect().SetTemporarelyDisabled(true);
}

// --- Defaults.

void AiOptionsManager::DefaultOptions()
{
    // These are the calls the first frame makes, but once applying is on each setter takes effect
    // as it runs. The two reset stamps are left alone, so a detection request already met is not
    // met again.
    DefaultCursorOptions();
    DefaultSoundOptions();
    DefaultGameOptions();
    DefaultGraphicsOptions(false);
}

void AiOptionsManager::DefaultCursorOptions()
{
    SetCursorSpeed(m_defaults.cursorSpeed);
    SetCameraSpeed(m_defaults.cameraSpeed);
    SetCursorSide(m_defaults.cursorSide);
    SetCursorTransparency(m_defaults.cursorTransparency);
    SetCursorColor(m_defaults.cursorColor);
}

void AiOptionsManager::DefaultSoundOptions()
{
    // The volume goes in before the switch, because the fade started by SetOverallSoundEnable aims
    // at the volume stored at that moment.
    SetOverallVolume(m_defaults.overallVolume);
    SetMusicVolume(m_defaults.musicVolume);
    SetFrequencyOfMusic(m_defaults.frequencyOfMusic);
    SetOverallSoundEnable(m_defaults.overallSoundEnable);
    SetMusicEnable(m_defaults.musicEnable);
}

void AiOptionsManager::DefaultGameOptions()
{
    SetSubtitlesEnable(m_defaults.subtitlesEnable);
    SetZipModeEnable(m_defaults.zipModeEnable);
}

// Works out the graphics defaults from the detection's preferences, writes them into m_defaults
// and then sets the options from there. It also finds what the machine supports, which other
// methods rely on, so it has to run before a file is loaded.
void AiOptionsManager::DefaultGraphicsOptions(bool minimum)
{
    StoredOptions& d = m_defaults;
    const char* quality = PreferenceText("Detection.GameOptions.GraphicsQuality", "2");
    // Quality 0, or a call for the minimum, gives animation level 1 without depth of field and
    // water; 1 gives level 3 without them; 2 gives level 3 with both. Another text leaves
    // m_defaults as it was.
    if (minimum || Is(quality, "0")) {
        d.animationLevel = eAnimationLevel(1);
        d.dofEnable = d.waterEffectEnable = false;
    } else if (Is(quality, "1")) {
        d.animationLevel = eAnimationLevel(3);
        d.dofEnable = d.waterEffectEnable = false;
    } else if (Is(quality, "2")) {
        d.animationLevel = eAnimationLevel(3);
        d.dofEnable = d.waterEffectEnable = true;
    }

    m_brightnessAvailable = PreferenceFlag("graphic.brightness_supported");
    m_contrastAvailable = PreferenceFlag("graphic.contrast_supported");
    m_gammaAvailable = PreferenceFlag("graphic.gamma_supported");
    const orvo::Configuration* configuration = orvo::Configuration::Get();
    // Without a configuration depth of field counts as unavailable.
    m_dofAvailable = configuration && tavik::render::ArePixelShadersSupported(*configuration);

    const char* maxX = PreferenceText("Detection.GameOptions.MaximumResX", "1024");
    const char* maxY = PreferenceText("Detection.GameOptions.MaximumResY", "768");
    // Both numbers must match a pair. Anything else, a larger screen included, is held to 1024 by
    // 768: a detected 1280 by 1024 ends there too.
    if (Is(maxX, "640") && Is(maxY, "480"))
        m_maxGameResolution = GAME_RESOLUTION_640_480;
    else if (Is(maxX, "800") && Is(maxY, "600"))
        m_maxGameResolution = GAME_RESOLUTION_800_600;
    else
        m_maxGameResolution = GAME_RESOLUTION_1024_768;

    if (minimum) {
        d.gameResolution = GAME_RESOLUTION_640_480;
    } else {
        const char* x = PreferenceText("Detection.GameOptions.SuggestedResX", "800");
        const char* y = PreferenceText("Detection.GameOptions.SuggestedResY", "600");
        // A suggestion that matches neither pair becomes 800 by 600.
        if (Is(x, "640") && Is(y, "480"))
            d.gameResolution = GAME_RESOLUTION_640_480;
        else if (Is(x, "1024") && Is(y, "768"))
            d.gameResolution = GAME_RESOLUTION_1024_768;
        else
            d.gameResolution = GAME_RESOLUTION_800_600;
    }
    // The suggestion may exceed the maximum: 1024 by 768 suggested on a machine held to 800 by 600
    // gives 800 by 600. This relies on the enumeration growing with the size.
    d.gameResolution = std::min(d.gameResolution, m_maxGameResolution);

    // Goes through the setters, so depth of field is still dropped where it is unavailable.
    SetDOFEnable(d.dofEnable);
    SetWaterEffectEnable(d.waterEffectEnable);
    SetCrossFadeEnable(d.crossFadeEnable);
    SetGameResolution(d.gameResolution);
    SetAnimationLevel(d.animationLevel);
    SetLightingLevel(d.lightingLevel);
    SetGammaCorrection(d.gammaCorrection);
    SetContrast(d.contrast);
    SetBrightness(d.brightness);
    SetParticleEnable(d.particleEnable);
    SetAntialiasingEnable(d.antialiasingEnable);
}

// Meets each request of the detection once. A number that is not 0 and differs from the stamp kept
// with the options restores the graphics defaults and becomes the new stamp. With stamp 0 and
// request 3 the reset is made and 3 is stored; at the next start 3 equals 3 and the player's
// choices stay. Cursor, sound and game options are not touched.
void AiOptionsManager::CheckForOptionReset()
{
    const uint32_t reset = PreferenceNumber("Detection.GameOptions.ResetGraphicOptions");
    if (reset != 0 && reset != m_options.resetGraphicOptionsStamp) {
        DefaultGraphicsOptions(false);
        m_options.resetGraphicOptionsStamp = reset;
    }
    // Tested second, so when both requests are new the minimum settings prevail.
    const uint32_t minimum = PreferenceNumber("Detection.GameOptions.ResetToMinimumGraphics");
    if (minimum != 0 && minimum != m_options.resetToMinimumStamp) {
        DefaultGraphicsOptions(true);
        m_options.resetToMinimumStamp = minimum;
    }
}

// Calls every apply method whether or not a value differs from its default, since nothing reached
// the engine while the record was put together.
void AiOptionsManager::ApplyOptionsValues()
{
    ApplyCursorSpeed();
    ApplyCameraSpeed();
    ApplyCursorSide();
    ApplyCursorTransparency();
    ApplyCursorColor();
    // Sound switched off stays silent from the start, as switching it off
    // would leave it.
    if (m_options.overallSoundEnable) {
        // At the start the volume is set without a fade, but m_fadeCurrent still has to hold it
        // for a later switch off.
        m_fadeCurrent = m_options.overallVolume;
        ApplyOverallVolume();
    } else if (m_canApply) {
        SetFadeVolume(kSilentVolume);
    }
    ApplySubtitlesEnable();
    ApplyZipModeEnable();
    ApplyMusicVolume();
    ApplyFrequencyOfMusic();
    ApplyMusicEnable();
    ApplyDOFEnable();
    ApplyWaterEffectEnable();
    ApplyCrossFadeEnable();
    ApplyGameResolution();
    ApplyAnimationLevel();
    ApplyGammaCorrection();
}

// --- The options file.

std::string AiOptionsManager::BuildOptionsFile() const
{
    // Builds the whole file in memory: header, version, options and checksum. OnDoFrame keeps one
    // such image to compare with and SaveOptions writes another, so equal images mean that no
    // option has changed.
    oxa::OutputMemoryStream stream;
    const auto bytes = [&stream] {
        // What the writer has put out must be flushed before the buffer is read. The result is a
        // copy, so bytes written later do not alter it.
        stream.Flush();
        uint32_t size = 0;
        const uint8_t* data = stream.GetBuffer(size);
        return std::string(data, data + size);
    };
    oxa::BinaryWriter writer(&stream, nullptr);
    writer.WriteUniqueHeader();
    uint8_t version = kFileVersion;
    writer.Serialize(version);
    // Serialize can write to its object as well as read from it, so this const method gives it a
    // copy.
    StoredOptions options = m_options;
    options.Serialize(writer);
    // The trailer in the writer's byte order, which its header announces.
    const std::string body = bytes();
    // The sum covers everything so far, header and version included, which are the same bytes
    // LoadOptions adds up.
    uint32_t sum = ByteSum(reinterpret_cast<const uint8_t*>(body.data()), body.size());
    writer.Serialize(sum);
    return bytes();
}

void AiOptionsManager::SaveOptions()
{
    // Off until the first frame is done, so that options only half put together cannot replace the
    // player's file.
    if (!m_canSaveOptions)
        return;
    const std::string file = BuildOptionsFile();
    if (m_fileUnreadable) {
        // Nothing changed since the start, so a file that may still hold the player's choices is
        // left as it is.
        if (file == m_optionsAtStart)
            return;
        AI_WARNING("%s could not be read at the start; the options changed since replace it.", kOptionsFile);
    }
    try {
        oxa::ReplacingFile output(kOptionsFile);
        // A short write is turned into an exception, so that Commit is reached only with the
        // complete file in place. The handler keeps the failure from leaving this method, which
        // runs during deactivation.
        if (output.Stream().Write(file.data(), static_cast<uint32_t>(file.size())) != file.size())
            throw oxa::Exception("the file did not take every byte");
        output.Commit();
    } catch (const oxa::Exception& error) {
        AI_WARNING("The options could not be saved to %s, which keeps what it held: %s", kOptionsFile,
                        error.GetReason());
    }
}

// Returns true only when the file has replaced m_options; each other way out leaves the defaults
// standing. Only an exception while reading sets m_fileUnreadable. A file of the wrong size,
// version or checksum was readable, so the next save replaces it.
bool AiOptionsManager::LoadOptions()
{
    uint8_t bytes[kFileSize];
    m_fileUnreadable = false;
    try {
        // No file is the normal case for a first start, so it passes without a warning.
        if (!oxa::FileManager::Instance().FileExists(kOptionsFile))
            return false;
        oxa::InputFileStream input(kOptionsFile);
        const uint64_t size = input.GetSize();
        // Too short to be judged, so it is ignored without a word; other wrong sizes are reported.
        if (size < kSmallestFile)
            return false;
        // The exact size is required, which is what lets the whole layout be read below without
        // checking for the end.
        if (size != kFileSize) {
            AI_WARNING("%s holds %llu bytes where the options take %u: it is ignored.", kOptionsFile,
                            static_cast<unsigned long long>(size), kFileSize);
            return false;
        }
        if (input.Read(bytes, kFileSize) != kFileSize)
            throw oxa::Exception("the file ended early");
    } catch (const oxa::Exception& error) {
        // The player's options may be in it: it stays unless they change.
        m_fileUnreadable = true;
        AI_WARNING("%s could not be read: %s; it is kept as it is unless an option is changed.", kOptionsFile,
                   error.GetReason());
        return false;
    }

    oxa::InputMemoryStream stream(bytes, kFileSize);
    std::unique_ptr<oxa::Reader> reader;
    uint8_t version = 0;
    StoredOptions options;
    uint32_t checksum = 0;
    try {
        // The reader is chosen from the file's own header, so numbers are read in the byte order
        // in which they were written.
        reader.reset(oxa::GenericReader::Create(&stream, nullptr));
    } catch (const UnknownFormat&) {
        return false;
    }
    if (!reader)
        return false;
    // The whole layout is there: nothing below can run past the end.
    reader->Serialize(version);
    // Another version may mean another layout, so nothing after this byte is interpreted.
    if (version != kFileVersion)
        return false;
    options.Serialize(*reader);
    reader->Serialize(checksum);
    // Added up over the raw bytes and not the decoded values, so a change in any of the fields,
    // the header or the version shows in the sum unless the differences cancel out.
    if (checksum != ByteSum(bytes, kFileSize - kTrailerSize)) {
        std::fputs(kChecksumMessage, stderr);
        return false;
    }
    // The colour is used as an index and KeepWithinRanges does not look at it, so a bad one costs
    // the whole file.
    if (options.cursorColor >= kCursorColorCount) {
        AI_WARNING("%s is damaged: its cursor colour %u is not one of the %u; it is ignored.", kOptionsFile,
                        static_cast<uint32_t>(options.cursorColor), kCursorColorCount);
        return false;
    }

    KeepWithinRanges(options, bytes);
    // A file may come from a machine or setup with the effect; where it is unavailable the option
    // goes off and is later saved that way.
    options.dofEnable = options.dofEnable && m_dofAvailable;
    // The only place where the loaded values reach m_options, after all checks.
    m_options = options;
    return true;
}

// Corrects a loaded record in place before it is taken over. At this point m_options still holds
// the defaults of this start, which is why it can supply the fallbacks. The raw bytes are needed
// as well, because a flag already read as a bool no longer shows which byte it came from.
void AiOptionsManager::KeepWithinRanges(StoredOptions& loaded, const uint8_t* bytes) const
{
    // Each number is held to what its page offers. One that is no number
    // goes back to this start's default, one out of its range is clamped to
    // it, and each is named: either would be applied at once and written
    // back at exit.
    static const struct {
        const char* name;
        // A pointer to the member lets one loop correct nine different fields of the record.
        float StoredOptions::*member;
        PageRange range;
    } kRanges[] = {{"cursor speed", &StoredOptions::cursorSpeed, kCursorSpeedRange},
                   {"camera speed", &StoredOptions::cameraSpeed, kCameraSpeedRange},
                   {"cursor transparency", &StoredOptions::cursorTransparency, kCursorTransparencyRange},
                   {"overall volume", &StoredOptions::overallVolume, kVolumeRange},
                   {"music volume", &StoredOptions::musicVolume, kVolumeRange},
                   {"frequency of music", &StoredOptions::frequencyOfMusic, kFrequencyOfMusicRange},
                   {"gamma", &StoredOptions::gammaCorrection, kGammaRange},
                   {"contrast", &StoredOptions::contrast, kContrastRange},
                   {"brightness", &StoredOptions::brightness, kBrightnessRange}};
    for (const auto& [name, member, range] : kRanges) {
        float& value = loaded.*member;
        // Has to be tested before the range: comparisons with a NaN are false, so it would pass
        // both of them and be kept.
        if (!std::isfinite(value)) {
            // The default comes from the data and may itself lie outside the page's range, so it
            // is clamped too.
            const float fallback = std::clamp(m_options.*member, range.low, range.high);
            // An infinity is a number, only no finite one.
            AI_WARNING("%s: its %s %s; %g is used.", kOptionsFile, name,
                       std::isinf(value) ? (value > 0 ? "is infinite" : "is minus infinite") : "is not a number",
                       fallback);
            value = fallback;
        } else if (value < range.low || value > range.high) {
            const float clamped = std::clamp(value, range.low, range.high);
            AI_WARNING("%s: its %s %g is out of %g to %g; %g is used.", kOptionsFile, name, value, range.low,
                       range.high, clamped);
            value = clamped;
        }
    }
    if (loaded.cursorSide != CURSOR_SIDE_RIGHT && loaded.cursorSide != CURSOR_SIDE_LEFT) {
        AI_WARNING("%s: its cursor side %u is neither hand; the right hand is used.", kOptionsFile,
                   static_cast<uint32_t>(loaded.cursorSide));
        loaded.cursorSide = CURSOR_SIDE_RIGHT;
    }
    // A level the page does not know goes back to this start's default.
    const auto level = [](const char* name, uint32_t stored, uint32_t fallback) {
        // A known level is kept unchanged and without a warning.
        if (stored >= kLowestLevel && stored <= kHighestLevel)
            return stored;
        // The fallback is held to the same limits, since it too started as a number in the data.
        fallback = std::clamp(fallback, kLowestLevel, kHighestLevel);
        AI_WARNING("%s: its %s %u is not one of %u to %u; %u is used.", kOptionsFile, name, stored, kLowestLevel,
                   kHighestLevel, fallback);
        return fallback;
    };
    loaded.animationLevel =
        eAnimationLevel(level("animation level", loaded.animationLevel, m_options.animationLevel));
    loaded.lightingLevel = eLightingLevel(level("lighting level", loaded.lightingLevel, m_options.lightingLevel));
    // A resolution above what the machine can show is lowered to it without
    // a word (the detection may differ from one start to the next); one that
    // is none of the four is damage.
    if (loaded.gameResolution > GAME_RESOLUTION_1280_1024) {
        AI_WARNING("%s: its game resolution %u is none of 0 to 3; %u is used.", kOptionsFile,
                   static_cast<uint32_t>(loaded.gameResolution), static_cast<uint32_t>(m_maxGameResolution));
        loaded.gameResolution = m_maxGameResolution;
    }
    // With a maximum of 1024 by 768, which is 2, a stored 3 is lowered to 2 silently, while a
    // stored 7 has already been reported above and replaced by the maximum.
    loaded.gameResolution = std::min(loaded.gameResolution, m_maxGameResolution);
    // A flag reads as on for any byte but 0; a byte that is neither 0 nor 1
    // was written by no page.
    static const struct {
        const char* name;
        // Counted from the start of the file. Eight four-byte fields come before the sound flag,
        // so the options begin at 41 - 32 = 9. The seven flags from 41 to 47 are followed by six
        // four-byte fields, 24 bytes, which puts particles at 48 + 24 = 72. A change in
        // StoredOptions::Serialize has to be carried over here.
        uint32_t offset;
    } kFlags[] = {{"sound", 41},         {"music", 42},    {"zip mode", 43},      {"subtitles", 44},
                  {"depth of field", 45}, {"water", 46},    {"cross-fade", 47},    {"particles", 72},
                  {"antialiasing", 73}};
    for (const auto& [name, offset] : kFlags) {
        // Only reported: the loaded record already has the flag as on, and the next save writes it
        // as a plain 1.
        if (bytes[offset] > 1)
            AI_WARNING("%s: its %s flag %u is neither 0 nor 1; it is taken as on.", kOptionsFile, name,
                       static_cast<uint32_t>(bytes[offset]));
    }
}

// --- The command.

namespace {

// A plain function for the command to point at. It does not ask HasInstance, so the command needs
// the options manager to exist when it runs.
void EnableDOFCommand(bool enable) { AiOptionsManager::GetInstance().EnableDOF(enable); }

} // namespace

void RegisterCommandsOptionsManager()
{
    CommandManager::AddCommand(MakeCommand("AiOptionsManagerEnableDOF", &EnableDOFCommand));
}

} // namespace ai
