// Makes the physics components known to scene files and Instantiate.
#pragma once

namespace engine {
void RegisterPhysicsComponents();
}
