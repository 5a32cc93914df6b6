#pragma once

// The game program run as a player starts it, in a process of its own, its
// standard output and error kept in a file.

#include <cstdint>
#include <string>
#include <vector>

namespace play_test {

class GameProcess {
public:
    // Starts the program with the arguments; output goes to `outputFile`.
    GameProcess(const std::string& program, const std::vector<std::string>& arguments,
                const std::string& outputFile);
    // A program still running is killed.
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool Started() const { return m_Id > 0; }
    bool Running();
    // Asks the program to quit as the window's close box does (a termination
    // request), then waits for it that long; the exit status, -1 when it
    // did not end in time (it is then killed) or ended by a signal.
    int Quit(double seconds);
    // The processor time the process has used so far, user and system, in
    // seconds; negative when it cannot be read.
    double ProcessorSeconds() const;

private:
    int m_Id = -1;
    bool m_Ended = false;
    int m_Status = -1;
};

// Wall-clock seconds from an arbitrary start, and a pause.
double WallSeconds();
void SleepSeconds(double seconds);

} // namespace play_test
