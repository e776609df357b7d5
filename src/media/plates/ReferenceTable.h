#pragma once
// The character classifier's training set: 651 samples of 20 x 30 bytes, row
// after row, white character on black, and one character code per sample.

#include <cstdint>

namespace ReferenceTable
{

constexpr int kSampleCount = 651;
constexpr int kSampleWidth = 20;
constexpr int kSampleHeight = 30;
constexpr int kSampleBytes = kSampleWidth * kSampleHeight;
constexpr int kRunLength = 7;
constexpr int kRunCount = kSampleCount / kRunLength;
constexpr int kClassCount = 34;

// kSampleCount * kSampleBytes bytes.
const uint8_t *samples();
// kSampleCount labels in the runs' order.
const int32_t *labels();
// The class of every run of kRunLength samples, in table order.
const char *runClasses();

} // namespace ReferenceTable
