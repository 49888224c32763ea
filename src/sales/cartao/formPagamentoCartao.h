#pragma once
#include "platform/core/Currency.h"
#include "platform/tef/ConfiguracaoTef.h"
#include "sales/cartao/ConsultasCartao.h"

#include <QDialog>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace zv::vendas {

class TPagamentoComposto;

// "Pagamento com Cartão": adds one card to the payment's card part, typed from a POS machine (F2)
// or authorised by the card-terminal client (F3) or the bank's own client (F7); the two terminal
// buttons are offered only when the TEF settings turn their client on.
class TfrmPagamentoCartao : public QDialog {
    Q_OBJECT
public:
    TfrmPagamentoCartao(QWidget* dono, TPagamentoComposto& pagamento);

    QLineEdit* edtValor;
    QComboBox* cbxAdm;
    QComboBox* cbxCartao;
    QComboBox* cbxTipoPagamento;
    QComboBox* cbxNumParcelas;
    QLineEdit* EdtAutorizacao;
    QPushButton* btnPOS;
    QPushButton* btnTEF;
    QPushButton* btnTefBanese;
    QPushButton* btnCancelar;
    QLabel* lblMensagem;
    QMenu* ppmCartao;

    void carregarAdministradoras();
    void carregarCartoes();
    void btnPOSClick();
    void btnTEFClick();
    void btnTefBaneseClick();

    // The clerk's pick of a registry card for a name the registry does not know (tests replace it).
    using EscolheCartao = std::function<std::optional<int>(QWidget* pai, const QString& nome, const QList<TOpcaoCartao>& cartoes)>;
    static EscolheCartao& escolheCartao();

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void habilitaBotoes(bool habilita);
    std::optional<zv::Currency> valorTerminal();
    void aviso(const QString& texto);
    void aprovado();
    static int tipoTransacaoDe(const QString& tipoPagamento);

    TPagamentoComposto& m_pagamento;
    zv::tef::Configuracao m_cfg;
};

} // namespace zv::vendas
