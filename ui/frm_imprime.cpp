/*
 * Builds the statement list window, with one row for each InfoQuadro given, numbered from 01. A
 * click on a row, or Enter or Space on it, ticks that row and opens a modal TFrmQuadro for the
 * same entry. The window keeps its own copy of the entries in m_quadros, and a row's position in
 * the tree is its index into that copy, so the rows must stay in the order they were added. The
 * footer has a help button and a link label. The link's target is read from the settings file on
 * every click, and an empty target brings up an explanatory message instead.
 */
#include "ui/frm_imprime.h"

#include "platform/widgets/icone_pintado.h"

#include "host/ajuda.h"
#include "host/interacao.h"
#include "host/pasta_configuracao.h"
#include "ui/frm_quadro.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// A small sheet with a table, the same on every row.
QIcon iconeLinha() {
    // Painted once in the constructor and shared by every row: a white sheet with a coloured
    // header band and three grey rules, at y = 7, 9 and 11.
    return IconePintado(16, 16, [](QPainter &g) {
        g.setPen(QColor(70, 70, 70));
        g.setBrush(Qt::white);
        g.drawRect(2, 1, 11, 13);
        g.fillRect(3, 2, 10, 3, QColor(0, 123, 123));
        g.setPen(QColor(140, 140, 140));
        for (int y = 7; y <= 12; y += 2)
            g.drawLine(4, y, 11, y);
    });
}

// A filled circle with a bold, centred question mark, painted at the same 24×24 size the help
// button gives its icon.
QIcon iconeAjuda() {
    return IconePintado(24, 24, [](QPainter &g) {
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(0, 123, 123));
        g.drawEllipse(1, 1, 22, 22);
        g.setPen(Qt::white);
        QFont f = g.font();
        f.setBold(true);
        f.setPixelSize(16);
        g.setFont(f);
        g.drawText(QRect(1, 1, 22, 22), Qt::AlignCenter, QStringLiteral("?"));
    });
}

} // namespace

TFrmImprime::TFrmImprime(const QList<InfoQuadro> &quadros, QWidget *parent)
    : QWidget(parent), m_quadros(quadros) {
    setObjectName(QStringLiteral("FrmImprime"));
    setWindowTitle(QStringLiteral("Relação de Quadros do Ensino"));
    resize(701, 421);

    ListView1 = new QTreeWidget;
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setColumnCount(3);
    ListView1->setHeaderLabels(
        {QStringLiteral("Nº"), QStringLiteral("QUADRO"), QStringLiteral("DEMONSTRATIVO")});
    ListView1->setRootIsDecorated(false);
    ListView1->setItemsExpandable(false);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setAllColumnsShowFocus(true);
    QFont fonte = ListView1->font();
    fonte.setFamilies({QStringLiteral("Bookman Old Style"), QStringLiteral("URW Bookman"),
                       QStringLiteral("TeX Gyre Bonum"), QStringLiteral("serif")});
    ListView1->setFont(fonte);
    const QIcon icone = iconeLinha();
    for (int i = 0; i < quadros.size(); ++i) {
        // Row numbers are 1-based and zero-padded to two digits, so index 0 shows "01" and index 9
        // shows "10".
        auto *item = new QTreeWidgetItem(ListView1,
                                         {QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')),
                                          quadros[i].caption, quadros[i].demonstrativo});
        item->setIcon(0, icone);
        // The tick is the list's own mark of a statement opened, not the user's to change.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        // Setting a check state draws the box even without ItemIsUserCheckable. The tick is
        // therefore shown, but only ListView1Click ever sets it.
        item->setCheckState(0, Qt::Unchecked);
    }
    // The tick and the icon share the first column with the number.
    ListView1->setColumnWidth(0, 76);
    ListView1->setColumnWidth(1, 90);
    ListView1->setColumnWidth(2, 520);
    connect(ListView1, &QTreeWidget::itemClicked, this, &TFrmImprime::ListView1Click);
    // By keyboard: the arrows choose a statement, Enter or Space opens it.
    ListView1->installEventFilter(this);
    // With the first row already current, Enter or Space opens it before any arrow key has been
    // pressed.
    if (ListView1->topLevelItemCount() > 0)
        ListView1->setCurrentItem(ListView1->topLevelItem(0));
    // Focus given to the window passes to the list, so the keyboard path works as soon as the
    // window is shown.
    setFocusProxy(ListView1);

    auto *rodape = new QWidget;
    rodape->setObjectName(QStringLiteral("pnRodape"));
    rodape->setFixedHeight(48);
    spHelp = new QToolButton;
    spHelp->setObjectName(QStringLiteral("spHelp"));
    spHelp->setIcon(iconeAjuda());
    spHelp->setIconSize(QSize(24, 24));
    spHelp->setAutoRaise(true);
    spHelp->setToolTip(QStringLiteral("Ajuda"));
    connect(spHelp, &QToolButton::clicked, this, &TFrmImprime::spHelpClick);
    lblPlanilha = new QLabel(
        QStringLiteral("<a href=\"planilha\" style=\"color:#0000ff; text-decoration:underline\">"
                       "Clique aqui para fazer download da Planilha disponibilizada no site da "
                       "KORMAT [Demonstrativo do Ensino - 2018]</a>"));
    lblPlanilha->setObjectName(QStringLiteral("lblPlanilha"));
    lblPlanilha->setTextFormat(Qt::RichText);
    lblPlanilha->setTextInteractionFlags(Qt::LinksAccessibleByMouse |
                                         Qt::LinksAccessibleByKeyboard);
    lblPlanilha->setCursor(Qt::PointingHandCursor);
    // The link's href is not passed on, because lblPlanilhaClick takes no argument and always
    // reads the address from the settings.
    connect(lblPlanilha, &QLabel::linkActivated, this, &TFrmImprime::lblPlanilhaClick);
    auto *linhaRodape = new QHBoxLayout(rodape);
    linhaRodape->setContentsMargins(8, 4, 8, 4);
    linhaRodape->addWidget(spHelp);
    linhaRodape->addSpacing(12);
    linhaRodape->addWidget(lblPlanilha);
    linhaRodape->addStretch();

    auto *coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    coluna->addWidget(ListView1, 1);
    coluna->addWidget(rodape);
}

