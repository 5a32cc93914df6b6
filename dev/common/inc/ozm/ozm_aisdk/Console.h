#pragma once

#include <ozm_tavik/Console.h>

namespace ai {

// The debug console's two signals, for other listeners than the command
// line's binding.
tavik::Console::ValidateSignal& GetSignalConsoleValidate();
tavik::Console::AutoCompleteSignal& GetSignalConsoleAutoComplete();

// Binds the console's command line to the command manager: a validated line
// runs and prints its result or its error, completion asks the manager. The
// binding is made once for the process; a console made anew is bound again.
void CreateConsoleHook();

void ConsoleAddPage(const char* name);
void ConsoleRemovePage(const char* name);
void ConsoleActivatePage(const char* name);
const char* ConsoleGetActivePage();
void ConsoleNextPage();
void ConsolePrevPage();
void ConsolePageUp();
void ConsolePageDown();
void ConsoleClear();
void ConsoleVisible(bool visible);
// Whether the grave key opens and closes the console; off until the logic
// turns it on.
void ConsoleSetActive(bool active);
void ConsoleWrite(const char* text);
void ConsoleWriteLine(const char* text);
// printf-style into at most kConsolePrintLength characters (the rest is
// cut), written line by line.
void ConsolePrint(const char* format, ...) __attribute__((format(printf, 1, 2)));
constexpr unsigned kConsolePrintLength = 1023;

// The console commands, in their fixed order.
void RegisterCommandsConsole();

} // namespace ai
