#pragma once
// Puts the bitmap data into the description source. The source names each bitmap with a
// self-closing element, <bitmap name="Knobs" path="Knobs.png"/>, so that a designer edits
// plain XML without data; the build turns each one into
//   <bitmap name="Knobs" path="Knobs.png">
//   	<data encoding="base64">...</data>
//   </bitmap>
// keeping the element's indentation.

#include <map>
#include <string>

namespace uidesc {

struct SpliceOutcome
{
    bool ok = false;
    std::string text;  // the description with data, when ok
    std::string error; // what is wrong with the source, when not ok
};

// Fails when an element names a bitmap without data, names one twice, already has content
// (is not self-closing) or has no name, and when a bitmap with data is named by no element.
SpliceOutcome spliceBitmapData(const std::string& source, const std::map<std::string, std::string>& base64ByName);

} // namespace uidesc
