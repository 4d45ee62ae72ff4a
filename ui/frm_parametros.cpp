/*
 * Lets the user choose where Quadro 2 takes its forecast values from: the budget or the collection
 * schedule. The choice is stored as "O" or "C" under one key of NorvIni's settings. On each show
 * that does not come from the window system, the stored letter selects a radio button, and the
 * choice then shown is kept. "Sair" writes the letter and accepts the dialog. Esc rejects without
 * writing, and asks first when the choice differs from the one kept.
 */
#include "ui/frm_parametros.h"

#include "host/host_settings.h"
#include "host/interacao.h"
#include "host/mensagens.h"
#include "host/pasta_configuracao.h"
#include "ui/escolha_periodo.h"

#include <QButtonGroup>
#include <QFont>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// The same section and key are read in FormShow and written in Button1Click.
const QString secao = QStringLiteral("QUELVAR");
const QString chave = QStringLiteral("QUADRO2");

} // namespace

TfrmParamentros::TfrmParamentros(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmParamentros"));
    setWindowTitle(QStringLiteral("Parâmetros"));
    // No title-bar buttons: "Sair" is the way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto *cabecalho = new QLabel(QStringLiteral("Parâmetro para o Quadro 2"), this);
    cabecalho->setAlignment(Qt::AlignCenter);
    cabecalho->setMinimumHeight(32);
    PintaCabecalho(cabecalho);
    QFont negrito = cabecalho->font();
    negrito.setBold(true);
    cabecalho->setFont(negrito);

    RadioGroup1 = new QGroupBox(QStringLiteral(" Valores da Previsão "), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    m_itens = new QButtonGroup(this);
    auto *itens = new QVBoxLayout(RadioGroup1);
    const QString textos[] = {QStringLiteral("por &Orçamento"),
                              QStringLiteral("por &Cronograma de Arrecadação")};
    for (int i = 0; i < 2; ++i) {
        auto *item = new QRadioButton(textos[i], RadioGroup1);
        m_itens->addButton(item, i);
        itens->addWidget(item);
    }

    Button1 = new QPushButton(QStringLiteral("&Sair"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TfrmParamentros::Button1Click);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(cabecalho);
    layout->addWidget(RadioGroup1);
    layout->addWidget(Button1, 0, Qt::AlignHCenter);
    // The size is fixed at the layout's hint, at least 300 pixels wide.
    setFixedSize(sizeHint().expandedTo(QSize(300, 0)));
}

TfrmParamentros::~TfrmParamentros() = default;

// Gives -1 while no button is checked.
int TfrmParamentros::RadioGroup1ItemIndex() const {
    return m_itens->checkedId();
}

// An index with no button does nothing, because button returns null.
void TfrmParamentros::setRadioGroup1ItemIndex(int indice) {
    if (QAbstractButton *item = m_itens->button(indice))
        item->setChecked(true);
}

void TfrmParamentros::FormShow() {
    const QString valor = NorvIni().value(secao, chave);
    // An absent value or "O" selects the budget; any other value selects the collection schedule.
    setRadioGroup1ItemIndex(valor.isEmpty() || valor == QLatin1String("O") ? 0 : 1);
    // The index kept here is what keyPressEvent compares against to tell whether the choice
    // changed.
    m_mostrado = RadioGroup1ItemIndex();
    if (QAbstractButton *item = m_itens->checkedButton())
        item->setFocus();
}

void TfrmParamentros::Button1Click() {
    const QString valor = RadioGroup1ItemIndex() == 1 ? QStringLiteral("C") : QStringLiteral("O");
    try {
        // When the write throws, the error is shown and the dialog stays open with the choice
        // unsaved.
        HostSettings ini = NorvIni();
        ini.setValue(secao, chave, valor);
    } catch (const std::exception &erro) {
        MostraErro(erro);
        return;
    }
    accept();
}

void TfrmParamentros::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // Shows that come from the window system, such as restoring a minimized window, do not reread
    // the setting.
    if (!event->spontaneous())
        FormShow();
}

void TfrmParamentros::keyPressEvent(QKeyEvent *event) {
    // Esc leaves without writing; a choice changed is dropped only when the user says so.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        if (RadioGroup1ItemIndex() == m_mostrado ||
            interacao().pergunta(windowTitle(), perguntaDescartar(), false))
            reject();
        return;
    }
    QDialog::keyPressEvent(event);
}
