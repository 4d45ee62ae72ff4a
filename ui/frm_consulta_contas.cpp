/*
 * Searches postings by typed filters and lists them, one record a row, in a read-only table with
 * the grand total below. A search reads the fields into a FiltroConsultaContas and lets
 * ConsultaContas::recusa turn it down. Otherwise it runs ConsultaContas::abre into cdsConsulta
 * under the wait window and rebuilds the table through mostraResultado. Each column takes its
 * widest text; the name's natural width is kept in m_larguraNome, and ajustaNome applies it again
 * on every resize of the dialog or the table's viewport, adding any spare width. cabeNaTela widens
 * the window, within the screen, when rows outgrow the table.
 */
#include "ui/frm_consulta_contas.h"

#include "host/interacao.h"
#include "host/mensagens.h"
#include "host/tdm.h"
#include "platform/widgets/ev_date_edit.h"
#include "settings/consulta_contas.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Field names read from cdsConsulta for each grid column, in column order; titulos, kColunaNome
// and kColunaValor index the same positions, so all of them change together.
const QStringList colunas = {QStringLiteral("BALCO"),     QStringLiteral("DATAE"),
                             QStringLiteral("FUNCAO"),    QStringLiteral("SUBFUNCAO"),
                             QStringLiteral("FONGRUPO"),  QStringLiteral("VINGRUPO"),
                             QStringLiteral("VINCODIGO"), QStringLiteral("CATEC"),
                             QStringLiteral("NOME"),      QStringLiteral("EMPENHADO")};
// The columns' headings, in the window's own words.
const QStringList titulos = {QStringLiteral("Conta"),
                             QStringLiteral("Data"),
                             QStringLiteral("Função"),
                             QStringLiteral("SubFunção"),
                             QStringLiteral("FonGrupo"),
                             QStringLiteral("VinGrupo"),
                             QStringLiteral("VinCódigo"),
                             QStringLiteral("Categoria"),
                             QStringLiteral("Nome da Categoria"),
                             QStringLiteral("Saldo (Crédito − Débito)")};

// Position of "NOME" in colunas. ajustaColunas and ajustaNome size this column apart from the
// others.
const int kColunaNome = 8;
// Position of "EMPENHADO" in colunas, whose cells are right-aligned.
const int kColunaValor = 9;
// Status text shown before the first search and again after a failed one.
const QString kStatusInicial = QStringLiteral(" Registros Encontrados");

// Currency text in the default QLocale's symbol and separators; used for the balance cells and the
// total label.
QString moeda(double valor) {
    return QLocale().toCurrencyString(valor);
}

// Text of one cell for the dataset's current record: an invalid value gives an empty cell,
// EMPENHADO is shown as currency and DATAE as a date, and other fields go through asString.
QString textoDaCelula(const ds::ClientDataSet &cds, const QString &campo) {
    const QVariant v = cds.value(campo);
    if (!v.isValid())
        return {};
    if (campo == QLatin1String("EMPENHADO"))
        return moeda(v.toDouble());
    // A DATAE at exactly 00:00 shows as dd/MM/yyyy alone; any other time adds HH:mm:ss, so records
    // stored without a time show just the day.
    if (campo == QLatin1String("DATAE")) {
        const QDateTime dt = v.toDateTime();
        return dt.time() == QTime(0, 0) ? dt.date().toString(QStringLiteral("dd/MM/yyyy"))
                                        : dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    return cds.asString(campo);
}

} // namespace

