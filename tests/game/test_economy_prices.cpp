// The unit price rule and whether a unit can be bought.
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "economy/unit_prices.h"

using namespace game;

// Pins two plain functions with no world or scene set up: UnitPrice turns a counter into a price,
// and CanBuy weighs money and free rooms against a price it is handed.
TEST(UnitPrices, FollowTheTableForEveryCounter) {
    const int table[] = {20, 28, 39, 55, 78, 126, 203, 327, 526, 847, 1525, 2745, 4941};
    for (int n = 0; n < 13; ++n) EXPECT_EQ(UnitPrice(n), table[n]) << "counter " << n;
    EXPECT_EQ(UnitPrice(-3), 20);  // a damaged counter below 0 costs the base price
}

TEST(UnitPrices, AHugeCounterHoldsThePriceAtTheLargestInt) {
    EXPECT_EQ(UnitPrice(40), std::numeric_limits<int>::max());
    EXPECT_EQ(UnitPrice(std::numeric_limits<int>::max()), std::numeric_limits<int>::max());
    // Counter 30 still gives a real price, so the hold at the largest int starts after 30 and by
    // 40 at the latest.
    EXPECT_LT(UnitPrice(30), std::numeric_limits<int>::max());
}

TEST(UnitPrices, BuyingNeedsTheMoneyAndAFreeRoom) {
    struct Case {
        float money;
        int price;
        // Empty means rooms are not counted, while 0 or less blocks the purchase even with 500 in
        // hand.
        std::optional<int> free;
        bool can;
    };
    const Case cases[] = {
        {19, 20, 3, false},           {20, 20, 3, true},  {19.99f, 20, 3, false},
        {500, 20, 0, false},          {500, 20, 1, true}, {500, 20, -2, false},
        {20, 20, std::nullopt, true},  // nobody counts rooms: money alone decides
        {10, 20, std::nullopt, false}, {-5, 20, 3, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CanBuy(c.money, c.price, c.free), c.can)
            << "money " << c.money << " price " << c.price << " free " << c.free.value_or(-99);
}
