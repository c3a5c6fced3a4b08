#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ListenerList.h"

class IListenerAudio;

// The sound setting and the audio listeners.
class AudioServiceCache {
public:
    static AudioServiceCache* getInstance();

    // Read from the stored settings every time (default on).
    bool getIsEnable() const;
    // Writes the setting, then tells every live listener what it now is.
    void setIsEnable(bool flag);

    void addListener(const std::shared_ptr<IListenerAudio>& listener);
    const std::string& getLastBackground() const { return lastBackground_; }
    void setLastBackground(const std::string& path) { lastBackground_ = path; }

private:
    AudioServiceCache() = default;
    std::string lastBackground_;
    engine::ListenerList<IListenerAudio> listeners_;
};