bool TFrmImprime::eventFilter(QObject *objeto, QEvent *event) {
    if (objeto == ListView1 && event->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(event);
        // Only plain keys are handled, plus keypad ones so that keypad Enter counts. Keys pressed
        // with Ctrl, Shift or Alt fall through to the tree.
        if (tecla->modifiers() == Qt::NoModifier || tecla->modifiers() == Qt::KeypadModifier) {
            switch (tecla->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Space:
                // The current item is selected first because ListView1Click acts only on a current
                // item that is also selected.
                if (QTreeWidgetItem *item = ListView1->currentItem())
                    item->setSelected(true);
                ListView1Click();
                // Returning true keeps the tree from handling the key itself.
                return true;
            default:
                break;
            }
        }
    }
    return QWidget::eventFilter(objeto, event);
}

void TFrmImprime::ListView1Click() {
    // Reads the current item rather than the one clicked, so the same method serves both the
    // itemClicked signal and the key filter.
    QTreeWidgetItem *item = ListView1->currentItem();
    if (!item || !item->isSelected())
        return;
    // The tick is set before the bounds check and remains after the statement window closes.
    item->setCheckState(0, Qt::Checked);
    const int linha = ListView1->indexOfTopLevelItem(item);
    const QList<InfoQuadro> &quadros = m_quadros;
    if (linha < 0 || linha >= quadros.size())
        return;
    // A new window on the stack for each open. exec() blocks until it closes, and the window is
    // destroyed on return.
    TFrmQuadro janela(quadros[linha], this);
    janela.exec();
}

void TFrmImprime::spHelpClick() {
    AbreAjuda(QStringLiteral("::/norv8.htm"));
}

QString TFrmImprime::enderecoPlanilha() {
    // Read again on each click, so an edited settings file takes effect without reopening the
    // window. The value is trimmed, so one made only of spaces counts as empty.
    return NorvIni().value(QStringLiteral("QUELVAR"), QStringLiteral("PlanilhaKormat")).trimmed();
}

QString TFrmImprime::mensagemSemPlanilha() {
    return QStringLiteral("Nenhum endereço foi configurado para a Planilha da KORMAT.\r"
                          "Informe-o na chave PlanilhaKormat da seção QUELVAR do NORV.INI.");
}

void TFrmImprime::lblPlanilhaClick() {
    const QString endereco = enderecoPlanilha();
    if (endereco.isEmpty()) {
        interacao().mensagem(QStringLiteral("Planilha da KORMAT"), mensagemSemPlanilha(),
                             Icone::Informacao);
        return;
    }
    // fromUserInput accepts more than a full URL: a value without a scheme gets one guessed, and a
    // local file path becomes a file URL.
    QDesktopServices::openUrl(QUrl::fromUserInput(endereco));
}
