#pragma once

#include <functional>
#include <string>

struct ChildRun {
    std::string output;  // everything the child wrote to standard output
    bool succeeded;      // the work returned true
    bool hung;           // the work was still going when the time limit killed it
};

// Runs `work` in a child process, which is killed if it takes over ten seconds: a test of something
// that might block for good ends rather than hanging the suite.
ChildRun inChildProcess(const std::function<bool()>& work);

// Makes this process the user and group nobody (65534) when it is root, whom no file mode stops;
// false if it cannot. For a child process: there is no way back.
bool becomeNobodyIfRoot();
