#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace testsupport {

// An environment variable of the test's process put back as it was when the object goes:
// kept as it is, or set (with nullopt, removed) meanwhile.
class VariavelAmbiente {
public:
    explicit VariavelAmbiente(const char *nome) : m_nome(nome) {
        if (qEnvironmentVariableIsSet(nome))
            m_anterior = qgetenv(nome);
    }
    VariavelAmbiente(const char *nome, const std::optional<QString> &valor)
        : VariavelAmbiente(nome) {
        if (valor)
            qputenv(nome, QFile::encodeName(*valor));
        else
            qunsetenv(nome);
    }
    ~VariavelAmbiente() {
        if (m_anterior)
            qputenv(m_nome, *m_anterior);
        else
            qunsetenv(m_nome);
    }
    VariavelAmbiente(const VariavelAmbiente &) = delete;
    VariavelAmbiente &operator=(const VariavelAmbiente &) = delete;

private:
    const char *m_nome;
    std::optional<QByteArray> m_anterior;
};

} // namespace testsupport
