// Counts the heap allocations of the whole test program that links
// allocation_count.cpp (it replaces the global operator new), so a test can
// show that a routine takes none:
//   const long before = testkit::AllocationCount();  Work();  EXPECT_EQ(testkit::AllocationCount(), before);
#pragma once

namespace tarsevo::testkit {

long AllocationCount();

}  // namespace tarsevo::testkit
