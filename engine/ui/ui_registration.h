// Makes the UI components known to scene files, templates and Instantiate.
#pragma once

namespace engine::ui {
void RegisterUIComponents();
}
