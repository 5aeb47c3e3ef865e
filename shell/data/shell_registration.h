// Makes the shell's components known to scene files and Instantiate.
#pragma once

namespace game {
void RegisterShellComponents();
}
