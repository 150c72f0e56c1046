#pragma once

#include <glm/glm.hpp>

#include <string>
#include <sys/types.h>

// A virtual X server of one test's own, so that its game neither sees nor disturbs the windows,
// the focus or the pointer of games that other tests run at the same time.
class VirtualDisplay {
public:
    // A screen of `size` pixels with that one video mode; throws if the server does not come up.
    explicit VirtualDisplay(glm::ivec2 size = {1280, 1024});
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    const std::string& name() const { return displayName; }  // such as ":12"

private:
    pid_t server = -1;
    std::string displayName;
};
