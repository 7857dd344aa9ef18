#pragma once

#include <string>
#include <vector>

// Reads a whole file, by its name exactly as given (relative names against
// the working directory), into memory. Only a regular file opens: a
// directory, a pipe or a device of that name throws EFOpenError, and so does
// a file that cannot be opened; a read that fails or comes short (the file
// shrank meanwhile) throws EReadError.
std::vector<unsigned char> ReadWholeFile(const std::string& fileName);
