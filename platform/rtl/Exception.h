// The framework's general exception class: carries a message, nothing else. Every failure the
// engine reports to its callers is one of these (or a class derived from it).
#pragma once

#include <exception>
#include <string>

class Exception : public std::exception {
public:
    explicit Exception(std::string message);
    const std::string& Message() const noexcept { return FMessage; }
    const char* what() const noexcept override { return FMessage.c_str(); }

private:
    std::string FMessage;
};

// Raised by streams when a read, write or open cannot be completed.
class EStreamError : public Exception {
    using Exception::Exception;
};
class EReadError : public EStreamError {
    using EStreamError::EStreamError;
};
class EWriteError : public EStreamError {
    using EStreamError::EStreamError;
};
class EFOpenError : public EStreamError {
    using EStreamError::EStreamError;
};

// Raised when image data cannot be decoded.
class EInvalidGraphic : public Exception {
    using Exception::Exception;
};
