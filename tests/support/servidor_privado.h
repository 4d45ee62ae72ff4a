#pragma once

#include "platform/db/connection.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace testsupport {

// A Firebird server of the test's own: the installed server program run from a temporary
// folder with its own configuration root, security database, lock folder and port on
// 127.0.0.1, so that a test may kill it and start it again without touching the server other
// tests or people use. SYSDBA gets a password made up for the object; the program's user its
// built-in one. Databases it serves belong in pasta().
class ServidorPrivado {
public:
    ServidorPrivado();
    ~ServidorPrivado();
    ServidorPrivado(const ServidorPrivado &) = delete;
    ServidorPrivado &operator=(const ServidorPrivado &) = delete;

    // The server program and the isql tool are installed (firebird3.0-server, -utils).
    static bool instalado();

    // Starts the server and waits until it answers; false with the reason when it does not.
    bool inicia(QString *erro = nullptr);
    // Ends it at once (SIGKILL), as a crash or a power cut would.
    void mata();
    bool rodando() const;

    QString pasta() const;    // a folder for the databases it serves
    QString prefixo() const;  // "127.0.0.1/PORT:", put before a database path
    QString servidor() const; // "127.0.0.1/PORT", as the settings file's "Servidor"
    db::ConnectionParams dono(const QString &arquivo) const;    // SYSDBA
    db::ConnectionParams usuario(const QString &arquivo) const; // the program's user

private:
    bool preparaSeguranca(QString *erro);
    bool iniciaNaPorta(QString *erro);
    bool responde() const;

    QTemporaryDir m_dir;
    int m_porta = 0;
    QString m_senha;
    bool m_preparado = false;
    bool m_jaIniciou = false;
    std::unique_ptr<QProcess> m_processo;
};

} // namespace testsupport
