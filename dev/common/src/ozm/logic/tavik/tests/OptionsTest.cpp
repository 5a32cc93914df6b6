/*
 * Takes the options service through the life of a node: its first frame combines the init file's
 * defaults, the detection's preferences and /save/options.ozmo, applies the result to sound,
 * cursor, water and display, and leaving the node writes it back. The fixture's Start, Exit and
 * Restart walk that cycle, and the tests compare the engine's own state with the service's
 * getters. MakeFile builds option files without the service, so that its reader and its writer can
 * be held to bytes made elsewhere. Preferences, language and options file have to be in place
 * before the first frame, and m_Logic has to be emptied before a second Start.
 */
#include "world/FuzzSeed.h"
#include "world/LogicWorld.h"

#include <ozm_ai_tavik/AiGameInterfaceBar.h>
#include <ozm_ai_tavik/AiMusicFrequency.h>
#include <ozm_ai_tavik/AiOptionsManager.h>
#include <ozm_ai_tavik/AiSubtitle.h>
#include <ozm_ai_tavik/AiTransitionFade.h>
#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/PixelEffect.h>
#include <ozm_aisdk/ScreenEffect.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Water.h>

#include <ozm_tavik/ContainerResource.h>
#include <ozm_tavik/CursorManager.h>
#include <ozm_tavik/CursorResource.h>
#include <ozm_tavik/DepthOfFieldEffect.h>
#include <ozm_tavik/Engine.h>
#include <ozm_tavik/LocalizationManager.h>
#include <ozm_tavik/PixelEffectResource.h>
#include <ozm_tavik/TextureResource.h>
#include <ozm_tavik/VolmActor.h>
#include <ozm_tavik/Widget2D.h>

#include <orvo/Configuration.h>
#include <orvo/Texture.h>
#include <orvo_recording/Recorder.h>
#include <ozm_shaderlib/EffectMultiTexture.h>

#include <test_support/FileSizeLimit.h>
#include <test_support/TempFolder.h>

#include <base/FileManager.h>
#include <base/RefPtr.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace ai_logic_test {
namespace {

using ai::AiOptionsManager;
using ai::ResPtr;
using Options = AiOptionsManager;

// Every field of the options file, in its order, with the values a player
// might have chosen.
struct Stored {
    // Several tests repeat these numbers as literals: the volume -12 that the fade climbs to, the
    // colour 5 whose texture is looked up, the 1024 pixels of resolution 2. A value changed here
    // has to be changed there as well. The numbers must also lie inside what the options pages
    // offer, or a start would mend them and the comparison with the written file would fail.
    float cursorSpeed = 0.0025f;
    float cameraSpeed = 0.5f;
    float cursorTransparency = 0.75f;
    uint32_t cursorSide = 1;
    uint32_t cursorColor = 5;
    float overallVolume = -12.0f;
    float musicVolume = -24.0f;
    float frequencyOfMusic = 0.5f;
    uint8_t overallSoundEnable = 1;
    uint8_t musicEnable = 1;
    // Off here while OptionsInit turns it on, as with the water, cross-fade, particles and
    // antialiasing flags, so a flag lost on its way through the file shows as a difference.
    uint8_t zipModeEnable = 0;
    uint8_t subtitlesEnable = 1;
    uint8_t dofEnable = 1;
    uint8_t waterEffectEnable = 0;
    uint8_t crossFadeEnable = 0;
    uint32_t gameResolution = 2;
    uint32_t animationLevel = 2;
    uint32_t lightingLevel = 1;
    float gammaCorrection = 1.25f;
    float contrast = 0.875f;
    float brightness = 0.125f;
    uint8_t particleEnable = 0;
    uint8_t antialiasingEnable = 0;
    // Zero equals the stamp of a start whose preferences name none, so a file made from these
    // values doesn't set off a reset of the graphics.
    uint32_t resetGraphicOptionsStamp = 0;
    uint32_t resetToMinimumStamp = 0;
};

// Writes an options file field by field as the layout gives it, in either
// byte order, independently of the service's own writer.
class FileMaker {
public:
    // The header's last letter tells the reader the byte order, b or l, so it has to agree with
    // m_big, which decides how U32 lays out its bytes. Both come from the same argument.
    explicit FileMaker(bool bigEndian) : m_big(bigEndian) { m_bytes = bigEndian ? "oxa/b0-b" : "oxa/b0-l"; }
    void U8(uint8_t value) { m_bytes.push_back(static_cast<char>(value)); }
    // Shifts the wanted byte down and lets the cast drop the rest, so the result doesn't depend on
    // the byte order of the machine running the test. The value 5 becomes 05 00 00 00 in
    // little-endian, with shifts 0, 8, 16, 24, and 00 00 00 05 in big-endian, with shifts 24, 16,
    // 8, 0.
    void U32(uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            m_bytes.push_back(static_cast<char>(value >> (m_big ? 24 - 8 * i : 8 * i)));
    }
    void F32(float value)
    {
        // The bits of the float are copied, not its value converted, so a NaN or an infinity
        // reaches the file unchanged. The test of mended values relies on that.
        uint32_t bits = 0;
        std::memcpy(&bits, &value, 4);
        U32(bits);
    }
    // Call it once, after the last field: it appends the sum to m_bytes, so a second call would
    // add the first sum's bytes and append another.
    std::string Finish()
    {
        // The sum runs over the header, the version and the fields, but not over itself, since it
        // is complete before U32 appends it. The cast to uint8_t matters where char is signed: a
        // byte 0xC1 must add 193, not subtract 63.
        uint32_t sum = 0;
        for (const char c : m_bytes)
            sum += static_cast<uint8_t>(c);
        U32(sum);
        return m_bytes;
    }

private:
    bool m_big;
    std::string m_bytes;
};

// The order of the calls is the layout, with no names or lengths in the file. It comes to 86
// bytes: 8 of header, 1 of version, 73 of fields and 4 of sum. The tests that cut a file at 82 or
// expect 86 bytes depend on this, so a field added here moves those numbers too. The version can
// be given to make a file whose sum is right but whose version is another.
std::string MakeFile(const Stored& s, bool bigEndian = false, uint8_t version = 4)
{
    FileMaker f(bigEndian);
    f.U8(version);
    f.F32(s.cursorSpeed);
    f.F32(s.cameraSpeed);
    f.F32(s.cursorTransparency);
    f.U32(s.cursorSide);
    f.U32(s.cursorColor);
    f.F32(s.overallVolume);
    f.F32(s.musicVolume);
    f.F32(s.frequencyOfMusic);
    for (uint8_t flag : {s.overallSoundEnable, s.musicEnable, s.zipModeEnable, s.subtitlesEnable, s.dofEnable,
                         s.waterEffectEnable, s.crossFadeEnable})
        f.U8(flag);
    f.U32(s.gameResolution);
    f.U32(s.animationLevel);
    f.U32(s.lightingLevel);
    f.F32(s.gammaCorrection);
    f.F32(s.contrast);
    f.F32(s.brightness);
    f.U8(s.particleEnable);
    f.U8(s.antialiasingEnable);
    f.U32(s.resetGraphicOptionsStamp);
    f.U32(s.resetToMinimumStamp);
    return f.Finish();
}

// The options' init file: every member in its order, the class's defaults
// but for those given, the cursor's colours as "global.colour_<i>" and its
// material "global.cursor_material".
std::string OptionsInit(const std::map<std::string, std::string>& given = {})
{
    // The values are written as the init file's text, type first, and go between the parentheses
    // unchanged. A caller's replacement therefore needs the type as well, as in "f32, 0.002".
    const std::pair<const char*, const char*> members[] = {
        {"m_def_cursorSpeed", "f32, 0.001"},      {"m_def_cameraSpeed", "f32, 0.001"},
        {"m_def_cursorSide", "u8, 0"},            {"m_def_cursorTransparency", "f32, 1"},
        {"m_def_cursorColor", "u32, 0"},          {"m_def_overallVolume", "f32, 0"},
        {"m_def_musicVolume", "f32, 0"},          {"m_def_frequencyOfMusic", "f32, 1"},
        {"m_def_overallEnable", "bool, true"},    {"m_def_musicEnable", "bool, true"},
        {"m_def_DOFEnable", "bool, true"},        {"m_def_waterEffectEnable", "bool, true"},
        {"m_def_crossFadeEnable", "bool, true"},  {"m_def_gameResolution", "u32, 1"},
        {"m_def_animationLevel", "u32, 3"},       {"m_def_lightingLevel", "u32, 3"},
        {"m_def_gammaCorrection", "f32, 1"},      {"m_def_contrast", "f32, 1"},
        {"m_def_brightness", "f32, 0"},           {"m_def_particleEnable", "bool, true"},
        {"m_def_zipModeEnable", "bool, true"},    {"m_def_antialiasingEnable", "bool, true"},
    };
    std::string text;
    // The loop runs over the members, not over what was given, so the order stays fixed whatever
    // the map holds. A given key that matches no member is passed over without notice, which makes
    // a misspelt key look like an unchanged default.
    for (const auto& [key, value] : members) {
        const auto found = given.find(key);
        // An empty value leaves the member out.
        if (found == given.end() || !found->second.empty())
            text += std::string(key) + "(" + (found == given.end() ? value : found->second) + ")\n";
    }
    // Nine textures, indices 0 to 8, under the names SetUp gives its texture resources. Both loops
    // and the size of m_Colours have to stay equal, and colour 9 is the first one the tests expect
    // to be refused.
    for (int i = 0; i < 9; ++i)
        text += "m_cursorColorTextures[" + std::to_string(i) + "](string, global.colour_" + std::to_string(i) + ")\n";
    return text + "m_cursorMaterial(string, global.cursor_material)\n";
}

// Defaults of the init file for the cursor and the sound.
const std::map<std::string, std::string> kSomeDefaults = {
    {"m_def_cursorSpeed", "f32, 0.002"},      {"m_def_cameraSpeed", "f32, 0.3"},
    {"m_def_cursorSide", "u8, 1"},            {"m_def_cursorTransparency", "f32, 0.5"},
    {"m_def_cursorColor", "u32, 3"},          {"m_def_overallVolume", "f32, -10"},
    {"m_def_musicVolume", "f32, -20"},        {"m_def_frequencyOfMusic", "f32, 0.25"},
};

// The options service among the node's logic with the user controls, the
// subtitles, the music's frequency and the cross-fade; the save drive on a
// folder of the test's own; the hand's cursor, colour textures and material
// in the global context; an interface bar of its own. The machine runs pixel
// shaders unless a test says otherwise.
class OptionsTest : public LogicWorld {
protected:
    // Builds the world from the outside in: the drive, the creators and the command, then the
    // resources that OptionsInit names. All of it has to stand before a test calls AddLogic and
    // Enter, because the service looks for its cursor, textures and material by these names.
    void SetUp() override
    {
        LogicWorld::SetUp();
        oxa::FileManager& files = oxa::FileManager::Instance();
        // The mount point is given up before it is taken again, so /save/ leads to this test's own
        // folder, and the mount is asserted because without it the file tests would mean nothing.
        files.Unmount("/save/");
        ASSERT_EQ(oxa::FileManager::MountOk, files.Mount("/save/", files.NativeToVirtual(m_Save.Native().c_str()).c_str()));
        // The names are the ones AddLogic is given as its first argument, so a logic class added
        // to Start needs its creator here as well.
        for (const auto& [name, create] : {std::pair{"AiOptionsManager", &Options::Create},
                                           {"AiUserControls", &ai::AiUserControls::Create},
                                           {"AiSubtitle", &ai::AiSubtitle::Create},
                                           {"AiMusicFrequency", &ai::AiMusicFrequency::Create},
                                           {"AiTransitionFade", &ai::AiTransitionFade::Create}})
            ai::Ai::RegisterCreator(name, create);
        ai::RegisterCommandsOptionsManager();

        // The container's name and the child's name make up the path "global.cursor.hand_cursor",
        // by which the cursor is set below and its transparency is asked for in the tests.
        tavik::ContainerResource* cursor = Add(tavik::ContainerResource::Create(), "cursor");
        auto* description = new tavik::CursorResource();
        description->SetName("hand_cursor");
        cursor->AddChild(description);
        Add(new tavik::VolmActor(), "hand");
        ai::CursorSet3D(ResPtr("global.cursor.hand_cursor"), ResPtr("global.hand"));
        for (int i = 0; i < 9; ++i) {
            // The pixels don't matter: the tests recognise a colour by comparing the texture's
            // pointer with m_Colours. That is why the fixture keeps its own references.
            m_Colours[i] = orvo::Texture::Create(gfx_tools::PIXELFORMAT_ARGB_8888, 2, 2, 1, 1, orvo::ACCESS_DEFAULT,
                                                 nullptr);
            const std::string name = "colour_" + std::to_string(i);
            Add(tavik::TextureResource::CreateResource(name.c_str(), m_Colours[i].Get()), name.c_str());
        }
        m_Effect = static_cast<orvo::Effect*>(ozm_shaderlib::EffectMultiTexture_2Texture::Create());
        // The instance name is what makes the effect reachable as "global.cursor_material", the
        // name in OptionsInit and in CursorTexture.
        m_Effect->SetInstanceName("cursor_material");
        Manager()->GetGlobalContext()->AddResource(tavik::PixelEffectResource::CreateForEffect(m_Effect.Get()));
        tavik::ContainerResource* bar = Add(tavik::ContainerResource::Create(), "game_interface_bar");
        auto* frame = new tavik::Widget2D();
        frame->SetName("bar_frame");
        bar->AddChild(frame);
        // Hidden: the bar's zip button is then left alone.
        frame->Visible(false);
        // The bar is made directly and not through AddLogic, so it isn't part of m_Logic and
        // outlives the m_Logic.clear() calls between two starts. It is held as ai::Ai, hence the
        // casts where a test asks for its zip mode.
        m_Bar.reset(ai::AiGameInterfaceBar::Create());
        // This setting belongs to the process and some tests switch it off. Setting it here for
        // each test means TearDown needn't put it back.
        orvo::Configuration::Get()->caps.opengl.pixel_shader_supported = true;
    }
    void TearDown() override
    {
        // The bar goes first, while the world whose resources it was created among still stands.
        m_Bar.reset();
        // Water and language are process-wide as well: several tests leave the water off, and the
        // subtitles test ends on "russian". Without these two lines the following test's results
        // would depend on the order of the tests.
        ai::WaterSetGlobalEnabledState(true);
        tavik::LocalizationManager::GetSingletonInstance()->SetLanguage("english");
        LogicWorld::TearDown();
        // The drive stays mounted through the world's own teardown and is released before m_Save
        // is destroyed along with the fixture.
        oxa::FileManager::Instance().Unmount("/save/");
    }

