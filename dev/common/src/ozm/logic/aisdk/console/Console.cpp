/*
 * Joins the tavik console to the command manager and wraps the console's operations as plain
 * functions that can also be registered as commands. A line validated in the console goes through
 * the hook to CommandManager::Execute, and its result or failure is printed back through
 * ConsolePrint. Completion requests take the same hook to CommandManager::AutoComplete.
 * CreateConsoleHook must run before typed lines reach the manager, and one hook then serves until
 * the exit.
 */
#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/CommandTemplate.h>
#include <ozm_aisdk/Console.h>

#include <base/CriticalSection.h>
#include <base/InstanceManager.h>

#include <cstdarg>
#include <cstdio>
#include <exception>
#include <memory>

namespace ai {

namespace {

tavik::Console& TheConsole()
{
    return *tavik::Console::GetSingletonInstance();
}

// The two connections of the console's command line to the command manager.
class ConsoleHook {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    ConsoleHook() : m_Validate(this, &ConsoleHook::OnValidate), m_AutoComplete(this, &ConsoleHook::OnAutoComplete) {}
    // Both connection members are bound to this object's address, so a copy would still call back
    // the original.
    ConsoleHook(const ConsoleHook&) = delete;
    ConsoleHook& operator=(const ConsoleHook&) = delete;
    ~ConsoleHook()
    {
        // Both signals are left before the members are destroyed, so neither can call into a hook
        // that is half gone.
        m_Validate.Disconnect();
        m_AutoComplete.Disconnect();
    }

    // Joins the console's signals unless joined already.
    void Connect()
    {
        // Each connection is tested on its own, so a repeated call joins neither signal twice and
        // restores just the one that was lost.
        if (!m_Validate.IsConnected())
            GetSignalConsoleValidate().Connect(m_Validate);
        if (!m_AutoComplete.IsConnected())
            GetSignalConsoleAutoComplete().Connect(m_AutoComplete);
    }

private:
    // Runs one console line. A command that leaves the result empty prints nothing, and a null
    // line is executed as an empty one.
    void OnValidate(const char* line)
    {
        const char* const text = line != nullptr ? line : "";
        oxa::BasicString result;
        try {
            CommandManager::Execute(text, result);
            if (!result.empty())
                ConsolePrint("Returned: %s\n", result.c_str());
        } catch (const CommandException& error) {
            // This reason is printed as it stands; the handlers below go through PrintFailure,
            // which adds the line that was run.
            ConsolePrint("%s\n", error.GetReason());
        } catch (const oxa::Exception& error) {
            PrintFailure(text, error.GetReason());
        } catch (const std::exception& error) {
            // Whatever a command throws stays the command's failure: out of
            // here it would end the frame, and the game with it.
            PrintFailure(text, error.what());
        }
    }

    static void PrintFailure(const char* text, const char* reason)
    {
        // The built text is passed as an argument and not as the format, so a percent sign in the
        // command line is printed as typed. For the line "Foo 1" and the reason "bad" the console
        // gets the heading, then " Foo 1", then "    bad", each on its own line.
        ConsolePrint("%s\n",
                     (oxa::BasicString("Error while executing command:\n ") + text + "\n    " + reason).c_str());
    }

    void OnAutoComplete(const char* text, tavik::Console::Candidates& candidates)
    {
        // The manager fills the console's own candidate list in place.
        CommandManager::AutoComplete(text != nullptr ? text : "", candidates);
    }

