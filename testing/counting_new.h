// Counts every operator new of a test program while `counting` is set, so a
// test can show that a stretch of code allocates nothing. It replaces the
// program's global operator new and delete: exactly one source file of a
// test program includes it.
#pragma once

#include <cstdlib>
#include <new>

namespace plat::testing {

inline long allocations = 0;  // operator new calls while counting
inline bool counting = false;

}  // namespace plat::testing

// The replacement pair below is malloc/free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  if (plat::testing::counting) ++plat::testing::allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