    // Sets a preference of the engine, the place where the detection's results are looked up. The
    // tests call it before the start, or before the object is created, that should see the value.
    static void Pref(const char* key, const char* value)
    {
        tavik::Engine::GetSingletonInstance()->GetPreference().Set(key, value);
    }

    // The node entered and its first frame run: the options are in force.
    Options& Start(const std::map<std::string, std::string>& defaults = {})
    {
        // The other services come with the options so that their state can be checked after each
        // setter. Calling Start twice would add a second set, so a test that starts anew with
        // other defaults leaves the node and clears m_Logic first. Restart keeps the set instead.
        AddLogic("AiUserControls", "user_controls", "");
        AddLogic("AiSubtitle", "subtitle", "");
        AddLogic("AiMusicFrequency", "music_frequency", "");
        AddLogic("AiTransitionFade", "transition_fade", "");
        AddLogic("AiOptionsManager", "options", OptionsInit(defaults));
        Enter();
        // Entering alone applies nothing; this frame does the reading and the applying. Messages
        // about the options file therefore appear during Start, and a test that wants them has to
        // clear m_Capture before it.
        Frame(16);
        return Options::GetInstance();
    }
    // Frames past the master volume's whole fade.
    void FadeThrough()
    {
        // Six frames of 100 make 600 milliseconds against a fade of 500. The fifth frame already
        // reaches the end, and the sixth shows that the volume stays there.
        for (int i = 0; i < 6; ++i)
            Frame(100);
    }
    // The game left: the options are saved.
    void Exit() { Leave(); }
    // The same machine started again.
    Options& Restart()
    {
        // The logic objects' descriptions stay in m_Logic, so Enter brings up the same defaults
        // and what differs comes from the file or from changed preferences. The instance is asked
        // for again after the start, and a reference from before the exit should not be used
        // further.
        Exit();
        Enter();
        Frame(16);
        return Options::GetInstance();
    }

