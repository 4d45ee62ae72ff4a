/*
 * Shows the postings behind one figure in a read-only table that the constructor fills once, one
 * row per posting and in the postings' order. Typing in the search box calls filtra, which hides
 * the rows that do not match and then rewrites the total label. visiveis rebuilds the postings and
 * their total from the rows left visible; it pairs table row i with posting i. The total label and
 * the export both read from visiveis. The export picks XLSX or CSV by the file's extension and
 * then reports where the file went. PosicionaSobre places a drill-down window relative to the one
 * it opens from.
 */
#include "ui/frm_lancamentos.h"

#include "engine/exporta_tabelas.h"
#include "host/interacao.h"
#include "host/mensagens.h"
#include "platform/files/atomic_file.h"
#include "platform/report/draw_op.h"
#include "ui/arquivo_salvo.h"
#include "ui/legenda_campo.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace {

// Two decimals in the default locale's format, with its group separator, so that under a locale
// with point grouping and comma decimals 1234.5 gives "1.234,50".
QString dinheiro(double valor) {
    return QLocale().toString(valor, 'f', 2);
}

// An amount read with or without its thousands' points: "14625,28" finds "14.625,28".
QString semMilhares(QString texto) {
    // Only the default locale's group separator is removed; the decimal separator stays. So
    // "1.234,50" becomes "1234,50", which still matches a cell stripped the same way.
    return texto.remove(QLocale().groupSeparator());
}

// Every cell stores this as a bool. filtra compares the stripped text only in cells marked true,
// so a dotted code or other text cell is found only as written.
constexpr int kPapelValor = Qt::UserRole + 1; // an amount's cell: searched without its points

} // namespace

