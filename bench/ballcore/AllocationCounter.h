#pragma once
// Counts every heap allocation of the program (the comparison binary replaces operator new).

/// Allocations so far.
long long allocationCount();
