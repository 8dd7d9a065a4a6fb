// Registers every render type by name for content loading and `print`.
#pragma once

namespace engine {
void RegisterRenderTypes();
}
