#pragma once

#include <stdexcept>
#include <string>

// The kinds of failure the window reports. Each carries the message the
// player sees; the application's error report is the one place that catches.
class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A picture file that libjpeg rejects: "JPEG error #<libjpeg message code>".
class EJPEG : public Exception {
public:
    explicit EJPEG(int code) : Exception("JPEG error #" + std::to_string(code)), code_(code) {}
    int Code() const { return code_; }

private:
    int code_;
};

// "Cannot open file <name as passed>".
class EFOpenError : public Exception {
public:
    explicit EFOpenError(const std::string& fileName) : Exception("Cannot open file " + fileName) {}
};

// "Stream read error".
class EReadError : public Exception {
public:
    EReadError() : Exception("Stream read error") {}
};

// A picture file whose extension names no known picture kind.
class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};

// A platform timer that could not be had: "Not enough timers available".
class EOutOfResources : public Exception {
public:
    using Exception::Exception;
};
