#pragma once
#include "frame/forms/MdRel.h"
#include "platform/report/Dados.h"

#include <QSqlDatabase>
#include <QStringList>

// The stored rows of the slips of one print action, by due date: NumBoleto, NumDocumento,
// dsLancamento, dtEmissao, dtVencimento, valor. Each number is bound on its own.
zv::rel::Dados dadosRecebimentoBoleto(const QSqlDatabase& db, const QStringList& numeros);

// "Confirmação de recebimento do boleto": the slips handed to the customer, who signs for them.
class TFormRelRecebimentoBoleto : public TFrmMdRel {
public:
    TFormRelRecebimentoBoleto(const QString& nomeCliente, QWidget* parent = nullptr);
};
