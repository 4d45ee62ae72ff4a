#pragma once

#include <QFrame>
#include <QString>

// A one-line text that never shows a word cut in half: when it does not fit its width it ends
// in "…", and then the whole text is its tooltip. Meant for panels of a fixed width, such as
// those of a status bar.
class RotuloElidido : public QFrame {
    Q_OBJECT
public:
    explicit RotuloElidido(QWidget *parent = nullptr);

    QString text() const { return m_texto; }
    void setText(const QString &texto);
    Qt::Alignment alignment() const { return m_alinhamento; }
    void setAlignment(Qt::Alignment alinhamento);

    // What is painted at the present width.
    QString textoVisivel() const;
    bool elidido() const { return textoVisivel() != m_texto; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void atualizaDica();

    QString m_texto;
    Qt::Alignment m_alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
};
