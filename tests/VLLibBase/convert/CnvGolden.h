// The bytes an export test expects: Windows-1252 lines, each ending in CR LF, as a
// standard string, so that a failure shows the text.
#pragma once

#include <initializer_list>
#include <string>

inline std::string Golden(std::initializer_list<const char*> lines)
{
    std::string b;
    for (const char* l : lines)
        b += std::string(l) + "\r\n";
    return b;
}