TFrmConsultaContas::TFrmConsultaContas(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmConsultaContas"));
    setWindowTitle(QStringLiteral("Consulta Contas do Plano de Contas"));
    setSizeGripEnabled(true);
    resize(909, 439);

    // Creates a line edit, stores it in the member passed by reference and returns it, so each
    // field is built, named and wrapped in one call. The object names also let BitBtn1Click find a
    // refused field with findChild.
    const auto edicao = [this](QLineEdit *&campo, const char *nome) {
        campo = new QLineEdit(this);
        campo->setObjectName(QString::fromLatin1(nome));
        return campo;
    };
    // The date fields are made apart, since edicao only makes QLineEdit.
    evDtINI = new TEvDateEdit(this);
    evDtINI->setObjectName(QStringLiteral("evDtINI"));
    EvDtFIM = new TEvDateEdit(this);
    EvDtFIM->setObjectName(QStringLiteral("EvDtFIM"));

    auto *filtros = new QHBoxLayout;
    filtros->addWidget(
        campoComLegenda(edicao(edConta, "edConta"), QStringLiteral("Conta (Balco)")));
    filtros->addWidget(
        campoComLegenda(edicao(edCatec, "edCatec"), QStringLiteral("Categoria (Catec)")));
    filtros->addWidget(campoComLegenda(evDtINI, QStringLiteral("Data")));
    filtros->addWidget(campoComLegenda(EvDtFIM, QStringLiteral("até")));
    filtros->addWidget(campoComLegenda(edicao(edFuncao, "edFuncao"), QStringLiteral("Função")));
    filtros->addWidget(campoComLegenda(edicao(edSub1, "edSub1"), QStringLiteral("SubFunção")));
    filtros->addWidget(campoComLegenda(edicao(edSub2, "edSub2"), QStringLiteral("até")));
    filtros->addWidget(campoComLegenda(edicao(edFon, "edFon"), QStringLiteral("FonGrupo")));
    filtros->addWidget(
        campoComLegenda(edicao(edVinGrupo, "edVinGrupo"), QStringLiteral("VinGrupo")));
    filtros->addWidget(
        campoComLegenda(edicao(edVinGodigo, "edVinGodigo"), QStringLiteral("VinGódigo")));
    BitBtn1 = new QPushButton(QStringLiteral("&Pesquisa"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // Enter on the button runs the search (Enter in the fields moves on to the next one).
    BitBtn1->setAutoDefault(true);
    filtros->addWidget(BitBtn1, 0, Qt::AlignBottom);
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmConsultaContas::BitBtn1Click);

    // The filter fields in tab order. eventFilter uses this list to tell which widgets get the
    // Enter and arrow-key moves, and the loop below chains their tab order pairwise.
    m_campos = {edConta, edCatec, evDtINI, EvDtFIM,    edFuncao,
                edSub1,  edSub2,  edFon,   edVinGrupo, edVinGodigo};
    for (int i = 0; i < m_campos.size(); ++i) {
        m_campos[i]->installEventFilter(this);
        if (i > 0)
            setTabOrder(m_campos[i - 1], m_campos[i]);
    }
    // The button follows the last field, so Tab from edVinGodigo reaches the search.
    setTabOrder(edVinGodigo, BitBtn1);

    // The column count comes from colunas (ten) and the headings from titulos, which must have as
    // many entries.
    grid = new QTableWidget(0, static_cast<int>(colunas.size()), this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setHorizontalHeaderLabels(titulos);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Cells can be selected a row at a time but never edited.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    // Rows as tall as their text, so that a screen holds many; one line each, the name cut
    // with "…" (its whole text is the cell's tooltip).
    const int altura = grid->fontMetrics().height() + 6;
    grid->verticalHeader()->setMinimumSectionSize(altura);
    grid->verticalHeader()->setDefaultSectionSize(altura);
    // Fixed sections keep every row at altura, whatever its content.
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->setWordWrap(false);
    // Every column takes the width of its longest value, the name too, so that nothing is cut;
    // the name also takes what is left of the window's width.
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Watching the viewport lets ajustaNome run whenever the visible area changes width, e.g. when
    // a vertical scroll bar appears, and not only when the dialog itself is resized.
    grid->viewport()->installEventFilter(this);

    lblTotal = new QLabel(this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lblTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont negrito = lblTotal->font();
    negrito.setBold(true);
    lblTotal->setFont(negrito);
    QPalette p = lblTotal->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 128));
    lblTotal->setPalette(p);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);
    lblStatus = new QLabel(kStatusInicial, StatusBar1);
    // Stretch factor 1 gives the status label the whole bar.
    StatusBar1->addWidget(lblStatus, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filtros);
    layout->addWidget(grid, 1);
    layout->addWidget(lblTotal);
    layout->addWidget(StatusBar1);

    // mostraResultado runs once before the dialog is shown, so headings, column widths and the
    // total label are set; cabeNaTela does nothing yet because the dialog is not visible.
    ConsultaContas::preparaResultado(cdsConsulta);
    mostraResultado();
}

TFrmConsultaContas::~TFrmConsultaContas() = default;

// Wraps a field with its caption above it, in a zero-margin container parented to the dialog; the
// caption is the field's buddy.
QWidget *TFrmConsultaContas::campoComLegenda(QWidget *campo, const QString &legenda) {
    auto *caixa = new QWidget(this);
    auto *l = new QVBoxLayout(caixa);
    l->setContentsMargins(0, 0, 0, 0);
    auto *rotulo = new QLabel(legenda, caixa);
    rotulo->setBuddy(campo);
    l->addWidget(rotulo);
    l->addWidget(campo);
    return caixa;
}

