#pragma once
#include "products/consulta/ConsultaProduto.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QTableWidget;
class QToolButton;

namespace zv::cadprodutos {

// "Consulta Especificação": the general description text, the photo and the additional codes of
// the current product of the product look-up. btnNext / btnPrior move the look-up's row through
// NavegacaoConsultaProduto and show the next product in a new viewer. Non-modal; frees itself
// when closed.
class TFrmEspecificacao : public QWidget {
    Q_OBJECT
public:
    TFrmEspecificacao(NavegacaoConsultaProduto* consulta, QWidget* dono);

    // Fills the window for the given product (code, texts, additional codes, photo).
    void carrega(int cdProduto);

    QPlainTextEdit* Memo1 = nullptr;
    QLabel* Image1 = nullptr;
    QTableWidget* SgCodigos = nullptr;
    QLabel* LblProduto = nullptr;
    QLabel* LblCod = nullptr;
    QLabel* LblRefer = nullptr;
    QLabel* LblCdBarras = nullptr;
    QLabel* LblFab = nullptr;
    QToolButton* btnPrior = nullptr;
    QToolButton* btnNext = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void navega(bool proximo);

    NavegacaoConsultaProduto* consulta_ = nullptr;
    QPointer<QWidget> dono_;
};

// F12 of the product look-up: a new viewer for the look-up's current product, shown non-modal.
// Returns the viewer (nullptr when no row is current). The look-up must outlive the viewer, or
// close it first (the viewer is a child window of `dono`).
TFrmEspecificacao* AbreEspecificacao(NavegacaoConsultaProduto& consulta, QWidget* dono);

} // namespace zv::cadprodutos
