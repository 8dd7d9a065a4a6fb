// Registers every UI type by name (content loading and `print`).
#pragma once

namespace engine {
void RegisterUiTypes();
}
