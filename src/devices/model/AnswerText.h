#pragma once
// The body of a device's answer, as a request hands it back: a text allocated
// with malloc that the caller owns. The holder frees it on every way out.

#include <cstdlib>

namespace TkDevice
{

class AnswerText
{
public:
    AnswerText() = default;
    ~AnswerText() { std::free(m_text); }

    AnswerText(const AnswerText &) = delete;
    AnswerText &operator=(const AnswerText &) = delete;

    // Where a request writes the answer; a text already held is freed first.
    char **out()
    {
        reset();
        return &m_text;
    }

    // The answer, or null when none came back.
    char *get() const { return m_text; }

    // Frees the answer now.
    void reset()
    {
        std::free(m_text);
        m_text = nullptr;
    }

private:
    char *m_text = nullptr;
};

} // namespace TkDevice
