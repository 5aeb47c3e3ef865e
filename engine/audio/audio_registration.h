// Makes the audio components known to scene files and Instantiate.
#pragma once

namespace engine {
void RegisterAudioComponents();
}
