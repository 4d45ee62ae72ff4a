#pragma once

namespace txt {

// Qt sets the C library's locale from the environment when the application object is
// created, so a pt-BR workstation would print and parse numbers with a decimal comma in every
// C library the program calls (the spreadsheet writer among them). Called right after the
// application object exists; what people read keeps going through QLocale.
void keepCNumericLocale();

// Pins LC_NUMERIC to "C" while it lives and puts the previous setting back: a guard for the
// calls into a C library that formats numbers, in case a plug-in changed the locale again.
class CNumericLocaleScope {
public:
    CNumericLocaleScope();
    ~CNumericLocaleScope();
    CNumericLocaleScope(const CNumericLocaleScope &) = delete;
    CNumericLocaleScope &operator=(const CNumericLocaleScope &) = delete;

private:
    char m_previous[64] = {};
    bool m_restore = false;
};

} // namespace txt