// Copies the fields' text and dates as typed, untrimmed; checking them is left to
// ConsultaContas::recusa.
FiltroConsultaContas TFrmConsultaContas::filtro() const {
    FiltroConsultaContas f;
    f.conta = edConta->text();
    f.catec = edCatec->text();
    f.dataIni = evDtINI->date();
    f.dataFim = EvDtFIM->date();
    f.funcao = edFuncao->text();
    f.sub1 = edSub1->text();
    f.sub2 = edSub2->text();
    f.fon = edFon->text();
    f.vinGrupo = edVinGrupo->text();
    f.vinCodigo = edVinGodigo->text();
    return f;
}

void TFrmConsultaContas::BitBtn1Click() {
    const FiltroConsultaContas f = filtro();
    // A refused filter shows its message and puts focus on the widget whose object name the
    // refusal gives. If no child has that name, only the message shows; either way no search runs.
    if (const std::optional<ConsultaContas::Recusa> recusa = ConsultaContas::recusa(f)) {
        ShowMessage(recusa->mensagem);
        if (auto *campo = findChild<QWidget *>(recusa->campo))
            campo->setFocus();
        return;
    }
    try {
        // ConsultaContas::abre fills cdsConsulta inside the wait window; any std::exception it
        // throws lands in the catch below.
        interacao().aguarda(QStringLiteral("Consultando os lançamentos"),
                            [&] { ConsultaContas::abre(*dm, cdsConsulta, f); });
    } catch (const std::exception &erro) {
        // Closing the dataset makes mostraResultado clear the grid instead of leaving the previous
        // result in it.
        cdsConsulta.close();
        mostraResultado();
        // The count of the search before would stand over an empty grid.
        lblStatus->setText(kStatusInicial);
        MostraErro(erro);
        return;
    }
    mostraResultado();
    // The count is recordCount of the new result, e.g. 37 records give "  37  Registros
    // Encontrados...".
    lblStatus->setText(QStringLiteral("  ") + QString::number(cdsConsulta.recordCount()) +
                       QStringLiteral("  Registros Encontrados..."));
    // Focus moves to the results, so the arrow keys scroll them at once.
    grid->setFocus();
}

// Called when edSub1 loses focus. Typing 12 in edSub1 with edSub2 empty makes the range 12 to 12;
// an edSub2 already holding 15 is kept.
void TFrmConsultaContas::edSub1Exit() {
    // One subfunction is asked for by typing it once.
    if (edSub2->text().isEmpty())
        edSub2->setText(edSub1->text());
}

// Rebuilds the whole grid from cdsConsulta: a closed dataset gives zero rows and an open one a row
// per record. Each column's widest text is measured on the way for ajustaColunas.
void TFrmConsultaContas::mostraResultado() {
    grid->clearContents();
    grid->setRowCount(cdsConsulta.isOpen() ? cdsConsulta.recordCount() : 0);
    const QFontMetrics medida = grid->fontMetrics();
    QList<int> larguras(colunas.size(), 0);
    if (cdsConsulta.isOpen()) {
        int linha = 0;
        // Walks every record from the first; the cursor is put back on the first record once the
        // walk ends.
        for (cdsConsulta.first(); !cdsConsulta.eof(); cdsConsulta.next(), ++linha) {
            for (int c = 0; c < colunas.size(); ++c) {
                const QString texto = textoDaCelula(cdsConsulta, colunas[c]);
                auto *item = new QTableWidgetItem(texto);
                if (c == kColunaValor)
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                // Widths are measured with the grid's font, the one the cells draw with.
                larguras[c] = std::max(larguras[c], medida.horizontalAdvance(texto));
                grid->setItem(linha, c, item);
            }
        }
        cdsConsulta.first();
    }
    // Widths must be set before cabeNaTela, which sums columnWidth and m_larguraNome to decide
    // whether the window must widen.
    ajustaColunas(larguras);
    cabeNaTela();
    // The total label is refreshed even when the dataset is closed.
    lblTotal->setText(moeda(ConsultaContas::total(cdsConsulta)));
}

