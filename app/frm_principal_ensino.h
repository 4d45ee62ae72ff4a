#pragma once

#include <QMainWindow>
#include <QStringList>

class FocoColorido;
class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QToolButton;
class RotuloElidido;
class TFrmImprime;

// The main window: an MDI parent with the banner, the "Ensino" group with "&Demonstrativos",
// the menu of the settings windows and the account query, and the status bar with the
// municipality, the user and the version. It is started by the host's main module with the
// launch token as argument 1 and the user's name as argument 3.
class TFrmPrincipalEnsino : public QMainWindow {
    Q_OBJECT
public:
    explicit TFrmPrincipalEnsino(const QStringList &argumentos, QWidget *parent = nullptr);
    ~TFrmPrincipalEnsino() override;

    static QString tokenLancamento() { return QStringLiteral("EN"); }
    static QString palavraPacote() { return QStringLiteral("PACOTE"); }
    static QString captionInicial() { return QStringLiteral("Módulo de Ensino - {PCASP}"); }
    static QString tituloAcerto() { return QStringLiteral("Acerto das contas bancárias"); }
    static QString mensagemToken() {
        return QStringLiteral("Este programa só pode ser executado pelo Módulo Principal !");
    }
    // The launch-token check: false, after telling the user, when argument 1 is not the token;
    // the program must then end.
    static bool TokenValido(const QStringList &argumentos);

    bool FormCreate();
    void FormShow();
    void SpeedButton9Click();
    void SpeedButtonIndicesClick();
    void SpeedButton1Click();
    void ConfiguraoparaoQuadro21Click();
    void AcDefineAssinaExecute();
    void ConsultaparaConferencia1Click();

    QString textoStatus(int painel) const;
    RotuloElidido *painelStatus(int painel) const;
    TFrmImprime *listaAberta() const; // the statement list when it is open
    QMdiArea *mdiArea() const { return m_mdi; }

    QToolButton *SpeedButton1 = nullptr;       // close button of the banner
    QToolButton *SpeedButton9 = nullptr;       // "&Demonstrativos"
    QToolButton *SpeedButtonIndices = nullptr; // "Índices": the legal minimums
    QAction *AcDefineAssina = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void montaMenu();
    QWidget *montaFaixa();
    QWidget *montaGrupo();
    void montaStatus();

    QStringList m_argumentos;
    QMdiArea *m_mdi = nullptr;
    QList<RotuloElidido *> m_status;
    FocoColorido *m_foco = nullptr;
    bool m_mostrado = false;
};
