#pragma once

// The logic test bench: the logic test world with its services and save
// drive, contexts described as tables of real resources, an injected clock
// moved by Step, Run and RunUntil, input injectors, probes that read the
// objects, and a journal of the framework's signals. Fresh for each test.

#include <ozm_ai_testbench/BenchDrive.h>
#include <ozm_ai_testbench/BenchVideoSource.h>
#include <ozm_ai_testbench/ContextTable.h>
#include <ozm_ai_testbench/Journal.h>

#include "world/ServiceWorld.h"

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/Variable.h>

#include <ozm_snd/Sound.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace ai_bench {

class Bench : public ai_logic_test::ServiceWorld {
public:
    Bench();
    ~Bench() override;

    struct ClickResult {
        bool handled = false;
        bool stop = false;
    };

    // Makes the table's resources: those of "global" and "shared" at once,
    // a node's written into its folder (with its "ai" lines and their init
    // files), to be loaded when the node is entered.
    void Describe(const ContextTable& table);
    // Changes to the node as the logic asks for it and runs the manager's
    // step, so that the node is loaded and activated.
    void Enter(const std::string& node);
    using ServiceWorld::Enter;
    // Leaves the current node for `node` as the logic asks (its listeners,
    // vetoes included, hear of the change), but loads nothing: the current
    // node's objects are deactivated and freed, and no node is current until
    // the next Enter. A refused change leaves everything as it was, and one
    // that a pending resume holds back is made in full, as Enter makes it.
    void LeaveFor(const std::string& node);

    // One frame of `ms` milliseconds on the injected clock, then the
    // resource manager's step (changes asked for during the frame happen).
    void Step(uint32_t ms = 16);
    void Run(uint32_t frames, uint32_t ms = 16);
    // Frames until `done` holds; false (and a test failure) after `budget`
    // frames without it.
    bool RunUntil(const std::function<bool()>& done, uint32_t budget, uint32_t ms = 16);

    // The direct click: the geometry's click signal emitted once.
    static ClickResult ClickDirect(const std::string& geometry);
    // The same for a fuzz step, where a geometry the logic took away (or one
    // of a node it left) is no failure, as it would be of a test: false, and
    // nothing clicked, when there is no such geometry.
    static bool ClickIfThere(const std::string& geometry, ClickResult& result);
    // A left click through the collision manager, after one frame that finds
    // what lies under the cursor; whether a hotspot took it.
    bool ClickThroughCollision();
    // Scripted input (tavik::InputScript lines without their frame), one
    // entry a frame, several events of a frame separated by "|".
    void Play(const std::vector<std::string>& frames);
    // A click of the mouse button where the cursor is, through the whole
    // road: scripted input, the input manager, the user controls (which must
    // exist), the collision manager and the window manager.
    void ClickRoad(uint32_t button = 0);
    // Switches input on again however often it was switched off, as a
    // running game has it.
    static void FreeInput();
    // Grabs the rail through the cursor manager, moves its control point to
    // `position`, one frame, then lets go unless told otherwise.
    void Drag(const std::string& rail, float position, bool release = true);
    // A key of the input category, emitted as the input manager emits it.
    static void Key(ai::InputCategory category, uint32_t key, uint8_t modifiers = 0);
    static void MouseButton(ai::InputCategory category, uint32_t button, uint32_t state);
    static void SetQualityLevel(uint32_t level);
    // Widgets: a popup's button 1 to 3 clicked, a list box's row selected
    // (counted from its first string), text typed through scripted input
    // (UTF-8) to whoever listens to typed text.
    static ClickResult PressPopupButton(const std::string& popup, uint32_t button);
    static void SelectListRow(const std::string& listBox, uint32_t index);
    void Type(const std::string& text);

    // The object reads the text as its init file, outside any context.
    void ReadInit(ai::Ai& object, const std::string& text);

    // Probes.
    template <class T>
    static T Variable(const std::string& path)
    {
        T value{};
        ai::VariableGetValue(ai::ResPtr(path.c_str()), value);
        return value;
    }
    static bool Exists(const std::string& path);
    // The logic object of the logic resource at the dotted path.
    template <class T>
    static T& Logic(const std::string& path)
    {
        ai::ResPtr handle(path.c_str());
        return dynamic_cast<T&>(*ai::Ai::GetAiInstance(handle));
    }
    // The current node's name, "w6_z01_n021".
    static std::string CurrentNode();
    static float CameraYaw();
    static float CameraPitch();

    Journal& GetJournal() { return m_Journal; }

    // Adds the resource to the global or shared context under the groups its
    // dotted name gives ("cursor.hand"), made as needed, and names it after
    // the last component; a name already held fails the test.
    static void Place(tavik::Context& context, const std::string& name, tavik::Resource* resource);