    // Reads through the native folder, not through the service or its drive, so it shows what
    // really lies on the disk. Call it after Exit, as the options are written when the node is
    // left.
    std::string File() const { return m_Save.ReadText("options.ozmo"); }
    void WriteFile(const std::string& bytes) const { m_Save.WriteText("options.ozmo", bytes); }
    // Lists the whole folder, so that a test can see that saving leaves nothing beside
    // options.ozmo, even when the write fails.
    std::vector<std::string> SaveFolder() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_Save.Native()))
            names.push_back(entry.path().filename().string());
        return names;
    }

    static orvo::Texture* CursorTexture()
    {
        // The texture in the material's slot 0 is what the cursor is drawn with, so it tells
        // whether a colour was applied and not merely stored.
        ResPtr material("global.cursor_material");
        return ai::PfxGetTexture(material, 0);
    }
    static uint32_t Width() { return tavik::Engine::GetSingletonInstance()->GetWidth(); }
    static uint32_t Height() { return tavik::Engine::GetSingletonInstance()->GetHeight(); }
    static std::vector<std::string> GammaCalls()
    {
        // Returns the calls recorded since the recorder was last reset, in order. The three
        // numbers in each are gamma, contrast and brightness, so a test that counts calls has to
        // reset the recorder first.
        return orvo_recording::Recorder::Get().GetCallsStartingWith("Device::SetGamma");
    }

    oxa::test::TempFolder m_Save{"options-save"};
    oxa::RefPtr<orvo::Texture> m_Colours[9];
    oxa::RefPtr<orvo::Effect> m_Effect;
    std::unique_ptr<ai::Ai> m_Bar;
};

TEST_F(OptionsTest, NothingIsAppliedBeforeTheFirstFrameThenTheDefaultsAndDetectionAre)
{
    // The suggestion lies within the default maximum of 1024 x 768, so it is taken whole. It also
    // differs from 800 x 600, which a start without preferences would choose.
    Pref("Detection.GameOptions.SuggestedResX", "1024");
    Pref("Detection.GameOptions.SuggestedResY", "768");
    AddLogic("AiUserControls", "user_controls", "");
    AddLogic("AiMusicFrequency", "music_frequency", "");
    AddLogic("AiOptionsManager", "options", OptionsInit(kSomeDefaults));
    // A volume that neither the init file nor the options use. As long as it is still there after
    // Enter, the service hasn't touched the sound; once the first frame has run it must be -10.
    ai::SoundSetVolume(-1.0f);
    // Drops the device calls made while the world was set up, so that the gamma list below holds
    // the start's calls alone.
    orvo_recording::Recorder::Get().Reset();
    Enter();
    ai::AiUserControls& controls = ai::AiUserControls::GetInstance();
    EXPECT_FLOAT_EQ(-1.0f, ai::SoundGetVolume());
    EXPECT_NE(m_Colours[3].Get(), CursorTexture());

    Frame(16);
    Options& options = Options::GetInstance();
    EXPECT_FLOAT_EQ(0.002f, options.GetCursorSpeed());
    EXPECT_FLOAT_EQ(0.002f, controls.GetCursorSensitivity());
    EXPECT_FLOAT_EQ(0.3f, controls.GetFreeLookSensitivity());
    EXPECT_EQ(Options::CURSOR_SIDE_LEFT, options.GetCursorSide());
    EXPECT_EQ(tavik::CCursor3D::HAND_LEFT, tavik::CCursorManager::GetSingletonInstance()->Cursor3DGetSide());
    EXPECT_FLOAT_EQ(0.5f, ai::CursorGetDefaultAlpha(ResPtr("global.cursor.hand_cursor")));
    EXPECT_EQ(m_Colours[3].Get(), CursorTexture());
    // Sound on: the master volume is set at once, without a fade.
    EXPECT_FLOAT_EQ(-10.0f, ai::SoundGetVolume());
    EXPECT_FLOAT_EQ(-20.0f, ai::SoundGetVolumeMusic());
    EXPECT_FLOAT_EQ(0.25f, ai::AiMusicFrequency::GetInstance().GetMusicFrequency());
    // Quality "2" on a machine with pixel shaders.
    EXPECT_TRUE(ai::AfxDepthOfFieldIsEnabled());
    EXPECT_TRUE(ai::WaterGetGlobalEnabledState());
    EXPECT_EQ(Options::GAME_RESOLUTION_1024_768, options.GetGameResolution());
    EXPECT_EQ(1024u, Width());
    EXPECT_EQ(768u, Height());
    EXPECT_EQ(3u, options.GetAnimationLevel());
    EXPECT_EQ(0u, ai::EngineGetQualityLevel());
    // One call carries the three values together. Three separate calls at the start would fail
    // here, even if they ended in the same picture.
    EXPECT_EQ((std::vector<std::string>{"Device::SetGamma 1 1 0"}), GammaCalls());
    EXPECT_TRUE(options.GetZipModeEnable());
    EXPECT_TRUE(static_cast<ai::AiGameInterfaceBar&>(*m_Bar).IsZipMode());
    EXPECT_EQ(nullptr, options.GetGammaCurveTexture());
}

TEST_F(OptionsTest, WithoutDefaultSpeedsTheMouseTurnsTheViewAndMovesTheCursorAsTheUserControlsDo)
{
    // The camera speed is the free look's sensitivity, degrees per pixel of
    // movement: a thousandth (the cursor's unit) would keep the view still.
    AddLogic("AiUserControls", "user_controls", "");
    // The empty strings leave the two members out of the init text, so the values checked below
    // are the service's own. At 0.33 a movement of 100 pixels turns the view by 33 degrees; at
    // 0.001 it would be a tenth of a degree.
    AddLogic("AiOptionsManager", "options", OptionsInit({{"m_def_cursorSpeed", ""}, {"m_def_cameraSpeed", ""}}));
    Enter();
    Frame(16);
    const ai::AiUserControls& controls = ai::AiUserControls::GetInstance();
    EXPECT_FLOAT_EQ(0.33f, Options::GetInstance().GetCameraSpeed());
    EXPECT_FLOAT_EQ(0.33f, controls.GetFreeLookSensitivity());
    EXPECT_FLOAT_EQ(0.001f, controls.GetCursorSensitivity());
}

