#pragma once
// The standard colour names, for lists that offer them.

#include <string>
#include <vector>

// Every colour name ColorToString knows, in its table's order.
std::vector<std::string> ColorNames();
