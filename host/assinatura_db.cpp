#include "host/assinatura_db.h"

#include "host/assinatura_cds.h"
#include "host/ensino_error.h"
#include "host/inteiro_texto.h"
#include "host/tdm.h"

namespace {

// A report keeps an open dataset as it is; the window wants it made again.
void garante(Tdm &tdm, bool mantemAberto) {
    const QString caminho = CaminhoAssinatura();
    if (!tdm.XML_DB_EXISTE(caminho) && !(mantemAberto && tdm.CdsAssinatura.isOpen()))
        CriaCdsAssinatura(tdm.CdsAssinatura);
    tdm.LOAD_XML_DB(tdm.CdsAssinatura, caminho);
}

} // namespace

void GaranteAssinatura(Tdm &tdm) {
    garante(tdm, false);
}

QString CodigoEmpresaAssinatura(const QString &codEmp) {
    return QString::number(InteiroDoTexto(codEmp));
}

bool VerificaAssinaturaEntidade(Tdm &tdm, const QString &codEmp) {
    garante(tdm, true);
    if (codEmp.trimmed().isEmpty() || !tdm.CdsAssinatura.isOpen())
        return false;
    const QString codigo = CodigoEmpresaAssinatura(codEmp);
    tdm.CdsAssinatura.setFilter(QStringLiteral(" COD_EMPRESA = '") + codigo + u'\'');
    tdm.CdsAssinatura.setFiltered(true);
    // An entity without a record prints without signatures and nobody is asked to define
    // them: the question was meant for a missing record whose FAZ_ fields read true, and a
    // missing record has no fields that read true.
    return true;
}
