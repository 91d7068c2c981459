#include "prices/shopchoice.h"

#include <algorithm>
#include <functional>

ShopChoice::ShopChoice(int items, QList<QList<Offer>> offers) : items_(items), offers_(std::move(offers)) {
    // Leaving an item out must weigh more than any difference of cost between two sets.
    QList<Value> dearest(items_, 0);
    for (const QList<Offer>& shop : offers_) {
        for (const Offer& o : shop)
            dearest[o.item] = std::max(dearest[o.item], o.cost < 0 ? -o.cost : o.cost);
    }
    missing_ = 1;
    for (const Value v : dearest)
        missing_ += 2 * v;
    // Each item's lowest cost at a shop from s on, for the bound of the search.
    const size_t shops = size_t(offers_.size());
    suffixBest_.assign((shops + 1) * size_t(items_), missing_);
    for (size_t s = shops; s-- > 0;) {
        Value* here = suffixBest_.data() + s * size_t(items_);
        std::copy_n(here + items_, items_, here);
        for (const Offer& o : offers_[qsizetype(s)])
            here[o.item] = std::min(here[o.item], o.cost);
    }
    lowest_ = missing_ * items_;
    for (int i = 0; i < items_; ++i)
        lowest_ -= missing_ - suffixBest_[size_t(i)];
}

bool ShopChoice::givesLowest(int shop) const {
    for (const Offer& o : offers_[shop]) {
        if (o.cost == suffixBest_[size_t(o.item)] && cost_[o.item] > o.cost)
            return true;
    }
    return false;
}

ShopChoice::Value ShopChoice::gain(int shop) const {
    Value g = 0;
    for (const Offer& o : offers_[shop])
        g += std::max<Value>(0, cost_[o.item] - o.cost);
    return g;
}

void ShopChoice::add(int shop, QList<Value>& saved) {
    saved.clear();
    for (const Offer& o : offers_[shop]) {
        saved << cost_[o.item];
        if (o.cost < cost_[o.item]) {
            value_ -= cost_[o.item] - o.cost;
            cost_[o.item] = o.cost;
        }
    }
    chosen_ << shop;
}

void ShopChoice::remove(int shop, const QList<Value>& saved) {
    const QList<Offer>& offers = offers_[shop];
    for (qsizetype k = offers.size() - 1; k >= 0; --k) {
        value_ += saved[k] - cost_[offers[k].item];
        cost_[offers[k].item] = saved[k];
    }
    chosen_.removeLast();
}

// Each time the shop that helps most (the earliest of equals) while one still helps: a first set
// whose value bounds the search. Leaves the chosen shops in place.
void ShopChoice::greedy(int maxShops) {
    QList<Value> saved;
    while (chosen_.size() < maxShops) {
        int bestShop = -1;
        Value bestGain = 0;
        for (int s = 0; s < offers_.size(); ++s) {
            if (const Value g = gain(s); g > bestGain) {
                bestGain = g;
                bestShop = s;
            }
        }
        if (bestShop < 0)
            break;
        add(bestShop, saved);
    }
}

void ShopChoice::setTo(const QList<int>& shops) {
    reset();
    QList<Value> saved;
    for (const int s : shops)
        add(s, saved);
}

// Local search from the chosen shops: adds the shop that helps most while there is room, drops a
// shop that brings nothing, or makes the swap of a chosen shop for another that lowers the value
// most, while one does. Leaves the set in place.
void ShopChoice::improve(int maxShops) {
    std::vector<char> in(size_t(offers_.size()), 0);
    for (int round = 0; round < 1000 && !outOfBudget(); ++round) {
        greedy(maxShops); // a shop dropped leaves room for one that helps
        const QList<int> current = chosen_;
        const Value currentValue = value_;
        std::fill(in.begin(), in.end(), 0);
        for (const int s : current)
            in[size_t(s)] = 1;
        QList<int> bestSet;
        Value bestSetValue = currentValue;
        bool dropped = false;
        for (qsizetype p = 0; p < current.size() && !dropped; ++p) {
            QList<int> rest = current;
            rest.removeAt(p);
            setTo(rest);
            if (value_ <= currentValue) { // the shop brings nothing: one visit fewer
                bestSet = rest;
                dropped = true;
                break;
            }
            for (int s = 0; s < offers_.size(); ++s) {
                if (in[size_t(s)])
                    continue;
                if (const Value v = value_ - gain(s); v < bestSetValue) {
                    bestSetValue = v;
                    bestSet = rest;
                    bestSet << s;
                }
            }
        }
        if (bestSet.isEmpty() && !dropped) {
            setTo(current);
            break;
        }
        setTo(bestSet);
    }
}

