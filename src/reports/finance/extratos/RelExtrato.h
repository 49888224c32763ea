#pragma once
#include "frame/forms/MdRel.h"
#include "reports/finance/extratos/Extrato.h"

// The statement print of a customer ("Extrato Cliente", TfrmRelExtCliente) or a supplier
// ("Extrato Fornecedor", TfrmRelExtFornecedor): one line per row with the "Compras" half and the
// "Pagamentos" half (date, document, amount, kind), the period and the person in the header; no
// totals.
class TfrmRelExtrato : public TFrmMdRel {
    Q_OBJECT
public:
    TfrmRelExtrato(bool fornecedor, QWidget* parent = nullptr);

    // The rows to print and the header's texts.
    void preenche(const QList<zv::relfinanceiro::LinhaConsultaExtrato>& linhas, const QDate& de, const QDate& ate,
                  const QString& nome, const QString& codigo);

    zv::rel::Elemento *QrlPeriodo, *QrlPessoa, *QrlCodigo;

private:
    bool m_fornecedor;
};