TEST_F(OptionsTest, TheDetectedQualityAndResolutionsChooseTheGraphicsDefaults)
{
    struct Case {
        const char* quality;
        bool minimum;
        bool shaders;
        uint32_t animation;
        bool dof;
        bool water;
    };
    // The init file asks animation level 2 and no depth of field or water:
    // a quality the detection does not name keeps that.
    const Case cases[] = {
        {"0", false, true, 1, false, false}, {"1", false, true, 3, false, false}, {"2", false, true, 3, true, true},
        {"2", true, true, 1, false, false},  {"2", false, false, 3, false, true}, {"high", false, true, 2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.quality) + (c.minimum ? " minimum" : "") + (c.shaders ? "" : " no shaders"));
        Pref("Detection.GameOptions.GraphicsQuality", c.quality);
        orvo::Configuration::Get()->caps.opengl.pixel_shader_supported = c.shaders;
        // The object is created on its own, without node, frame or options file, so what it holds
        // comes from the init text and the detection alone. Preference and shader support are set
        // beforehand, so that they are there whenever the object looks.
        std::unique_ptr<ai::Ai> object(Options::Create());
        Options& options = static_cast<Options&>(*object);
        oxa::test::TempFolder init("options-init");
        init.WriteText("o.ai", OptionsInit({{"m_def_DOFEnable", "bool, false"},
                                            {"m_def_waterEffectEnable", "bool, false"},
                                            {"m_def_animationLevel", "u32, 2"}}));
        ai::InitStruct reader(init.Virtual("o.ai").c_str());
        options.OnLoadInitStruct(reader);
        // This call applies the graphics as well as storing them, which is why the effect and the
        // global water state can be checked without a frame having run.
        options.DefaultGraphicsOptions(c.minimum);
        EXPECT_EQ(c.animation, options.GetAnimationLevel());
        EXPECT_EQ(c.dof, ai::AfxDepthOfFieldIsEnabled());
        EXPECT_EQ(c.water, options.GetWaterEffectEnable());
        EXPECT_EQ(c.water, ai::WaterGetGlobalEnabledState());
    }

    struct Resolution {
        const char* maxX;
        const char* maxY;
        const char* suggestedX;
        const char* suggestedY;
        Options::eGameResolution max;
        Options::eGameResolution chosen;
    };
    // The row without preferences has to stay first: the loop sets preferences but doesn't take
    // them back, so further down it would see the values of the row before it. The suggestion is
    // held to the maximum: with 800 x 600 as the most the machine shows, a suggested 1024 x 768
    // becomes 800 x 600.
    const Resolution resolutions[] = {
        {nullptr, nullptr, nullptr, nullptr, Options::GAME_RESOLUTION_1024_768, Options::GAME_RESOLUTION_800_600},
        {"1280", "1024", "1024", "768", Options::GAME_RESOLUTION_1024_768, Options::GAME_RESOLUTION_1024_768},
        {"1024", "768", "640", "480", Options::GAME_RESOLUTION_1024_768, Options::GAME_RESOLUTION_640_480},
        {"800", "600", "1024", "768", Options::GAME_RESOLUTION_800_600, Options::GAME_RESOLUTION_800_600},
        {"640", "480", "800", "600", Options::GAME_RESOLUTION_640_480, Options::GAME_RESOLUTION_640_480},
        // Both sizes must match: anything else is the middle choice.
        {"640", "600", "1024", "600", Options::GAME_RESOLUTION_1024_768, Options::GAME_RESOLUTION_800_600},
    };
    for (const Resolution& r : resolutions) {
        SCOPED_TRACE(std::string(r.maxX ? r.maxX : "default") + " " + (r.suggestedX ? r.suggestedX : "default"));
        if (r.maxX) {
            Pref("Detection.GameOptions.MaximumResX", r.maxX);
            Pref("Detection.GameOptions.MaximumResY", r.maxY);
            Pref("Detection.GameOptions.SuggestedResX", r.suggestedX);
            Pref("Detection.GameOptions.SuggestedResY", r.suggestedY);
        }
        std::unique_ptr<ai::Ai> object(Options::Create());
        Options& options = static_cast<Options&>(*object);
        options.DefaultGraphicsOptions(false);
        EXPECT_EQ(r.max, options.GetMaxGameResolution());
        EXPECT_EQ(r.chosen, options.GetGameResolution());
        // The minimum is 640 x 480 whatever the maximum and the suggestion say. It comes second
        // because it replaces the resolution checked just before.
        options.DefaultGraphicsOptions(true);
        EXPECT_EQ(Options::GAME_RESOLUTION_640_480, options.GetGameResolution());
    }

    // What the machine offers of the display's settings.
    Pref("graphic.gamma_supported", "false");
    // The word "no" doesn't switch brightness off, while "false" does so for gamma. Contrast has
    // no preference set here and counts as available.
    Pref("graphic.brightness_supported", "no");
    std::unique_ptr<ai::Ai> object(Options::Create());
    Options& options = static_cast<Options&>(*object);
    options.DefaultGraphicsOptions(false);
    EXPECT_FALSE(options.IsGammaCorrectionAvailable());
    EXPECT_TRUE(options.IsBrightnessAvailable());
    EXPECT_TRUE(options.IsContrastAvailable());
}

TEST_F(OptionsTest, SettersStoreAndApplyTheirValue)
{
    Options& options = Start();
    options.SetCursorSpeed(0.01f);
    options.SetCameraSpeed(0.02f);
    options.SetCursorTransparency(0.25f);
    EXPECT_FLOAT_EQ(0.01f, ai::AiUserControls::GetInstance().GetCursorSensitivity());
    EXPECT_FLOAT_EQ(0.02f, ai::AiUserControls::GetInstance().GetFreeLookSensitivity());
    EXPECT_FLOAT_EQ(0.25f, ai::CursorGetDefaultAlpha(ResPtr("global.cursor.hand_cursor")));
    // Left comes first because a start with OptionsInit's defaults has side 0, and LEFT is 1. Both
    // calls therefore change something, and neither check can pass on the state left from before.
    options.SetCursorSide(Options::CURSOR_SIDE_LEFT);
    EXPECT_EQ(tavik::CCursor3D::HAND_LEFT, tavik::CCursorManager::GetSingletonInstance()->Cursor3DGetSide());
    options.SetCursorSide(Options::CURSOR_SIDE_RIGHT);
    EXPECT_EQ(tavik::CCursor3D::HAND_RIGHT, tavik::CCursorManager::GetSingletonInstance()->Cursor3DGetSide());
    // Colour 8 is the last of the nine, the upper edge of what is accepted. It also stays as the
    // reference for the refused colour and for the held one further down.
    options.SetCursorColor(Options::eCursorColor(8));
    EXPECT_EQ(m_Colours[8].Get(), CursorTexture());

    // A colour past the nine textures is refused.
    m_Capture.Clear();
    // The refusal leaves both the stored number and the texture as they were: the call has no
    // effect but the message.
    options.SetCursorColor(Options::eCursorColor(9));
    EXPECT_EQ(8u, options.GetCursorColor());
    EXPECT_EQ(m_Colours[8].Get(), CursorTexture());
    EXPECT_TRUE(m_Capture.Contains("colour 9 is refused")) << m_Capture.Text();

    // The frequency is held between 0.1 and 1, so 0 is raised to 0.1 and 2 is lowered to 1. The
    // getter and the music service must agree on the held value, not on the given one.
    for (const auto& [given, kept] : {std::pair{0.0f, 0.1f}, {2.0f, 1.0f}, {0.5f, 0.5f}}) {
        options.SetFrequencyOfMusic(given);
        EXPECT_FLOAT_EQ(kept, options.GetFrequencyOfMusic()) << given;
        EXPECT_FLOAT_EQ(kept, ai::AiMusicFrequency::GetInstance().GetMusicFrequency()) << given;
    }

    options.SetMusicVolume(-30.0f);
    EXPECT_FLOAT_EQ(-30.0f, ai::SoundGetVolumeMusic());
    // Silence is -96 decibels. Unlike the master volume, the music changes at once with no frame
    // in between, and a volume chosen while it is off is kept until it is switched on: -20 is
    // stored but heard only after the last call.
    options.SetMusicEnable(false);
    EXPECT_FLOAT_EQ(-96.0f, ai::SoundGetVolumeMusic());
    options.SetMusicVolume(-20.0f);
    EXPECT_FLOAT_EQ(-96.0f, ai::SoundGetVolumeMusic());
    options.SetMusicEnable(true);
    EXPECT_FLOAT_EQ(-20.0f, ai::SoundGetVolumeMusic());

    options.SetZipModeEnable(false);
    EXPECT_FALSE(static_cast<ai::AiGameInterfaceBar&>(*m_Bar).IsZipMode());
    options.SetWaterEffectEnable(false);
    EXPECT_FALSE(ai::WaterGetGlobalEnabledState());
    options.SetCrossFadeEnable(false);
    EXPECT_FALSE(options.GetCrossFadeEnable());

    struct Size {
        uint32_t resolution;
        uint32_t width;
        uint32_t height;
    };
    // The order of the rows matters, since setting the value already stored applies nothing. The
    // start is at 800 x 600, so resolution 1 can't come first, and the last row has to be 2, the
    // value the next step sets again.
    for (const Size& s : {Size{0, 640, 480}, Size{3, 1280, 1024}, Size{1, 800, 600}, Size{2, 1024, 768}}) {
        options.SetGameResolution(Options::eGameResolution(s.resolution));
        EXPECT_EQ(s.width, Width()) << s.resolution;
        EXPECT_EQ(s.height, Height()) << s.resolution;
    }
    // The same value again applies nothing; a value of no size stores only.
    tavik::Engine::GetSingletonInstance()->SetResolution(320, 200);
    options.SetGameResolution(Options::GAME_RESOLUTION_1024_768);
    options.SetGameResolution(Options::eGameResolution(7));
    EXPECT_EQ(320u, Width());
    EXPECT_EQ(7u, options.GetGameResolution());

    // The engine counts the other way round: level 1 gives quality 2, level 2 gives 1 and level 3
    // gives 0. A level of 0, which is none of the three, ends at 0 too, like the highest.
    for (const auto& [level, quality] : {std::pair{1u, 2u}, {2u, 1u}, {3u, 0u}, {0u, 0u}}) {
        options.SetAnimationLevel(Options::eAnimationLevel(level));
        EXPECT_EQ(quality, ai::EngineGetQualityLevel()) << level;
    }

    orvo_recording::Recorder::Get().Reset();
    options.SetGammaCorrection(1.5f);
    options.SetGammaCorrection(1.5f);
    options.SetContrast(0.5f);
    options.SetBrightness(0.25f);
    options.SetBrightness(0.25f);
    // Five setters, three calls: the repeated gamma and brightness equal what is stored and don't
    // reach the device. Each call carries the other two values as they stand, so the contrast's
    // call still has gamma 1.5.
    EXPECT_EQ((std::vector<std::string>{"Device::SetGamma 1.5 1 0", "Device::SetGamma 1.5 0.5 0",
                                        "Device::SetGamma 1.5 0.5 0.25"}),
              GammaCalls());

    options.SetLightingLevel(Options::eLightingLevel(1));
    options.SetParticleEnable(false);
    options.SetAntialiasingEnable(false);
    EXPECT_EQ(1u, options.GetLightingLevel());
    EXPECT_FALSE(options.GetParticleEnable());
    EXPECT_FALSE(options.GetAntialiasingEnable());

    // With applying held, the values are only stored.
    options.EnableOptionApply(false);
    EXPECT_FALSE(options.CanApplyOptions());
    options.SetMusicVolume(-5.0f);
    options.SetCursorColor(Options::eCursorColor(2));
    options.SetGameResolution(Options::GAME_RESOLUTION_640_480);
    EXPECT_FLOAT_EQ(-20.0f, ai::SoundGetVolumeMusic());
    EXPECT_EQ(m_Colours[8].Get(), CursorTexture());
    EXPECT_EQ(320u, Width());
    EXPECT_EQ(2u, options.GetCursorColor());
    options.EnableOptionApply(true);
}

