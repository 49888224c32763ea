#pragma once
#include "payables/despesas/LancamentoQuitado.h"

namespace zv::pagar {

// "Cadastro de receitas": a revenue the store has already received, entered as a receivable
// settled on the receipt date (status "B", money in), with PIX and bank transfer besides the
// expense screen's means, and its graphic receipt.
class TFrmCdReceitas : public TFrmLancamentoQuitado {
    Q_OBJECT
public:
    explicit TFrmCdReceitas(QWidget* parent = nullptr);

    QLineEdit* edtPix;
    QLineEdit* edtTransf;

    void HabilitaBanco() override;

protected:
    QList<PessoaLancamento> listaPessoas(bool soAtivos) const override;
    QStringList listaContas(const QString& linhaBanco) const override;
    QString rotuloPessoa() const override { return QStringLiteral("Devedor"); }
    QString tipoPessoa(const QString& ser) const override { return rotuloTipoDevedor(ser); }
    int topicoAjuda() const override { return 73; }
    ValoresLancamentoQuitado valores() const override;
    zv::Currency valorBancarioDigitado() const override;
    void imprimeAposGravar() override;
    QString mensagemFalha(const std::exception& e) const override;
};

} // namespace zv::pagar