// Sets every column except the name to the larger of its heading's size hint and its widest text
// plus margem. It then records the name's natural width and lets ajustaNome apply it.
void TFrmConsultaContas::ajustaColunas(const QList<int> &largurasDosTextos) {
    // The item view's own margins around a text, and the grid line.
    const int margem =
        2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1) + 2;
    QHeaderView *cabecalho = grid->horizontalHeader();
    for (int c = 0; c < largurasDosTextos.size(); ++c) {
        // A heading hint of 60 and a widest text of 90 with a margem of 6 give 96; a column of
        // short values keeps the heading's 60.
        if (c != kColunaNome)
            cabecalho->resizeSection(
                c, std::max(cabecalho->sectionSizeHint(c), largurasDosTextos[c] + margem));
    }
    // value() gives 0 when the list is shorter, so the heading hint alone then decides. The width
    // is only stored here, because ajustaNome also adds spare width to it.
    m_larguraNome = std::max(cabecalho->sectionSizeHint(kColunaNome),
                             largurasDosTextos.value(kColunaNome) + margem);
    ajustaNome();
}

// Sums every other section and gives the name the larger of its natural width and what the
// viewport has left. A 900-pixel viewport with 700 taken gives a name of natural width 150 all 200
// pixels; a natural 250 stays 250 and the horizontal scroll bar appears.
void TFrmConsultaContas::ajustaNome() {
    // The whole name, and the window's spare width when there is more.
    QHeaderView *cabecalho = grid->horizontalHeader();
    int outras = 0;
    for (int c = 0; c < cabecalho->count(); ++c)
        outras += c == kColunaNome ? 0 : cabecalho->sectionSize(c);
    cabecalho->resizeSection(kColunaNome,
                             std::max(m_larguraNome, grid->viewport()->width() - outras));
}

// Runs only when the dialog is visible and on a screen, so the call from the constructor does
// nothing and widening happens on later searches.
void TFrmConsultaContas::cabeNaTela() {
    // Rows wider than the grid: the window widens, as far as the screen lets it, so that the
    // whole name and the amount after it show without scrolling.
    const QScreen *tela = screen();
    if (!tela || !isVisible())
        return;
    int linha = 0;
    // The natural name width is summed, not the name column's current width, which may already
    // include spare width.
    for (int c = 0; c < grid->horizontalHeader()->count(); ++c)
        linha += c == kColunaNome ? m_larguraNome : grid->columnWidth(c);
    // The grid's frame and the vertical scroll bar a long result brings take their width too.
    const int falta = linha + 2 * grid->frameWidth() +
                      grid->verticalScrollBar()->sizeHint().width() - grid->width();
    // falta is how many pixels the rows need beyond the grid's width; zero or less means
    // everything already fits.
    if (falta <= 0)
        return;
    const QRect area = tela->availableGeometry();
    // moldura is the width of the window's decorations, so largura keeps the whole frame inside
    // the available area. A 909-pixel dialog short of 200 on a 1280 area with a 16-pixel frame
    // becomes min(1109, 1264) = 1109.
    const int moldura = frameGeometry().width() - width();
    const int largura = std::min(width() + falta, area.width() - moldura);
    // A window already as wide as the screen allows stays as it is, and the rows scroll.
    if (largura <= width())
        return;
    resize(largura, height());
    // The frame's left edge is clamped into the available area, so the widened window does not run
    // off the right. The max keeps the upper bound at or above area.left(), as std::clamp
    // requires, when the frame is wider than the area.
    const int x = std::clamp(frameGeometry().left(), area.left(),
                             std::max(area.left(), area.right() - frameGeometry().width()));
    move(x, y());
}

// After the base resize, the name column takes the new spare width.
void TFrmConsultaContas::resizeEvent(QResizeEvent *event) {
    QDialog::resizeEvent(event);
    ajustaNome();
}

bool TFrmConsultaContas::eventFilter(QObject *objeto, QEvent *event) {
    // The name takes the width the grid's visible area has once laid out.
    if (objeto == grid->viewport() && event->type() == QEvent::Resize)
        ajustaNome();
    // Leaving edSub1 by any means, mouse included, fills an empty edSub2.
    if (objeto == edSub1 && event->type() == QEvent::FocusOut)
        edSub1Exit();
    // In the filter fields, Enter, Return and Down move to the next widget and Up to the one
    // before. Returning true keeps these keys from the field and from the dialog, so Enter in a
    // field never runs the search.
    if (event->type() == QEvent::KeyPress && m_campos.contains(qobject_cast<QWidget *>(objeto))) {
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Down:
            focusNextChild();
            return true;
        case Qt::Key_Up:
            focusPreviousChild();
            return true;
        default:
            break;
        }
    }
    // Other events and objects go on to QDialog's handling.
    return QDialog::eventFilter(objeto, event);
}