void ShopChoice::reset() {
    cost_.fill(missing_, items_);
    value_ = missing_ * items_;
    chosen_.clear();
}

bool ShopChoice::outOfBudget() {
    if (stopped_)
        return true;
    if (limits_.nodes > 0 && nodes_ > limits_.nodes)
        stopped_ = true;
    else if (limits_.milliseconds > 0 && (nodes_ & 255) == 0 && clock_.elapsed() > limits_.milliseconds)
        stopped_ = true;
    return stopped_;
}

QList<int> ShopChoice::choose(int maxShops, Limits limits) {
    limits_ = limits;
    clock_.start();
    nodes_ = 0;
    stopped_ = false;
    maxShops = std::max(0, std::min<int>(maxShops, int(offers_.size())));
    // The greedy set, improved, bounds the search with its value and size; the search then finds
    // the earliest set that matches or beats it (the set itself is one, so the search always finds
    // a set when it runs to the end).
    reset();
    greedy(maxShops);
    improve(maxShops);
    bestValue_ = value_;
    bestSize_ = chosen_.size() + 1;
    best_ = chosen_;
    const QList<int> start = chosen_;
    reset();
    if (value_ == bestValue_) { // nothing to buy anywhere: no shop
        best_.clear();
        proven_ = true;
        return best_;
    }
    stopped_ = false; // the search has its own share of the budget
    found_ = false;
    search(0, maxShops);
    if (!found_) // stopped before it met a set as good: the first set stays
        best_ = start;
    proven_ = !stopped_;
    std::sort(best_.begin(), best_.end());
    return best_;
}

// The Lagrangian bound of what k more shops from `next` on can gain: for any weights u_i >= 0,
// sum of u_i plus the k largest sums over a shop's items of (its gain on the item - u_i)+. The two
// bounds above are its ends (u = 0, u = each item's largest gain); the weights between them are
// found by subgradient steps, started from those of the level above.
ShopChoice::Value ShopChoice::lagrangianBound(int next, int slotsLeft, Value need) {
    const size_t depth = size_t(chosen_.size());
    if (weights_.size() <= depth)
        weights_.resize(depth + 1);
    std::vector<Value>& u = weights_[depth];
    const Value* lowest = suffixBest_.data() + size_t(next) * size_t(items_);
    std::vector<Value> top(static_cast<size_t>(items_));
    if (u.size() != size_t(items_)) {
        u.assign(size_t(items_), 0);
        if (depth > 0 && weights_[depth - 1].size() == size_t(items_))
            u = weights_[depth - 1];
    } else if (depth > 0 && weights_[depth - 1].size() == size_t(items_)) {
        u = weights_[depth - 1];
    }
    for (int i = 0; i < items_; ++i) {
        top[size_t(i)] = std::max<Value>(0, cost_[i] - lowest[i]);
        u[size_t(i)] = std::clamp(u[size_t(i)], Value(0), top[size_t(i)]);
        if (depth == 0 && u[size_t(i)] == 0)
            u[size_t(i)] = top[size_t(i)] / 2;
    }
    const int iterations = depth == 0 ? 150 : 40;
    Value best = -1;
    std::vector<std::pair<Value, int>> reduced;
    std::vector<int> count(static_cast<size_t>(items_));
    for (int round = 0; round < iterations; ++round) {
        Value bound = 0;
        for (int i = 0; i < items_; ++i)
            bound += u[size_t(i)];
        reduced.clear();
        for (int s = next; s < offers_.size(); ++s) {
            Value h = 0;
            for (const Offer& o : offers_[s]) {
                const Value g = cost_[o.item] - o.cost;
                if (g > u[size_t(o.item)])
                    h += g - u[size_t(o.item)];
            }
            if (h > 0)
                reduced.emplace_back(h, s);
        }
        const size_t k = std::min(size_t(slotsLeft), reduced.size());
        std::partial_sort(reduced.begin(), reduced.begin() + qsizetype(k), reduced.end(),
                          [](const auto& a, const auto& b) { return a.first > b.first; });
        for (size_t j = 0; j < k; ++j)
            bound += reduced[j].first;
        if (best < 0 || bound < best)
            best = bound;
        if (best < need)
            break;
        // The subgradient: 1 less the number of the k shops that gain on the item beyond u_i.
        std::fill(count.begin(), count.end(), 0);
        for (size_t j = 0; j < k; ++j) {
            for (const Offer& o : offers_[reduced[j].second]) {
                if (cost_[o.item] - o.cost > u[size_t(o.item)])
                    ++count[size_t(o.item)];
            }
        }
        Value norm = 0;
        for (int i = 0; i < items_; ++i) {
            const int d = 1 - count[size_t(i)];
            if ((d > 0 && u[size_t(i)] > 0) || (d < 0 && u[size_t(i)] < top[size_t(i)]))
                norm += d * d;
        }
        if (norm == 0)
            break; // no step lowers it further
        const Value step = std::max<Value>(1, (bound - need) / norm);
        for (int i = 0; i < items_; ++i) {
            const Value moved = u[size_t(i)] - step * (1 - count[size_t(i)]);
            u[size_t(i)] = std::clamp(moved, Value(0), top[size_t(i)]);
        }
    }
    return best;
}

