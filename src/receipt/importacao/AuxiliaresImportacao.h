#pragma once
#include <QSqlDatabase>
#include <QString>

// The invoice number and person helpers of the supplier NF-e import (widget-free but for the
// recipient question, which goes through the message service).
namespace zv::recebimento::importacao {

// The characters of the recipient's document (CNPJ, letters kept, or CPF) against those of the store's CNPJ.
bool mesmoDestinatario(const QString& documento, const QString& cnpjLoja);
// confirmaDestinatario: true for the store's own CNPJ; otherwise asks "Essa nota foi emitida para
// outro CNPJ(destinatário). Deseja continuar mesmo assim?" and answers the reply.
bool confirmaDestinatario(const QString& documento);

// adicionarPontoLancamento: the number unchanged while the person holds fewer than two purchase
// launches ("C") under it, otherwise followed by ".".
QString adicionarPontoLancamento(const QSqlDatabase& db, const QString& nota, int cdPessoa);

// Fill one company column of the person only where it is blank.
void CompletaRazaoSocial(const QSqlDatabase& db, int cdPessoa, const QString& razao);
void CompletaInscricaoEstadual(const QSqlDatabase& db, int cdPessoa, const QString& inscricao);
void CompletaCNPJ(const QSqlDatabase& db, int cdPessoa, const QString& cnpj);

} // namespace zv::recebimento::importacao