TEST_F(OptionsTest, SwitchingTheSoundFadesTheMasterVolumeOverHalfASecond)
{
    Options& options = Start(kSomeDefaults);
    ASSERT_FLOAT_EQ(-10.0f, ai::SoundGetVolume());
    // While the sound is on a new volume is taken at once.
    options.SetOverallVolume(-20.0f);
    EXPECT_FLOAT_EQ(-20.0f, ai::SoundGetVolume());

    options.SetOverallSoundEnable(false);
    // The switch by itself moves nothing; the fade advances with the frames.
    EXPECT_FLOAT_EQ(-20.0f, ai::SoundGetVolume());
    Frame(100);
    // The fade covers the way from -20 to -96, which is -76, in 500 milliseconds. One frame of 100
    // is a fifth of it, -15.2, so the volume is -35.2, and after the second frame -50.4.
    EXPECT_FLOAT_EQ(-20.0f + 0.2f * -76.0f, ai::SoundGetVolume());
    Frame(100);
    EXPECT_FLOAT_EQ(-20.0f + 0.4f * -76.0f, ai::SoundGetVolume());
    // Switched on again during the fade: from silence up to the volume.
    options.SetOverallSoundEnable(true);
    Frame(100);
    // The new fade doesn't go on from the -50.4 reached so far but begins at -96: after 100
    // milliseconds the volume is -80.8, lower than before the switch. After four frames it is
    // -35.2, and the fifth lands exactly on -20.
    EXPECT_FLOAT_EQ(-96.0f + 0.2f * 76.0f, ai::SoundGetVolume());
    Frame(100);
    Frame(100);
    Frame(100);
    EXPECT_FLOAT_EQ(-96.0f + 0.8f * 76.0f, ai::SoundGetVolume());
    Frame(100);
    EXPECT_FLOAT_EQ(-20.0f, ai::SoundGetVolume());
    // The fade has ended: nothing more moves the volume.
    ai::SoundSetVolume(-3.0f);
    Frame(100);
    EXPECT_FLOAT_EQ(-3.0f, ai::SoundGetVolume());

    // Off, and a volume chosen meanwhile is kept for later.
    options.SetOverallSoundEnable(false);
    FadeThrough();
    EXPECT_FLOAT_EQ(-96.0f, ai::SoundGetVolume());
    // Off, the volume stays at -96 and the new -6 is only stored. The fade upwards then aims at
    // -6, not at the -20 in force when the sound was switched off.
    options.SetOverallVolume(-6.0f);
    EXPECT_FLOAT_EQ(-96.0f, ai::SoundGetVolume());
    options.SetOverallSoundEnable(true);
    FadeThrough();
    EXPECT_FLOAT_EQ(-6.0f, ai::SoundGetVolume());
}

TEST_F(OptionsTest, SoundSwitchedOffStaysSilentAtTheNextStart)
{
    Stored stored;
    stored.overallSoundEnable = 0;
    WriteFile(MakeFile(stored));
    // Puts the master volume at full, so the -96 after Start has to come from the service. It is
    // there after a single frame of 16 milliseconds, which a fade of half a second couldn't reach:
    // at the start the silence is set at once.
    ai::SoundSetVolume(0.0f);
    Options& options = Start();
    EXPECT_FALSE(options.GetOverallSoundEnable());
    EXPECT_FLOAT_EQ(-96.0f, ai::SoundGetVolume());
    // Switching it on fades up to the stored volume.
    options.SetOverallSoundEnable(true);
    FadeThrough();
    EXPECT_FLOAT_EQ(-12.0f, ai::SoundGetVolume());
}

