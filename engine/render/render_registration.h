// Makes the render components known to scene files, prefabs and Instantiate.
#pragma once

namespace engine {
void RegisterRenderComponents();
}
