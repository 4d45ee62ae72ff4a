#include "host/assinatura_db.h"

#include "host/assinatura_cds.h"
#include "host/documento_xml_db.h"
#include "host/ensino_error.h"
#include "host/inteiro_texto.h"

namespace {

// A report keeps an open dataset as it is; the window wants it made again.
void garante(db::Connection &conexao, ds::ClientDataSet &assinatura, bool mantemAberto) {
    const QString caminho = CaminhoAssinatura();
    DocumentoXmlDb documento(conexao);
    if (!documento.existe(caminho) && !(mantemAberto && assinatura.isOpen()))
        CriaCdsAssinatura(assinatura);
    documento.carrega(assinatura, caminho);
}

} // namespace

void GaranteAssinatura(db::Connection &conexao, ds::ClientDataSet &assinatura) {
    garante(conexao, assinatura, false);
}

QString CodigoEmpresaAssinatura(const QString &codEmp) {
    return QString::number(InteiroDoTexto(codEmp));
}

bool VerificaAssinaturaEntidade(db::Connection &conexao, ds::ClientDataSet &assinatura,
                                const QString &codEmp) {
    garante(conexao, assinatura, true);
    if (codEmp.trimmed().isEmpty() || !assinatura.isOpen())
        return false;
    const QString codigo = CodigoEmpresaAssinatura(codEmp);
    assinatura.setFilter(QStringLiteral(" COD_EMPRESA = '") + codigo + u'\'');
    assinatura.setFiltered(true);
    // An entity without a record prints without signatures and nobody is asked to define
    // them: the question was meant for a missing record whose FAZ_ fields read true, and a
    // missing record has no fields that read true.
    return true;
}
