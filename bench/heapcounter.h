#pragma once

#include <cstddef>

// Counts the heap that operator new hands out while a measurement runs. Qt's own containers
// allocate with malloc and are not counted; the test model, all std::string and std::vector, is.
namespace HeapCounter {

// Starts a measurement from zero.
void start();
// Ends it; later allocations are not counted.
void stop();

// Bytes held now beyond the start, and the most held at any moment since it.
std::ptrdiff_t current();
std::ptrdiff_t peak();

} // namespace HeapCounter
