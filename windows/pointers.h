// SPDX-License-Identifier: MIT
#pragma once

// Shows the busy pointer over the whole program while it lives; guards nest.
class BusyPointer {
public:
    BusyPointer();
    ~BusyPointer();
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};
