#pragma once
// How much memory the program has in use from operator new right now. The test binary counts
// every allocation and release through a replacement of the global operator new and delete,
// so the figure is exact: the allocator's own caches do not blur it.

#include <cstddef>

namespace vantaborne::testing {

// Bytes handed out by operator new and not yet released, as malloc sized the blocks.
std::size_t allocatedBytes();

} // namespace vantaborne::testing
