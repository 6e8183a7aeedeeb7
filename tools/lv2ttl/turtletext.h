#pragma once
// Literals and names as the generated Turtle writes them.
#include <string>

namespace turtletext {

// The shortest decimal that reads back as exactly this double, always with a point or an
// exponent, so that Turtle types it as a number with a fraction (0.26, 2.0, 1e-05).
std::string number(double value);
// A quoted string literal with its quotes and backslashes escaped.
std::string quoted(const std::string& text);
// A name as a URI path segment: lower case letters and digits, other runs of characters as one
// "-" ("Tyrant MONO" gives "tyrant-mono").
std::string slug(const std::string& name);

} // namespace turtletext
