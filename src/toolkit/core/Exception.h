#pragma once
// Base of the few exceptions the acquisition code throws; what() is the subclass's.

#include <exception>

namespace TkCore
{

class AbstractException : public std::exception
{
public:
    AbstractException() = default;
    ~AbstractException() override = default;
    const char *what() const noexcept override = 0;
};

} // namespace TkCore
