// Makes the navigation components known to scene files and Instantiate.
#pragma once

namespace engine {
void RegisterNavigationComponents();
}