TEST_F(OptionsTest, SubtitlesFollowTheLanguage)
{
    struct Case {
        const char* language;
        bool byDefault;
        bool available;
    };
    // Three groups: languages with subtitles on from the start, one where they're off but can be
    // switched on, and two where they can't be had. The names are compared exactly: "Dutch" with a
    // capital is available but isn't on by default as "dutch" is.
    const Case cases[] = {{"dutch", true, true},     {"czech", true, true},     {"polish", true, true},
                          {"hungarian", true, true}, {"english", false, true},  {"Dutch", false, true},
                          {"japanese", false, false}, {"russian", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // The language is set before Start because the default of the subtitles is decided from it
        // there.
        tavik::LocalizationManager::GetSingletonInstance()->SetLanguage(c.language);
        Options& options = Start();
        EXPECT_EQ(c.available, options.IsSubtitlesAvailable());
        EXPECT_EQ(c.byDefault, options.GetSubtitlesEnable());
        EXPECT_EQ(c.byDefault, ai::AiSubtitle::GetInstance().IsShowingSubtitles());
        // Where subtitles aren't available the request is dropped, so the getter still says false,
        // and the subtitle service agrees with it.
        options.SetSubtitlesEnable(true);
        EXPECT_EQ(c.available, options.GetSubtitlesEnable());
        EXPECT_EQ(c.available, ai::AiSubtitle::GetInstance().IsShowingSubtitles());
        Leave();
        // Start adds the services again, so the old ones have to go. The options file goes too: it
        // holds the subtitles just switched on, and the next language would read that choice where
        // its default is to be checked.
        m_Logic.clear();
        std::filesystem::remove(m_Save.Native("options.ozmo"));
    }
}

TEST_F(OptionsTest, TheOptionsFileIsWrittenAtExitAndReadAtTheNextStart)
{
    // Nothing is saved before the first frame has combined the options.
    AddLogic("AiOptionsManager", "options", OptionsInit());
    Enter();
    Leave();
    EXPECT_TRUE(SaveFolder().empty());
    m_Logic.clear();

    Options& options = Start();
    // Sound, music and depth of field have no setter call below: they are on in Stored and on
    // after this start. The other fields are set one by one, and the stamps are 0 on both sides,
    // so that the file can be compared whole.
    const Stored s;
    options.SetCursorSpeed(s.cursorSpeed);
    options.SetCameraSpeed(s.cameraSpeed);
    options.SetCursorTransparency(s.cursorTransparency);
    options.SetCursorSide(Options::eCursorSide(s.cursorSide));
    options.SetCursorColor(Options::eCursorColor(s.cursorColor));
    options.SetOverallVolume(s.overallVolume);
    options.SetMusicVolume(s.musicVolume);
    options.SetFrequencyOfMusic(s.frequencyOfMusic);
    options.SetZipModeEnable(false);
    options.SetSubtitlesEnable(true);
    options.SetWaterEffectEnable(false);
    options.SetCrossFadeEnable(false);
    options.SetGameResolution(Options::eGameResolution(s.gameResolution));
    options.SetAnimationLevel(Options::eAnimationLevel(s.animationLevel));
    options.SetLightingLevel(Options::eLightingLevel(s.lightingLevel));
    options.SetGammaCorrection(s.gammaCorrection);
    options.SetContrast(s.contrast);
    options.SetBrightness(s.brightness);
    options.SetParticleEnable(false);
    options.SetAntialiasingEnable(false);
    Exit();
    const std::string written = File();
    // The comparison is byte for byte with a file the service had no part in, so a field written
    // in the wrong order or width shows up even if the service could read its own mistake back.
    EXPECT_EQ(MakeFile(s), written);
    KeepFuzzSeed("player.ozmo", written);
    EXPECT_EQ((std::vector<std::string>{"options.ozmo"}), SaveFolder());

    // The logic is still in m_Logic with OptionsInit's plain defaults, so the values found after
    // this frame can only come from the file.
    Enter();
    Frame(16);
    Options& again = Options::GetInstance();
    EXPECT_FLOAT_EQ(s.cursorSpeed, again.GetCursorSpeed());
    EXPECT_FLOAT_EQ(s.cursorTransparency, again.GetCursorTransparency());
    EXPECT_EQ(Options::CURSOR_SIDE_LEFT, again.GetCursorSide());
    EXPECT_EQ(m_Colours[5].Get(), CursorTexture());
    EXPECT_FLOAT_EQ(s.overallVolume, ai::SoundGetVolume());
    EXPECT_FLOAT_EQ(s.musicVolume, ai::SoundGetVolumeMusic());
    EXPECT_FLOAT_EQ(s.frequencyOfMusic, ai::AiMusicFrequency::GetInstance().GetMusicFrequency());
    EXPECT_TRUE(again.GetSubtitlesEnable());
    EXPECT_FALSE(again.GetZipModeEnable());
    EXPECT_FALSE(ai::WaterGetGlobalEnabledState());
    EXPECT_EQ(1024u, Width());
    // The stored animation level 2 stands for the engine's quality 1.
    EXPECT_EQ(1u, ai::EngineGetQualityLevel());
    EXPECT_FLOAT_EQ(s.contrast, again.GetContrast());
    EXPECT_FALSE(again.GetAntialiasingEnable());
    // A start and an exit without a change must leave the same bytes: nothing is rounded, mended
    // or stamped on the way through.
    Exit();
    EXPECT_EQ(written, File());
}

TEST_F(OptionsTest, ReadersFollowTheHeaderAndLimitWhatTheMachineCannotDo)
{
    Stored s;
    // Resolution 3 is 1280 x 1024, above the 800 x 600 that the preferences give as this machine's
    // maximum, so the reader has something to lower.
    s.gameResolution = 3;
    const std::string big = MakeFile(s, true);
    KeepFuzzSeed("big_endian.ozmo", big);
    // The file says in its header that it is big-endian. Read in the other order, its numbers
    // would be far off and the checks of speed, colour and brightness below would fail.
    WriteFile(big);
    Pref("Detection.GameOptions.MaximumResX", "800");
    Pref("Detection.GameOptions.MaximumResY", "600");
    orvo::Configuration::Get()->caps.opengl.pixel_shader_supported = false;
    Options& options = Start();
    EXPECT_FLOAT_EQ(s.cursorSpeed, options.GetCursorSpeed());
    EXPECT_EQ(5u, options.GetCursorColor());
    EXPECT_FLOAT_EQ(s.brightness, options.GetBrightness());
    EXPECT_EQ(2u, options.GetAnimationLevel());
    // A resolution above the machine's is lowered; depth of field stays off.
    EXPECT_EQ(Options::GAME_RESOLUTION_800_600, options.GetGameResolution());
    EXPECT_EQ(800u, Width());
    EXPECT_FALSE(ai::AfxDepthOfFieldIsEnabled());
    // Written back in this build's own order.
    Exit();
    // What is written is what was in force, not what was read: the resolution lowered from 3 to 1
    // and the depth of field turned off for want of pixel shaders. The other fields are expected
    // unchanged, so a stronger machine reading this file later finds the lowered values.
    s.gameResolution = 1;
    s.dofEnable = 0;
    EXPECT_EQ(MakeFile(s), File());
}

TEST_F(OptionsTest, AFileNotOfTheLayoutIsIgnoredAndReplacedAtExit)
{
    const std::string good = MakeFile(Stored());
    std::string changed = good;
    // Byte 30 lies in the overall volume, which takes up bytes 29 to 32. The flipped bit turns -12
    // into -12.015625, a value that looks perfectly ordinary, so nothing but the sum gives the
    // change away.
    changed[30] ^= 0x40;
    // The colour is set before the sum is taken, so the file is sound in form and must be refused
    // for its content. Other fields out of range are mended one at a time; a wrong colour costs
    // the whole file.
    std::string colour = MakeFile([] {
        Stored s;
        s.cursorColor = 9;
        return s;
    }());
    KeepFuzzSeed("cursor_colour_9.ozmo", colour);
    KeepFuzzSeed("one_byte_changed.ozmo", changed);
    // The extra byte goes between the last field and the sum, at offset 82 of 86. The file keeps
    // its header, version and fields, and is named for its length of 87 bytes.
    const std::string longer = good.substr(0, 82) + "x" + good.substr(82);
    struct Case {
        const char* what;
        std::string bytes;
        bool checksumMessage;
        const char* warning;
    };
    // Of these files just the changed byte brings the checksum message. The others are turned away
    // on another ground, which is why the message is expected to be absent for them, even where
    // the sum no longer fits, as with the unknown header.
    const Case cases[] = {
        {"empty", "", false, nullptr},
        {"eleven bytes", good.substr(0, 11), false, nullptr},
        {"one byte changed", changed, true, nullptr},
        {"version 3", MakeFile(Stored(), false, 3), false, nullptr},
        {"unknown header", "oxa/t0-l" + good.substr(8), false, nullptr},
        {"one byte longer", longer, false, "holds 87 bytes"},
        {"cursor colour 9", colour, false, "cursor colour 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(c.bytes);
        m_Capture.Clear();
        // The checksum message goes to the error stream and not to m_Capture, so both are watched.
        // The capture has to surround Start, since the file is read in its first frame.
        testing::internal::CaptureStderr();
        Options& options = Start(kSomeDefaults);
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(c.checksumMessage ? "Checksums don't match loading: \n" : "", errors);
        if (c.warning) {
            EXPECT_TRUE(m_Capture.Contains(c.warning)) << m_Capture.Text();
        }
        // The defaults of this start are in force and written at exit.
        EXPECT_FLOAT_EQ(0.002f, options.GetCursorSpeed());
        EXPECT_EQ(3u, options.GetCursorColor());
        Leave();
        m_Logic.clear();
        const std::string written = File();
        // Asserted and not merely expected, because the lines below take the file apart and load
        // it.
        ASSERT_EQ(86u, written.size());
        EXPECT_EQ(written.substr(0, 8), "oxa/b0-l");
        WriteFile(written);
        // A fresh object without init file or node loads what was written. This shows that the
        // replacement is a valid file and that the 0.002 is in it, not just in the memory of the
        // first object.
        std::unique_ptr<ai::Ai> reader(Options::Create());
        EXPECT_TRUE(static_cast<Options&>(*reader).LoadOptions());
        EXPECT_FLOAT_EQ(0.002f, static_cast<Options&>(*reader).GetCursorSpeed());
    }
}

// A file whose sum is right, every field of it at the ends of what its page
// offers, beyond them and not a number: a value that is no number or no level
// takes this start's default, one out of range is clamped to it; each mended
// value is named, the others stay, and what is in force is what is written.
TEST_F(OptionsTest, EveryStoredValueIsHeldToWhatItsPageOffersAndNamedWhenMended)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Formats the number as the expected message has it, with %g or %u, so the warnings can be put
    // together from the same values that go into the file.
    const auto text = [](const char* format, auto value) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, format, value);
        return std::string(buffer);
    };
    struct Case {
        std::string what;
        // Changes a copy of the ordinary values before the file is made, so a case differs from
        // Stored in its own field alone.
        std::function<void(Stored&)> store;
        // What the file holds once written back.
        std::function<void(Stored&)> written;
        // Empty when nothing is named.
        std::string warning;
    };
    std::vector<Case> cases;
    const auto same = [](Stored&) {};

    // The numbers: the ends of each page's range, a quarter of the range
    // beyond either end, and no number.
    const struct {
        const char* name;
        float Stored::*field;
        Options::PageRange range;
        float fallback;
    } kNumbers[] = {
        {"cursor speed", &Stored::cursorSpeed, Options::kCursorSpeedRange, 0.002f},
        {"camera speed", &Stored::cameraSpeed, Options::kCameraSpeedRange, 0.3f},
        {"cursor transparency", &Stored::cursorTransparency, Options::kCursorTransparencyRange, 0.5f},
        {"overall volume", &Stored::overallVolume, Options::kVolumeRange, -10.0f},
        {"music volume", &Stored::musicVolume, Options::kVolumeRange, -20.0f},
        {"frequency of music", &Stored::frequencyOfMusic, Options::kFrequencyOfMusicRange, 0.25f},
        {"gamma", &Stored::gammaCorrection, Options::kGammaRange, 1.0f},
        {"contrast", &Stored::contrast, Options::kContrastRange, 1.0f},
        {"brightness", &Stored::brightness, Options::kBrightnessRange, 0.0f},
    };
    for (const auto& number : kNumbers) {
        // Copies: not every compiler the tree builds with lets a lambda capture a structured binding.
        const char* const name = number.name;
        const auto field = number.field;
        const Options::PageRange range = number.range;
        const float fallback = number.fallback;
        const auto set = [field](float value) { return [field, value](Stored& s) { s.*field = value; }; };
        // A quarter of the range keeps the outside values clearly outside at whatever scale the
        // field has: a range of 0 to 1 is tried at -0.25 and 1.25, and both come back as the
        // nearer end.
        const float step = (range.high - range.low) / 4.0f;
        const std::string out = text(" is out of %g", range.low) + text(" to %g", range.high);
        // The ends themselves belong to the range: they are kept and nothing is named, so a
        // comparison that excludes them would fail here.
        cases.push_back({std::string(name) + " at its low end", set(range.low), set(range.low), ""});
        cases.push_back({std::string(name) + " at its high end", set(range.high), set(range.high), ""});
        cases.push_back({std::string(name) + " below", set(range.low - step), set(range.low),
                         "its " + std::string(name) + text(" %g", range.low - step) + out});
        cases.push_back({std::string(name) + " above", set(range.high + step), set(range.high),
                         "its " + std::string(name) + text(" %g", range.high + step) + out});
        cases.push_back({std::string(name) + " not a number", set(nan), set(fallback),
                         "its " + std::string(name) + " is not a number" + text("; %g is used", fallback)});
        // An infinity has a direction and could be clamped, but it is handled like a NaN and gives
        // way to the default. The expected value is therefore the fallback, not range.high.
        cases.push_back({std::string(name) + " infinite", set(inf), set(fallback),
                         "its " + std::string(name) + " is infinite" + text("; %g is used", fallback)});
        cases.push_back({std::string(name) + " minus infinite", set(-inf), set(fallback),
                         "its " + std::string(name) + " is minus infinite" + text("; %g is used", fallback)});
    }

    // The levels: 1 to 3, the detection's default 3 for any other.
    const struct {
        const char* name;
        uint32_t Stored::*field;
    } kLevels[] = {{"animation level", &Stored::animationLevel}, {"lighting level", &Stored::lightingLevel}};
    for (const auto& level : kLevels) {
        const char* const name = level.name;
        const auto field = level.field;
        const auto set = [field](uint32_t value) { return [field, value](Stored& s) { s.*field = value; }; };
        for (const uint32_t kept : {1u, 3u})
            cases.push_back({std::string(name) + text(" %u", kept), set(kept), set(kept), ""});
        // The three wrong levels are the neighbours on both sides and the largest number. The last
        // one is expected in the message as 4294967295, so it has to be treated as unsigned
        // throughout.
        for (const uint32_t wrong : {0u, 4u, 0xFFFFFFFFu})
            cases.push_back({std::string(name) + text(" %u", wrong), set(wrong), set(3),
                             "its " + std::string(name) + text(" %u", wrong) + " is not one of 1 to 3; 3 is used"});
    }

    // The hand, the resolution (this machine shows up to 1024 x 768) and the
    // flags, whose byte reads as on unless it is 0.
    const auto side = [](uint32_t value) { return [value](Stored& s) { s.cursorSide = value; }; };
    cases.push_back({"cursor side 0", side(0), side(0), ""});
    // Side 2 ends as 0 although this start's default is 1, so an unknown hand isn't replaced by
    // the default as an unknown level is.
    cases.push_back({"cursor side 2", side(2), side(0), "its cursor side 2 is neither hand"});
    const auto resolution = [](uint32_t value) { return [value](Stored& s) { s.gameResolution = value; }; };
    cases.push_back({"resolution 0", resolution(0), resolution(0), ""});
    // Being lowered to the machine's maximum isn't worth a message, as the number itself is a
    // valid choice. A 4 is no choice at all: it ends at the same 2 but is named.
    cases.push_back({"resolution 3", resolution(3), resolution(2), ""});
    cases.push_back({"resolution 4", resolution(4), resolution(2), "its game resolution 4 is none of 0 to 3"});
    const struct {
        const char* name;
        uint8_t Stored::*field;
    } kFlags[] = {{"sound", &Stored::overallSoundEnable}, {"music", &Stored::musicEnable},
                  {"zip mode", &Stored::zipModeEnable},   {"subtitles", &Stored::subtitlesEnable},
                  {"depth of field", &Stored::dofEnable}, {"water", &Stored::waterEffectEnable},
                  {"cross-fade", &Stored::crossFadeEnable}, {"particles", &Stored::particleEnable},
                  {"antialiasing", &Stored::antialiasingEnable}};
    for (const auto& flag : kFlags) {
        const char* const name = flag.name;
        const auto field = flag.field;
        const auto set = [field](uint8_t value) { return [field, value](Stored& s) { s.*field = value; }; };
        // Off is kept silently, and On needs no case of its own, since many flags are 1 in Stored.
        // A 2 counts as on and is written back as 1, so the file holds a proper flag after one
        // start.
        cases.push_back({std::string(name) + " off", set(0), set(0), ""});
        cases.push_back({std::string(name) + " 2", set(2), set(1),
                         "its " + std::string(name) + " flag 2 is neither 0 nor 1; it is taken as on"});
    }
    // The stamps take any number.
    cases.push_back({"stamps", [](Stored& s) { s.resetGraphicOptionsStamp = s.resetToMinimumStamp = 0xFFFFFFFFu; },
                     same, ""});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stored s;
        c.store(s);
        // The sum is taken after the field was changed, so the file isn't refused for its checksum
        // and the value reaches the check meant for it.
        WriteFile(MakeFile(s));
        m_Capture.Clear();
        Start(kSomeDefaults);
        if (c.warning.empty()) {
            EXPECT_EQ(0u, m_Capture.MessageCount()) << m_Capture.Text();
        } else {
            EXPECT_TRUE(m_Capture.Contains(c.warning.c_str())) << m_Capture.Text();
            EXPECT_TRUE(m_Capture.Contains("/save/options.ozmo")) << m_Capture.Text();
            // Exactly one message: the bad field is named once, and the other fields of the same
            // file are not complained about.
            EXPECT_EQ(1u, m_Capture.MessageCount()) << m_Capture.Text();
        }
        Exit();
        m_Logic.clear();
        // For a cursor speed that is not a number, this copy holds the NaN until c.written puts
        // 0.002 in its place; the remaining fields must match the file byte for byte. No setter
        // was called, so the mended value is written without an option having been changed.
        Stored expected = s;
        c.written(expected);
        EXPECT_EQ(MakeFile(expected), File());
    }
}

