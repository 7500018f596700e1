// The run time's two error kinds that callers catch by type: a text or number that
// does not convert, and a file operation that failed. Both carry an English message
// for the log; code that must not raise checks with the Try... variants instead.
#pragma once

#include <stdexcept>
#include <string>

class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class EInOutError : public std::runtime_error {
public:
    // errorCode: errno or the file layer's error number; 0 when there is none.
    EInOutError(const std::string& message, int errorCode = 0) : std::runtime_error(message), ErrorCode(errorCode) {}
    int ErrorCode;
};
