#pragma once
// Counts every heap allocation of the program: linking this replaces the global operator new.

/// Allocations so far.
long long allocationCount();
