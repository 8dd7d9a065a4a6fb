// The unit prices the merge screen charges: both unit types start at 20 and grow with every unit
// of that type bought (LevelsData.BlueArcherCounter / BlueBallistaCounter), in single precision
// as the price table was tuned.
#pragma once

#include <optional>

namespace game {

// The price after `bought` purchases: 20, 28, 39, 55, 78, 126, 203, 327, 526, 847, 1525, ...
// (factor 1.4094 for the first four steps, 1.609375 for the next five, 1.8 after). A price
// beyond the int range is held at the largest int.
int UnitPrice(int bought);

// A unit can be bought when the money covers the price and a room is free. freeRooms has no
// value when nobody answers the count; the check then rests on money alone.
bool CanBuy(float money, int price, std::optional<int> freeRooms);

}  // namespace game
