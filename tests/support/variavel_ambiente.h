#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace testsupport {

// Sets (or, with nullopt, removes) an environment variable of the test's process while it
// lives, and puts the earlier state back.
class VariavelAmbiente {
public:
    VariavelAmbiente(const char *nome, const std::optional<QString> &valor)
        : m_nome(nome), m_tinha(qEnvironmentVariableIsSet(nome)), m_anterior(qgetenv(nome)) {
        if (valor)
            qputenv(nome, QFile::encodeName(*valor));
        else
            qunsetenv(nome);
    }
    ~VariavelAmbiente() {
        if (m_tinha)
            qputenv(m_nome, m_anterior);
        else
            qunsetenv(m_nome);
    }
    VariavelAmbiente(const VariavelAmbiente &) = delete;
    VariavelAmbiente &operator=(const VariavelAmbiente &) = delete;

private:
    const char *m_nome;
    bool m_tinha;
    QByteArray m_anterior;
};

} // namespace testsupport
