#pragma once

#include <algorithm>
#include <vector>

#include "engine/base/Retained.h"

class BasicItem;

// The items a spawner shows, in order; the list holds each of them.
using ShownItems = std::vector<engine::Retained<BasicItem>>;

// Visits the members of a list that members leave (and new ones join) while they are visited: each
// member of the list as it stood when the walk began is visited once, in order, unless it has left
// the list before its turn; every one is kept alive until the walk ends; newcomers wait for the next
// walk.
template <typename T, typename Visit>
void walkShownList(const std::vector<engine::Retained<T>>& list, Visit visit) {
    const std::vector<engine::Retained<T>> snapshot = list;
    for (T* member : snapshot) {
        if (std::find(list.begin(), list.end(), member) != list.end()) visit(member);
    }
}
