#pragma once

#include <QString>

// Why a file cannot be written at that path, told as the user can act on it (a folder that
// does not exist, a file locked or read-only, no permission in the folder, a full disk);
// empty when the file system gives no reason.
QString MotivoFalhaGravacao(const QString &caminho);