    // Stops every copy of the tables' sounds still playing: the recording
    // engine plays a sound of no length until it is stopped, so that a bench
    // living for a whole fuzz run would otherwise keep every copy its inputs
    // started and left (RestoreBaseline stops them too).
    void StopSounds();

    // Empties the console's pages, which keep what the logic printed as a
    // log does (RestoreBaseline empties them too).
    static void ClearConsole();

    // How many instances a table's sound has started.
    uint32_t SoundInstances(const std::string& path) const;
    // Ends every playing instance of a table's sound ("shared.sound.click")
    // as the sound engine ends them: the next frame hears it stop.
    void EndSound(const std::string& path);

    // "/save/": a fresh folder of the test's own behind the bench drive.
    BenchDrive& SaveDrive() { return *m_SaveDrive; }
    const oxa::test::TempFolder& SaveFolder() const { return m_Save; }

protected:
    void SetUp() override;
    void TearDown() override;

    // Fuzz runs play many inputs on one bench. TakeBaseline notes what an
    // input may change that the next one must find as it was, once the
    // run's world is made; RestoreBaseline puts it back before each input:
    // the variables of the global and shared contexts, the resources an
    // input added to them, the files of "/save/", the sound engine's script
    // and the bench's sound bookkeeping (the copies of the bench's sounds an
    // input left playing are stopped), the input switch count, the SDK's
    // shared generator, the clone numbers, the picture a fade was left
    // (unless one is playing), the depth of field's focus (the panels it
    // followed and the depth imposed on it) and the camera's orientation
    // modifiers and motion; and it empties the logs (the journal, the recording back
    // ends', the diagnostics, the console's pages).
    void TakeBaseline();
    void RestoreBaseline();
    // Makes the device with a small window; called before SetUp. Every node
    // change of a fuzz input grabs the back buffer (a fade's picture) and
    // screen-sized targets follow the window, while the logic reads no size
    // in pixels (the cursor and the viewports are fractions of the screen).
    void UseFuzzWindow()
    {
        m_WindowWidth = kFuzzWindowWidth;
        m_WindowHeight = kFuzzWindowHeight;
    }
    static constexpr uint32_t kFuzzWindowWidth = 64;
    static constexpr uint32_t kFuzzWindowHeight = 48;
    // Rewrites the init file of the logic row `name` (of class `className`)
    // of a node Describe wrote.
    void WriteInit(const std::string& node, const std::string& className, const std::string& name,
                   const std::string& init);
    // A fuzz input's node: its table written as Describe writes it unless it
    // is the table last written for the node, then `init` as the init file
    // of its logic row `name` (of class `className`). The table holds the
    // same rows from input to input, the logic row with an init of its own
    // that `init` replaces, so that an input rewrites its init file alone
    // and finds the node's other files parsed (see KeepNodeFilesParsed).
    void DescribeWithInit(const ContextTable& table, const std::string& className, const std::string& name,
                          const std::string& init);
    // Drops the parsed tree of that init file at the end of an input, which
    // the next input rewrites: what the input parsed is freed within it.
    static void ForgetInit(const std::string& node, const std::string& className, const std::string& name);
    // From here on the parsed files of the nodes' folders outlive the loads
    // that parsed them, so that a fuzz input's node change does not parse
    // its unchanged node again: the bench drops a file's trees whenever it
    // writes the file (WriteDataFile), and nothing else writes there (the
    // game's data drive is read-only). TakeBaseline does it too.
    static void KeepNodeFilesParsed();
    // From here until TearDown the recording rendering back end and sound
    // engine keep no log of their calls: a fuzz run that never reads them
    // would format them every frame only to empty them after the input.
    void KeepNoCallLogs();

private:
    void MakeInContext(tavik::Context& context, const ContextTable& table);
    void MakeSound(tavik::Context& context, const ContextTable& table, const Row& row);
    // Moves the played time of the sounds of a length on by `ms` and ends
    // those whose length is up, through the recording engine's answers.
    void AdvanceTimedSounds(uint32_t ms);
    void SupplyRequestHandles();
    void StopSoundsExcept(const std::set<const snd::Instance*>& kept);
    void WriteNode(const ContextTable& table);
    std::string ResourceLine(const std::string& folder, const Row& row);

    struct Baseline;

    BenchVideoSource m_Videos;
    Journal m_Journal;
    std::unique_ptr<Baseline> m_Baseline;
    oxa::RefPtr<BenchDrive> m_SaveDrive;
    std::map<std::string, std::unique_ptr<snd::Sound>> m_Sounds;
    // The sounds of a length, in milliseconds, and the time each request of
    // theirs has played.
    std::map<const snd::Sound*, uint32_t> m_SoundLengths;
    std::map<int32_t, uint32_t> m_Played;
    int32_t m_NextRequest = 0x7000;
    // The rows last written for each node (see DescribeWithInit).
    std::map<std::string, std::vector<Row>> m_NodeTables;
    bool m_KeepsNoCallLogs = false;
};

} // namespace ai_bench
