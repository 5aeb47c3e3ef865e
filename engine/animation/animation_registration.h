// Makes the animation components known to scene files and Instantiate.
#pragma once

namespace engine {
void RegisterAnimationComponents();
}