void ShopChoice::search(int next, int slotsLeft) {
    if (slotsLeft == 0 || next >= offers_.size())
        return;
    ++nodes_;
    if (outOfBudget())
        return;
    const Value need = value_ - bestValue_; // a set of value bestValue_ gains this much
    // No shops from `next` on gain more than every item at its cheapest of them.
    Value all = 0;
    const Value* lowest = suffixBest_.data() + size_t(next) * size_t(items_);
    for (int i = 0; i < items_; ++i) {
        if (cost_[i] > lowest[i])
            all += cost_[i] - lowest[i];
    }
    if (all < need)
        return;
    // No set of k of them gains more than the k largest single gains together.
    QList<Value> gains;
    for (int s = next; s < offers_.size(); ++s) {
        if (const Value g = gain(s); g > 0)
            gains << g;
    }
    const qsizetype k = std::min<qsizetype>(slotsLeft, gains.size());
    std::partial_sort(gains.begin(), gains.begin() + k, gains.end(), std::greater<Value>());
    Value reach = 0;
    qsizetype fewest = -1; // the fewest shops that could reach bestValue_
    for (qsizetype i = 0; i < k; ++i) {
        reach += gains[i];
        if (fewest < 0 && reach >= need)
            fewest = i + 1;
    }
    if (reach < need)
        return;
    // Only a tie is within reach: it must use fewer shops than the best set.
    if (std::min(reach, all) == need && chosen_.size() + fewest >= bestSize_)
        return;
    if (std::min(reach, all) > need && lagrangianBound(next, slotsLeft, need) < need)
        return;

    // Once the best set has the lowest value of all, only a set of fewer shops (or as many, earlier)
    // can beat it: in such a set every shop is the only one to give some item its lowest cost, so a
    // shop that gives no item not yet at its lowest cost is no part of it.
    QList<Value> saved;
    for (int s = next; s < offers_.size() && !stopped_; ++s) {
        if (gain(s) == 0)
            continue; // a shop that lowers nothing only adds a visit
        if (bestValue_ == lowest_ && !givesLowest(s))
            continue;
        add(s, saved);
        if (value_ < bestValue_ || (value_ == bestValue_ && chosen_.size() < bestSize_)) {
            bestValue_ = value_;
            bestSize_ = chosen_.size();
            best_ = chosen_;
            found_ = true;
        }
        const QList<Value> mine = saved;
        search(s + 1, slotsLeft - 1);
        remove(s, mine);
    }
}
