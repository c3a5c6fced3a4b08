#pragma once

#include <string>

// A line of text the host keeps at the top of every scene, for what the
// player must know about this session (its progress is not being kept,
// say). Main thread only; call keep() after each frame.
class HostNotice {
public:
    static constexpr const char* kNodeName = "host_notice";
    // Adds the notice to the running scene when it is not there yet;
    // nothing when `text` is empty or no scene runs.
    static void keep(const std::string& text);
};