// The postings are moved in. Each widget is created before anything that reads it, because
// mostraTotal reads the search box and the table while the dialog is still being built.
TfrmLancamentos::TfrmLancamentos(const QString &celula, LancamentosCelula lancamentos,
                                 QWidget *parent, const QString &nomeArquivo)
    : QDialog(parent), m_lancamentos(std::move(lancamentos)), m_nomeArquivo(nomeArquivo) {
    setObjectName(QStringLiteral("frmLancamentos"));
    setWindowTitle(QStringLiteral("Lançamentos do valor"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    resize(980, 560);

    lblCelula = new QLabel(celula);
    lblCelula->setObjectName(QStringLiteral("lblCelula"));
    lblCelula->setWordWrap(true);
    QFont negrito = lblCelula->font();
    negrito.setBold(true);
    lblCelula->setFont(negrito);

    edLocalizar = new QLineEdit;
    edLocalizar->setObjectName(QStringLiteral("edLocalizar"));
    edLocalizar->setPlaceholderText(QStringLiteral("conta, código, data, valor..."));
    connect(edLocalizar, &QLineEdit::textChanged, this, &TfrmLancamentos::filtra);
    auto *busca = new QHBoxLayout;
    auto *rotuloBusca = new QLabel(QStringLiteral("&Localizar:"));
    rotuloBusca->setBuddy(edLocalizar);
    busca->addWidget(rotuloBusca);
    busca->addWidget(edLocalizar, 1);

    const QStringList colunas = ColunasLancamentos();
    tbLancamentos = new QTableWidget(0, static_cast<int>(colunas.size()));
    tbLancamentos->setObjectName(QStringLiteral("tbLancamentos"));
    tbLancamentos->setHorizontalHeaderLabels(colunas);
    tbLancamentos->verticalHeader()->setVisible(false);
    // One line of text a row: a few hundred postings fit the window without scrolling far.
    tbLancamentos->verticalHeader()->setDefaultSectionSize(tbLancamentos->fontMetrics().height() +
                                                           6);
    tbLancamentos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tbLancamentos->setSelectionBehavior(QAbstractItemView::SelectRows);
    tbLancamentos->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    const QLocale local;
    // Rows are appended in the order of the postings, so row i always shows posting i. visiveis
    // depends on that pairing.
    for (const LancamentoCelula &l : m_lancamentos.lancamentos) {
        const int linha = tbLancamentos->rowCount();
        tbLancamentos->insertRow(linha);
        const QVariantList valores = LinhaLancamento(l);
        for (int c = 0; c < valores.size(); ++c) {
            const QVariant &v = valores[c];
            QString texto;
            Qt::Alignment alinhamento = Qt::AlignLeft;
            // Only Double values count as amounts: they get money text, right alignment and the
            // amount flag. QDate values show as dd/MM/yyyy, and any other value shows its
            // toString.
            const bool valor = v.typeId() == QMetaType::Double;
            if (valor) {
                texto = dinheiro(v.toDouble());
                alinhamento = Qt::AlignRight;
            } else if (v.typeId() == QMetaType::QDate) {
                texto = v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
            } else {
                texto = v.toString();
            }
            auto *item = new QTableWidgetItem(texto);
            item->setTextAlignment(alinhamento | Qt::AlignVCenter);
            // Every cell gets the flag, false for non-amounts, so the toBool in filtra always
            // reads a value that was set.
            item->setData(kPapelValor, valor);
            tbLancamentos->setItem(linha, c, item);
        }
    }

    lblTotal = new QLabel;
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lblTotal->setFont(negrito);
    lblTotal->setWordWrap(true);
    // Called here only after edLocalizar and tbLancamentos exist; an earlier call would
    // dereference null pointers.
    mostraTotal();

    // The filters of the query parts are separated by a blank line.
    mmFiltros = new QPlainTextEdit(m_lancamentos.filtros.join(QStringLiteral("\n\n")));
    mmFiltros->setObjectName(QStringLiteral("mmFiltros"));
    mmFiltros->setReadOnly(true);
    mmFiltros->setMaximumHeight(90);

    BtnExportar = new QPushButton(QStringLiteral("&Exportar..."));
    BtnExportar->setObjectName(QStringLiteral("BtnExportar"));
    // Neither button is auto-default, so Enter pressed in the search box presses neither Export
    // nor Close.
    BtnExportar->setAutoDefault(false);
    connect(BtnExportar, &QPushButton::clicked, this, &TfrmLancamentos::BtnExportarClick);
    btnFechar = new QPushButton(QStringLiteral("Fechar"));
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    btnFechar->setAutoDefault(false);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::close);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(lblTotal, 1);
    botoes->addWidget(BtnExportar);
    botoes->addWidget(btnFechar);
    avisoExportado = new AvisoArquivoSalvo;

    auto *janela = new QVBoxLayout(this);
    janela->addWidget(lblCelula);
    janela->addLayout(busca);
    janela->addWidget(tbLancamentos, 1);
    janela->addWidget(new QLabel(QStringLiteral("Filtro usado:")));
    janela->addWidget(mmFiltros);
    janela->addLayout(botoes);
    janela->addWidget(avisoExportado);
}

// Chooses one of three texts. When every row is filtered out of a non-empty list, it names the
// search that found nothing. When all rows are shown, it gives the full total, marked as before
// the unit's division and rounding. Otherwise it gives the count shown out of the whole. With no
// postings at all, the first branch is skipped and "Total: 0,00 em 0 lançamento(s)…" appears.
void TfrmLancamentos::mostraTotal() {
    const LancamentosCelula mostrados = visiveis();
    // All are shown when the counts are equal; no row-by-row comparison is made.
    const bool todos = mostrados.lancamentos.size() == m_lancamentos.lancamentos.size();
    if (mostrados.lancamentos.isEmpty() && !m_lancamentos.lancamentos.isEmpty()) {
        lblTotal->setText(QStringLiteral("Nenhum lançamento encontrado com \"") +
                          edLocalizar->text().trimmed() + QStringLiteral("\"."));
        return;
    }
    lblTotal->setText(QStringLiteral("Total: ") + dinheiro(mostrados.total) +
                      QStringLiteral(" em ") + QString::number(mostrados.lancamentos.size()) +
                      (todos ? QStringLiteral(" lançamento(s), antes da divisão pela unidade e do "
                                              "arredondamento")
                             : QStringLiteral(" de ") +
                                   QString::number(m_lancamentos.lancamentos.size()) +
                                   QStringLiteral(" lançamento(s), os encontrados")));
}

// When no row is hidden, the stored postings come back unchanged, with the total as it was
// supplied. Otherwise the total is summed from the shown postings' valor: keeping rows of 10,00
// and 5,50 out of three gives 15,50.
LancamentosCelula TfrmLancamentos::visiveis() const {
    if (linhasVisiveis() == m_lancamentos.lancamentos.size())
        return m_lancamentos;
    LancamentosCelula mostrados;
    mostrados.filtros = m_lancamentos.filtros;
    // The loop stops at the shorter of the posting list and the row count.
    for (int i = 0; i < m_lancamentos.lancamentos.size() && i < tbLancamentos->rowCount(); ++i) {
        if (tbLancamentos->isRowHidden(i))
            continue;
        mostrados.lancamentos.append(m_lancamentos.lancamentos[i]);
        mostrados.total += m_lancamentos.lancamentos[i].valor;
    }
    return mostrados;
}

// With an empty search, every row is counted.
int TfrmLancamentos::linhasVisiveis() const {
    int n = 0;
    for (int i = 0; i < tbLancamentos->rowCount(); ++i)
        n += tbLancamentos->isRowHidden(i) ? 0 : 1;
    return n;
}

// A blank search shows every row. Otherwise a row stays when any of its cells contains the text,
// ignoring case. An amount cell also stays when its text without group separators contains the
// typed text without them, so "14625" keeps a row showing "14.625,28". The label is rewritten
// after every change.
void TfrmLancamentos::filtra(const QString &texto) {
    const QString procurado = texto.trimmed();
    const QString procuradoSemMilhares = semMilhares(procurado);
    for (int i = 0; i < tbLancamentos->rowCount(); ++i) {
        bool tem = procurado.isEmpty();
        for (int c = 0; !tem && c < tbLancamentos->columnCount(); ++c) {
            const QTableWidgetItem *item = tbLancamentos->item(i, c);
            if (!item)
                continue;
            tem = item->text().contains(procurado, Qt::CaseInsensitive) ||
                  (item->data(kPapelValor).toBool() && !procuradoSemMilhares.isEmpty() &&
                   semMilhares(item->text()).contains(procuradoSemMilhares));
        }
        tbLancamentos->setRowHidden(i, !tem);
    }
    mostraTotal();
}

// Exports only the rows left visible, through the same visiveis that the total label uses.
bool TfrmLancamentos::exportaPara(const QString &arquivo) {
    const LancamentosCelula mostrados = visiveis();
    ds::ClientDataSet dados(QStringLiteral("lancamentos"));
    PreencheLancamentos(dados, mostrados);
    try {
        // The extension is compared ignoring case; any other extension, or none at all, is written
        // as CSV.
        if (QFileInfo(arquivo).suffix().compare(QStringLiteral("xlsx"), Qt::CaseInsensitive) == 0) {
            // The spreadsheet library writes a file of its own: whole, then moved in one piece.
            QTemporaryDir temporaria;
            // The temporary directory and the file in it are removed when temporaria leaves scope,
            // including when an exception is thrown.
            const QString temporario = temporaria.filePath(QStringLiteral("lancamentos.xlsx"));
            ExportaXlsx(temporario, {{QStringLiteral("lancamentos"), &dados}});
            QFile f(temporario);
            if (!f.open(QIODevice::ReadOnly))
                throw std::runtime_error("arquivo temporário ilegível");
            files::writeAtomically(arquivo, f.readAll());
        } else {
            files::writeAtomically(arquivo, ExportaCsv(dados));
        }
    } catch (const std::exception &e) {
        MostraErro(e);
        return false;
    }
    // The file is remembered and the notice shown only after a successful write.
    LembraArquivoSalvo(arquivo);
    avisoExportado->mostra(QString::number(mostrados.lancamentos.size()) +
                               QStringLiteral(" lançamento(s) exportado(s) para ") +
                               QDir::toNativeSeparators(arquivo),
                           arquivo);
    return true;
}

// Offers the given name, or "lancamentos", as .xlsx in PastaParaSalvar. A cancelled dialog returns
// an empty name and nothing happens; the result of exportaPara is not needed because it reports
// its own failures.
void TfrmLancamentos::BtnExportarClick() {
    const QString nome = m_nomeArquivo.isEmpty() ? QStringLiteral("lancamentos") : m_nomeArquivo;
    const QString arquivo = QFileDialog::getSaveFileName(
        this, QStringLiteral("Exportar lançamentos"),
        PastaParaSalvar() + QLatin1Char('/') + nome + QStringLiteral(".xlsx"),
        QStringLiteral("Planilha (*.xlsx);;Texto separado por ponto e vírgula (*.csv)"));
    if (!arquivo.isEmpty())
        exportaPara(arquivo);
}

// Does nothing without an origin or when the origin's window is hidden. The window's size must
// already be set, since the clamp uses its width and height.
void PosicionaSobre(QWidget *janela, QWidget *origem) {
    QWidget *de = origem ? origem->window() : nullptr;
    if (!de || !de->isVisible())
        return;
    const QScreen *tela = de->screen();
    // The origin's top-left corner is moved 28 pixels right and down. The corner is then clamped
    // so the whole window fits the available area. On an area from 0 to 1919, a window 980 wide
    // opened from x=1500 gets x=1528, which is clamped to 939.
    QPoint canto = de->geometry().topLeft() + QPoint(28, 28);
    if (tela) {
        const QRect area = tela->availableGeometry();
        canto.setX(std::clamp(canto.x(), area.left(),
                              std::max(area.left(), area.right() - janela->width())));
        canto.setY(std::clamp(canto.y(), area.top(),
                              std::max(area.top(), area.bottom() - janela->height())));
    }
    janela->move(canto);
}