// An options file the game may not read may hold the player's options: it is
// named and left as it is, unless an option is changed, and that write is
// named too. The file is one of mode 000 (which the superuser reads all the
// same) or a FIFO, which the game refuses to wait on.
TEST_F(OptionsTest, AnOptionsFileThatCannotBeReadIsKeptUnlessAnOptionChanges)
{
    // The native path is needed because the calls below go to the system directly, past the game's
    // mounted drive.
    const std::string path = m_Save.Native("options.ozmo");
    const std::string theirs = MakeFile(Stored());
    struct Kind {
        const char* what;
        std::function<bool()> make;
        // The file is still the player's, as it was made.
        std::function<bool()> untouched;
    };
    const Kind kinds[] = {
        {"mode 000",
         [&] {
             WriteFile(theirs);
             // The file is written first, while it still can be. Run as the superuser the kind
             // reports false and is skipped, since mode 000 wouldn't stop the reading there.
             return ::geteuid() != 0 && ::chmod(path.c_str(), 0) == 0;
         },
         [&] {
             // The file must be opened up for the comparison and then closed again, because the
             // second start of the same round has to find it unreadable too.
             const bool readable = ::chmod(path.c_str(), 0600) == 0;
             const bool same = readable && File() == theirs;
             ::chmod(path.c_str(), 0);
             return same;
         }},
        {"a FIFO", [&] { return ::mkfifo(path.c_str(), 0600) == 0; },
         [&] {
             struct stat status {};
             // Asks for the kind of the file without opening it: opening a FIFO for reading would
             // wait until someone opens it for writing.
             return ::stat(path.c_str(), &status) == 0 && S_ISFIFO(status.st_mode);
         }},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.what);
        // The round before ends with an ordinary options file in this place, on which mkfifo would
        // fail.
        std::filesystem::remove(path);
        if (!kind.make())
            continue;
        m_Capture.Clear();
        Options& options = Start(kSomeDefaults);
        EXPECT_TRUE(m_Capture.Contains("options.ozmo could not be read")) << m_Capture.Text();
        EXPECT_TRUE(m_Capture.Contains("kept as it is unless an option is changed")) << m_Capture.Text();
        EXPECT_FLOAT_EQ(0.002f, options.GetCursorSpeed());
        m_Capture.Clear();
        Exit();
        // Leaving without a change writes nothing and says nothing; the warning at the start was
        // enough. The defaults in force are not put over the player's file.
        EXPECT_EQ(0u, m_Capture.MessageCount()) << m_Capture.Text();
        EXPECT_TRUE(kind.untouched());

        // The same at the next start, and an option changed: the file is
        // replaced by the options in force, and the replacement named.
        Enter();
        // This frame meets the unreadable file a second time. The speed is set afterwards to
        // 0.001, away from the default 0.002, so that it counts as a change.
        Frame(16);
        Options::GetInstance().SetCursorSpeed(0.001f);
        // Cleared after the start, whose own warning would otherwise still be among the messages,
        // so what is checked below was said at the exit.
        m_Capture.Clear();
        Exit();
        m_Logic.clear();
        EXPECT_TRUE(m_Capture.Contains("could not be read at the start; the options changed since replace it"))
            << m_Capture.Text();
        ::chmod(path.c_str(), 0600);
        ASSERT_EQ(86u, File().size());
        std::unique_ptr<ai::Ai> reader(Options::Create());
        // The loader is a fresh object, so the 0.001 has to come from the file on the disk. The
        // assertion ends the test if the file can't be read back.
        ASSERT_TRUE(static_cast<Options&>(*reader).LoadOptions());
        EXPECT_FLOAT_EQ(0.001f, static_cast<Options&>(*reader).GetCursorSpeed());
    }
}

