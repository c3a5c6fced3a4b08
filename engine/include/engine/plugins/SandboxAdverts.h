#pragma once

namespace engine {

// The sandbox interstitial and rewarded video, installed the way a host
// without an advert network has them: each shows as the engine's own
// overlay (SandboxAdvertOverlay, SandboxVideoOverlay) from its first frame.
// With `videosEndOnTheirOwn` false a video plays until the caller ends it
// (a script does).
void installSandboxAdverts(bool videosEndOnTheirOwn);

}  // namespace engine
