#pragma once

#include <QString>

#include <memory>

// The host's settings file, an INI file in code page 1252 with keys found without regard to
// case. Reading takes the file as it is on disk when the object is made; a missing or
// unreadable file reads as all defaults. Writing sets one key in the file on disk and keeps
// every other byte of the host's file as it was.
class HostSettings {
public:
    // hostPath may be a host-style text ("C:\X\NORV.INI"); it is made native to open it.
    explicit HostSettings(const QString &hostPath);
    ~HostSettings();
    HostSettings(HostSettings &&) noexcept;
    HostSettings &operator=(HostSettings &&) noexcept;

    QString path() const;
    bool exists() const;
    QString value(const QString &section, const QString &key,
                  const QString &defaultValue = QString()) const;
    // Writes to the file at once (creating it when missing) and rereads it; throws
    // EnsinoError when the file cannot be read or written.
    void setValue(const QString &section, const QString &key, const QString &value);

private:
    struct Dados;
    std::unique_ptr<Dados> d;
};