TEST_F(OptionsTest, AFailedWriteKeepsTheOldFileAndWarns)
{
    const std::string old = MakeFile(Stored());
    WriteFile(old);
    Options& options = Start();
    // The value differs from the file's 0.0025, so a write that got through would change the bytes
    // compared below.
    options.SetCursorSpeed(0.5f);
    m_Capture.Clear();
    {
        // Forty bytes are less than half of the 86 the file needs, so the write begins and then
        // fails. The limit holds within this block alone, and is gone before the folder and the
        // file are looked at.
        oxa::test::FileSizeLimit limit(40);
        ASSERT_TRUE(limit.IsActive());
        Exit();
    }
    EXPECT_EQ(old, File());
    // The unfinished attempt must not stay behind under another name either.
    EXPECT_EQ((std::vector<std::string>{"options.ozmo"}), SaveFolder());
    EXPECT_TRUE(m_Capture.Contains("The options could not be saved")) << m_Capture.Text();
}

// An options file that is a FIFO would hold the first frame until someone
// writes into it: it is refused at once and named, the defaults are in force,
// and a change of option writes a real options file in its place.
TEST_F(OptionsTest, AnOptionsFileThatIsAFifoIsRefusedWithoutWaiting)
{
    ASSERT_EQ(0, ::mkfifo(m_Save.Native("options.ozmo").c_str(), 0600));
    m_Capture.Clear();
    Options& options = Start(kSomeDefaults);
    EXPECT_TRUE(m_Capture.Contains("options.ozmo could not be read: Not a regular file")) << m_Capture.Text();
    EXPECT_FLOAT_EQ(0.002f, options.GetCursorSpeed());
    // Without this change the FIFO would be kept, as an unreadable file is. The changed option is
    // what permits the replacement.
    options.SetCursorSpeed(0.001f);
    Exit();
    // The FIFO itself has to be replaced: writing into it would save nothing and could wait for a
    // reader.
    EXPECT_TRUE(std::filesystem::is_regular_file(m_Save.Native("options.ozmo")));
    EXPECT_EQ(86u, File().size());
}

TEST_F(OptionsTest, ANewDetectionStampResetsTheGraphicsOnceAndTravelsInTheFile)
{
    Stored s;
    // Both values differ from what the detection gives here, 800 x 600 and level 3, so a reset can
    // be told from the file being kept.
    s.gameResolution = 0;
    s.animationLevel = 1;
    WriteFile(MakeFile(s));
    // The file's stamp is 0 and the preference says 7. The difference sets off the reset, and 7 is
    // then stored so that the next start finds them equal.
    Pref("Detection.GameOptions.ResetGraphicOptions", "7");
    Options& options = Start();
    // The graphics are the detection's again; the rest is the player's.
    EXPECT_EQ(Options::GAME_RESOLUTION_800_600, options.GetGameResolution());
    EXPECT_EQ(3u, options.GetAnimationLevel());
    EXPECT_FLOAT_EQ(s.cursorSpeed, options.GetCursorSpeed());
    EXPECT_EQ(7u, options.GetResetGraphicOptionsStamp());
    // A choice made after the reset and different from the detection's: if the same stamp worked a
    // second time, the restart would bring back 800 x 600.
    options.SetGameResolution(Options::GAME_RESOLUTION_1024_768);

    // The same stamp at the next start keeps the player's choice.
    Options& again = Restart();
    EXPECT_EQ(Options::GAME_RESOLUTION_1024_768, again.GetGameResolution());
    EXPECT_EQ(7u, again.GetResetGraphicOptionsStamp());

    // A reset to the minimum, once.
    Pref("Detection.GameOptions.ResetToMinimumGraphics", "2");
    Options& minimum = Restart();
    EXPECT_EQ(Options::GAME_RESOLUTION_640_480, minimum.GetGameResolution());
    EXPECT_EQ(1u, minimum.GetAnimationLevel());
    EXPECT_FALSE(minimum.GetWaterEffectEnable());
    EXPECT_EQ(2u, minimum.GetResetToMinimumStamp());
    // Raised again by the player, so the following restart shows that stamp 2, now in the file,
    // doesn't bring 640 x 480 back.
    minimum.SetGameResolution(Options::GAME_RESOLUTION_800_600);
    EXPECT_EQ(Options::GAME_RESOLUTION_800_600, Restart().GetGameResolution());
    Exit();
    KeepFuzzSeed("stamps.ozmo", File());
}

TEST_F(OptionsTest, DepthOfFieldIsSwitchedForTheMomentOnlyWhileTheOptionIsOn)
{
    Start();
    tavik::DepthOfFieldEffect& effect = tavik::OrvoModuleBase::GetSingletonInstance()->GetDepthOfFieldEffect();
    ASSERT_TRUE(ai::AfxDepthOfFieldIsEnabled());
    // An empty error means the command was found and ran. It goes through the command registered
    // in SetUp, whereas the last part of the test calls the method directly.
    EXPECT_EQ("", CommandError("AiOptionsManagerEnableDOF(false)"));
    EXPECT_FALSE(ai::AfxDepthOfFieldIsEnabled());
    // The effect is marked as disabled for the time being while the option stays on, which is why
    // the second command can bring it back.
    EXPECT_TRUE(effect.GetTemporarelyDisabled());
    RunCommand("AiOptionsManagerEnableDOF(true)");
    EXPECT_TRUE(ai::AfxDepthOfFieldIsEnabled());
    EXPECT_FALSE(effect.GetTemporarelyDisabled());

    // The option off: the switch does nothing.
    Leave();
    m_Logic.clear();
    // Quality "1" starts without depth of field. The file of the first start has to go as well,
    // since it stores the option as on and would override this default.
    Pref("Detection.GameOptions.GraphicsQuality", "1");
    std::filesystem::remove(m_Save.Native("options.ozmo"));
    Options& off = Start();
    EXPECT_FALSE(ai::AfxDepthOfFieldIsEnabled());
    // Asking for the effect isn't enough: the option decides, and a scene's command can't switch
    // on what the option has off.
    off.EnableDOF(true);
    EXPECT_FALSE(ai::AfxDepthOfFieldIsEnabled());
}

} // namespace
} // namespace ai_logic_test
