// The choice of shops for a shopping list: of all sets of at most K shops, the one that first
// leaves out the fewest items, then costs least, then has the fewest shops, then comes first in the
// shops' order (compared shop by shop). The model is facility location with at most K facilities.
//
// A first set from the greedy choice improved by local search (swapping a shop of the set for
// another, dropping one that brings nothing) bounds a branch and bound search over the shops in
// their order: a set is visited before its extensions and before the sets of later shops, so the
// first set found of a value is the earliest. A branch is cut when even its best shops cannot beat
// the best set found: no k shops gain more than the k largest single gains, no shops gain more
// than every item at its cheapest remaining shop, and the Lagrangian bound between the two (item
// weights found by subgradient steps) holds. Once the best set has every item at its lowest cost,
// only shops that give an item its lowest cost are tried.
//
// The search ends within its limits (nodes, time): then the set is the best found, and proven()
// says it is not shown to be the best.
#pragma once

#include "core/amount.h"

#include <QElapsedTimer>
#include <QList>
#include <vector>

// Where the search ends.
struct ShopSearchLimits {
    qint64 nodes = 0;        // sets visited by the search; 0: no limit
    qint64 milliseconds = 0; // 0: no limit
};

class ShopChoice {
  public:
    struct Offer {
        int item = 0;
        AmountDifference cost = 0; // the price times the quantity
    };

    using Limits = ShopSearchLimits;

    // `offers[s]`: what shop s sells of the `items` items, the shops in their order of preference.
    ShopChoice(int items, QList<QList<Offer>> offers);

    // The shops (indexes, ascending) of the best set of at most `maxShops` shops found within the
    // limits.
    QList<int> choose(int maxShops, Limits limits = {});
    // Whether the last choice was searched to the end: its set is the best.
    bool proven() const { return proven_; }

  private:
    using Value = AmountDifference;

    void search(int next, int slotsLeft);
    void add(int shop, QList<Value>& saved);
    void remove(int shop, const QList<Value>& saved);
    Value gain(int shop) const;
    bool givesLowest(int shop) const;
    Value lagrangianBound(int next, int slotsLeft, Value need);
    void greedy(int maxShops);
    void improve(int maxShops);
    void setTo(const QList<int>& shops);
    void reset();
    bool outOfBudget();

    int items_;
    QList<QList<Offer>> offers_;
    Value missing_ = 0;             // the value of an item left out: more than any list's cost
    std::vector<Value> suffixBest_; // [s * items_ + i]: item i's lowest cost at shop s or later
    Value lowest_ = 0;              // every item at its cheapest shop: no set is below it
    QList<Value> cost_;             // per item: its cost at the chosen shops, or missing_
    Value value_ = 0;               // the sum of cost_
    QList<int> chosen_;
    Value bestValue_ = 0;
    qsizetype bestSize_ = 0;
    QList<int> best_;

    std::vector<std::vector<Value>> weights_; // per depth of the search: the Lagrangian weights
    Limits limits_;
    QElapsedTimer clock_;
    qint64 nodes_ = 0;
    bool stopped_ = false;
    bool found_ = false;
    bool proven_ = true;
};
