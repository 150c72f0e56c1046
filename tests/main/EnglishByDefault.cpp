// Every test program starts in English, whatever language the machine running it speaks: the
// game's texts are checked as the English they are, and a test that wants a language names it.
// The games GameRun starts inherit this environment.

#include <cstdlib>

namespace {

const bool english = [] {
    unsetenv("LANGUAGE");
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    setenv("LANG", "C", 1);
    return true;
}();

} // namespace
