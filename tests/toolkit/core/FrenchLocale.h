#pragma once
// Switches the process to a French locale (decimal comma) for one scope, so
// that number texts can be checked not to follow the user's locale.
#include <clocale>
#include <string>

class FrenchLocale
{
public:
    FrenchLocale()
    {
        const char *previous = std::setlocale(LC_ALL, nullptr);
        m_previous = previous ? previous : "C";
        m_active = std::setlocale(LC_ALL, "fr_FR.UTF-8") != nullptr;
    }
    ~FrenchLocale() { std::setlocale(LC_ALL, m_previous.c_str()); }
    FrenchLocale(const FrenchLocale &) = delete;
    FrenchLocale &operator=(const FrenchLocale &) = delete;
    bool active() const { return m_active; }

private:
    std::string m_previous;
    bool m_active = false;
};
