// What a retry of a battle leaves the player with, from plain numbers. A retry is neither a
// win nor a loss: the level starts again from its merge phase with the wallet and the bomb
// stock as they stood when Start was pressed. The money of the aborted battle's kills is taken
// back (else retrying a battle would farm coins), bombs used in it are given back and bombs
// found in it are not kept; bombs the add button gave are a gift of the screen, not of the
// battle, and stay.
#pragma once

namespace game {

struct RetryStock {
    float money = 0;        // WalletData.Money
    float moneyBattle = 0;  // WalletData.MoneyBattle
    int bombs = 0;          // CastleData.AmountBombs
};

// now: the stock at the retry; bombsAtStart, bombsGiven: as PauseUIData holds them. Money never
// goes below zero, bombs never below the gifts.
RetryStock StockAfterRetry(const RetryStock& now, int bombsAtStart, int bombsGiven);

}  // namespace game
