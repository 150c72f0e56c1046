/*
 * Forks to run a piece of work with its standard output sent to a temporary file, then reads that
 * file back together with how the child ended.
 */
#include "support/ChildProcess.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <iostream>

ChildRun inChildProcess(const std::function<bool()>& work)
{
    std::FILE* output = std::tmpfile();
    // Text still buffered here would be copied by the fork and printed a second time, into the
    // child's output.
    std::cout.flush();
    const pid_t child = fork();
    if (child == 0) {
        dup2(fileno(output), STDOUT_FILENO);
        alarm(10);
        const bool worked = work();
        std::cout.flush();
        _exit(worked ? 0 : 1);
    }
    int status = -1;
    waitpid(child, &status, 0);
    std::rewind(output);
    std::string text;
    for (int c = std::fgetc(output); c != EOF; c = std::fgetc(output)) {
        text += static_cast<char>(c);
    }
    std::fclose(output);
    return {text, WIFEXITED(status) && WEXITSTATUS(status) == 0, WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM};
}

bool becomeNobodyIfRoot()
{
    const uid_t nobody = 65534;
    // The user id goes last: once root is given up, the two group calls would be refused.
    return geteuid() != 0
           || (setgroups(0, nullptr) == 0 && setresgid(nobody, nobody, nobody) == 0
               && setresuid(nobody, nobody, nobody) == 0);
}
