#pragma once

#include "platform/dataset/client_dataset.h"

#include <QString>
#include <QVariantList>

#include <functional>

// The row builders' merge of one query row into the statement dataset: the first row whose
// `campos` (";"-separated) hold `chave` is edited by `altera`, between edit and post; when
// there is none, `acrescenta` appends the new row itself.
void MesclaLinha(ds::ClientDataSet &cds, const QString &campos, const QVariantList &chave,
                 const std::function<void()> &altera, const std::function<void()> &acrescenta);
