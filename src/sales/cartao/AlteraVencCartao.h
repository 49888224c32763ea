#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

namespace zv::vendas {

class TPagamentoComposto;

// "Consulta parcela(s) do cartão crédito.": the receivable instalments of one card with their due
// dates. The dates may be changed only in the installation whose company flag (Configuracao.Campo_19)
// is FlagAlteraVencimento.
class TFrmAlteraVencCartao : public QDialog {
    Q_OBJECT
public:
    static inline const QString FlagAlteraVencimento = QStringLiteral("ALTERAVENCCARTAO");

    TFrmAlteraVencCartao(QWidget* dono, TPagamentoComposto& pagamento, int indiceCartao);

    QLabel* lbl1;
    QTableWidget* sgCartao;
    QPushButton* btnConfirmar;
    QPushButton* btnCancelar;
    int posicao;

    bool editavel() const { return m_editavel; }
    void btnConfirmarClick();

private:
    TPagamentoComposto& m_pagamento;
    bool m_editavel = false;
};

} // namespace zv::vendas
