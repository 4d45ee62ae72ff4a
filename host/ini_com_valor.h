#pragma once

#include <QByteArray>

#include <optional>

// The bytes of an INI file with one key set to a value, every other byte left as it was:
// the value of the key is replaced in place (its last occurrence, the one a reader sees),
// a missing key is added after the last key of its section, a missing section is added at
// the end. Sections and keys are found as the settings reader finds them (ASCII case
// ignored, blanks around names and values ignored, lines starting with ';' or '#' are
// comments). New lines take the file's own line ending.
QByteArray IniComValor(const QByteArray &conteudo, const QByteArray &secao, const QByteArray &chave,
                       const QByteArray &valor);

// The value of a key as the programs read the settings file, by the same rules: the last
// occurrence of the key in the section, blanks around it cut; nothing when it is not there.
std::optional<QByteArray> ValorIni(const QByteArray &conteudo, const QByteArray &secao,
                                   const QByteArray &chave);
