// The name of a table row's test: its "What" text with every character that a test name
// cannot hold turned into "_".
#pragma once

#include <cctype>
#include <string>

struct TCnvParamName {
    template <class TInfo>
    std::string operator()(const TInfo& AInfo) const
    {
        std::string s = AInfo.param.What;
        for (char& ch : s)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return s;
    }
};
