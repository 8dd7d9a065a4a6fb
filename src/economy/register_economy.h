// Registers every type of the wallet feature by name (content loading and `print`).
#pragma once

namespace game {
void RegisterEconomyTypes();
}
