#pragma once

#include <clocale>
#include <locale>
#include <stdexcept>
#include <string>

namespace pellory::test {

// Switches the C and the C++ global locale for one test and restores both.
class ScopedLocale
{
public:
    explicit ScopedLocale(const char* name)
        : m_savedC(std::setlocale(LC_ALL, nullptr))
    {
        try {
            std::locale::global(std::locale(name)); // sets the C locale too
            m_active = std::setlocale(LC_ALL, name) != nullptr;
        } catch (const std::runtime_error&) {
            m_active = false;
        }
    }
    ~ScopedLocale()
    {
        std::locale::global(m_savedCpp);
        std::setlocale(LC_ALL, m_savedC.c_str());
    }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

    [[nodiscard]] bool active() const { return m_active; }

private:
    std::string m_savedC;
    std::locale m_savedCpp;
    bool m_active = false;
};

} // namespace pellory::test
