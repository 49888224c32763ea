#pragma once
#include "payables/despesas/LancamentoQuitado.h"

class QPlainTextEdit;

namespace zv::pagar {

// "Cadastro de despesas": an expense the store has already paid, entered as a payable settled on
// the payment date (status "A", money out), with its receipt in 40 columns or on the half-page
// form.
class TfrmCdDespesas : public TFrmLancamentoQuitado {
    Q_OBJECT
public:
    explicit TfrmCdDespesas(QWidget* parent = nullptr);

    QCheckBox* ChkContabilidade;
    QPlainTextEdit* Memo1;

    // The 40-column text receipt of the receipt `nr`.
    void ImprimeRecibo40(int nr);

protected:
    QList<PessoaLancamento> listaPessoas(bool soAtivos) const override;
    QStringList listaContas(const QString& linhaBanco) const override;
    QString rotuloPessoa() const override { return QStringLiteral("Credor"); }
    QString tipoPessoa(const QString& ser) const override { return rotuloTipoCredor(ser); }
    int topicoAjuda() const override { return 31; }
    void mostraTipoCusto(const TipoCustoLancamento* tipo) override;
    void imprimeAposGravar() override;
    QString mensagemFalha(const std::exception& e) const override;
    void completaPedido(PedidoLancamentoQuitado& p) const override;
};

} // namespace zv::pagar
