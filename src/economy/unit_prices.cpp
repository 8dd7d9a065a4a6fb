#include "economy/unit_prices.h"

#include <limits>

namespace game {

namespace {
constexpr int kBasePrice = 20;
constexpr float kFactorFirst = 1.4094f;     // purchases 1 to 4
constexpr float kFactorMiddle = 1.609375f;  // purchases 5 to 9
constexpr float kFactorLate = 1.8f;         // purchase 10 on
constexpr float kRound = 0.5f;
}  // namespace

int UnitPrice(int bought) {
    int cost = kBasePrice;
    for (int i = 0; i < bought; ++i) {
        const float factor = i <= 3 ? kFactorFirst : (i <= 8 ? kFactorMiddle : kFactorLate);
        // Each step rounds as a float does: the product, then the sum, then truncation.
        const float product = static_cast<float>(cost) * factor;
        const float sum = product + kRound;
        // From about the 40th purchase the price no longer fits; the loop ends there, so a
        // hand-edited counter of millions costs no time.
        if (sum >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
        cost = static_cast<int>(sum);
    }
    return cost;
}

bool CanBuy(float money, int price, std::optional<int> freeRooms) {
    if (money < static_cast<float>(price)) return false;
    return !(freeRooms && *freeRooms < 1);
}

}  // namespace game