    oxa::DescArg1<void, const char*>::FunctionMember<ConsoleHook> m_Validate;
    oxa::DescArg2<void, const char*, tavik::Console::Candidates&>::FunctionMember<ConsoleHook> m_AutoComplete;
};

// Lives from its creation to the exit, and is made and destroyed under the
// global lock.
struct HookHolder {
    std::unique_ptr<ConsoleHook> hook;
    ~HookHolder()
    {
        oxa::ScopedLock lock(oxa::InstanceManager::GetCriticalSection());
        // Reset by hand while the lock is held: the member's own destructor runs after this body,
        // when the lock has been released.
        hook.reset();
    }
};

} // namespace

tavik::Console::ValidateSignal& GetSignalConsoleValidate() { return TheConsole().GetSignalValidate(); }
tavik::Console::AutoCompleteSignal& GetSignalConsoleAutoComplete() { return TheConsole().GetSignalAutoComplete(); }

void CreateConsoleHook()
{
    // The lock is made before the holder, so it outlives it.
    oxa::CriticalSection* const section = oxa::InstanceManager::GetCriticalSection();
    // Made by the first call and destroyed at exit, which is what disconnects the hook.
    static HookHolder holder;
    // Covers the test, the creation and the connection, so that callers on several threads end up
    // with one hook, joined once.
    oxa::ScopedLock lock(section);
    if (!holder.hook)
        holder.hook = std::make_unique<ConsoleHook>();
    holder.hook->Connect();
}

void ConsoleAddPage(const char* name) { TheConsole().AddPage(name); }
void ConsoleRemovePage(const char* name) { TheConsole().RemovePage(name); }
void ConsoleActivatePage(const char* name) { TheConsole().ActivatePage(name); }
const char* ConsoleGetActivePage() { return TheConsole().GetActivePage(); }
void ConsoleNextPage() { TheConsole().NextPage(); }
void ConsolePrevPage() { TheConsole().PrevPage(); }
void ConsolePageUp() { TheConsole().PageUp(); }
void ConsolePageDown() { TheConsole().PageDown(); }
void ConsoleClear() { TheConsole().Clear(); }
void ConsoleVisible(bool visible) { TheConsole().Visible(visible); }
void ConsoleSetActive(bool active) { TheConsole().SetActive(active); }

void ConsoleWrite(const char* text)
{
    // Null is written as empty text. The page down after the write is done here and in
    // ConsoleWriteLine, but not in ConsolePrint.
    TheConsole().Write(text != nullptr ? text : "");
    TheConsole().PageDown();
}

void ConsoleWriteLine(const char* text)
{
    TheConsole().WriteLine(text != nullptr ? text : "");
    TheConsole().PageDown();
}

void ConsolePrint(const char* format, ...)
{
    // Room for kConsolePrintLength characters and the terminator. vsnprintf cuts a longer text at
    // that length, a closing newline included.
    char text[kConsolePrintLength + 1];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    TheConsole().PrintString(text);
}

void RegisterCommandsConsole()
{
    // ConsolePrint, which takes variable arguments, has no command here; ConsoleWrite and
    // ConsoleWriteLine are the ones that put text on the console from a command line.
    CommandManager::AddCommand(MakeCommand("ConsolePageDown", &ConsolePageDown));
    CommandManager::AddCommand(MakeCommand("ConsolePageUp", &ConsolePageUp));
    CommandManager::AddCommand(MakeCommand("ConsoleNextPage", &ConsoleNextPage));
    CommandManager::AddCommand(MakeCommand("ConsolePrevPage", &ConsolePrevPage));
    CommandManager::AddCommand(MakeCommand("ConsoleClear", &ConsoleClear));
    CommandManager::AddCommand(MakeCommand("ConsoleGetActivePage", &ConsoleGetActivePage));
    CommandManager::AddCommand(MakeCommand("ConsoleAddPage", &ConsoleAddPage));
    CommandManager::AddCommand(MakeCommand("ConsoleRemovePage", &ConsoleRemovePage));
    CommandManager::AddCommand(MakeCommand("ConsoleActivatePage", &ConsoleActivatePage));
    CommandManager::AddCommand(MakeCommand("ConsoleWrite", &ConsoleWrite));
    CommandManager::AddCommand(MakeCommand("ConsoleWriteLine", &ConsoleWriteLine));
    CommandManager::AddCommand(MakeCommand("ConsoleVisible", &ConsoleVisible));
    CommandManager::AddCommand(MakeCommand("ConsoleSetActive", &ConsoleSetActive));
}

} // namespace ai
