#pragma once
// ExpressionLimits: the caps that sizes coming from user input must pass
// before anything is allocated. Both are session settings (Integer values of
// the settings table) with defaults far above what real libraries need.

#include <cstdint>

namespace ExpressionLimits {

// Settings keys.
inline constexpr const char* maxArrayElementsKey = "maxArrayElements";
inline constexpr const char* maxSimplifyNodesKey = "maxSimplifyNodes";

inline constexpr std::int64_t defaultMaxArrayElements = 10'000'000;
inline constexpr std::int64_t defaultMaxSimplifyNodes = 1'000'000;

// Elements one array value may hold.
std::int64_t maxArrayElements();
// Nodes one simplification rule may produce.
std::int64_t maxSimplifyNodes();

// Raises Error::ErrorMessage 15104 (function, "An array of n elements
// exceeds the limit of m elements per array value.") when n is above the cap.
void checkArraySize(std::int64_t n, const char* function);

}  // namespace ExpressionLimits
