#pragma once
#include <QString>
#include <QVariant>

namespace zv::db {
class Transacao;
}

// The store of the tax registries' tables (Aliquotas, AliquotasIPI, CodigoST, TB_CEST, CFOP,
// ClServico, CNAE): the only writer of their rows. Every operation runs in the caller's open
// transaction, so a registry's row and its event-log row commit or roll back together. A change
// answers whether it found its row (false: nothing was changed).
namespace TDAORegistrosFiscais {

// An ICMS/ISS or IPI rate as the registries write it (rates in percent).
struct LinhaAliquota {
    QString codigo;
    QString flag; // "C" ICMS, "S" ISS; unused for IPI
    double valor = 0;
    double fcp = 0; // unused for IPI
    double reducao = 0;
    double reduzida = 0;
};

void incluiAliquota(zv::db::Transacao& t, const LinhaAliquota& a);
// Addressed by `a.codigo`; the flag is not changed (a rate keeps its situation).
bool alteraAliquota(zv::db::Transacao& t, const LinhaAliquota& a);
bool excluiAliquota(zv::db::Transacao& t, const QString& codigo);

void incluiAliquotaIPI(zv::db::Transacao& t, const LinhaAliquota& a);
bool alteraAliquotaIPI(zv::db::Transacao& t, const LinhaAliquota& a);
bool excluiAliquotaIPI(zv::db::Transacao& t, const QString& codigo);

// The editable part of an ICMS situation code (the code list itself is fixed).
bool alteraCodigoST(zv::db::Transacao& t, const QString& codigo, const QString& descricao, const QString& lei,
                    double aliquotaCredito, const QString& memo);

// Answers the identity the database gave the row.
qint64 incluiCest(zv::db::Transacao& t, const QString& cest, const QString& descricao);
bool alteraCest(zv::db::Transacao& t, qint64 idCEST, const QString& cest, const QString& descricao);
bool excluiCest(zv::db::Transacao& t, qint64 idCEST);

void incluiCfop(zv::db::Transacao& t, const QString& cdCFOP, const QString& cdSubCFOP, const QString& descricao,
                const QString& natureza, bool alteraEstoque);
bool alteraCfop(zv::db::Transacao& t, const QString& cdCFOP, const QString& cdSubCFOP, const QString& descricao,
                const QString& natureza, bool alteraEstoque);
bool excluiCfop(zv::db::Transacao& t, const QString& cdCFOP, const QString& cdSubCFOP);

// Municipal service tax codes (CTM); the insert answers the identity the database gave the row.
qint64 incluiServico(zv::db::Transacao& t, const QString& ctm, const QString& descricao);
bool alteraServico(zv::db::Transacao& t, qint64 cdAtividade, const QString& ctm, const QString& descricao);
bool excluiServico(zv::db::Transacao& t, qint64 cdAtividade);

void incluiCnae(zv::db::Transacao& t, const QString& codigo, const QString& descricao, bool usaNaNfse);
bool alteraCnae(zv::db::Transacao& t, const QString& codigo, const QString& descricao, bool usaNaNfse);
bool excluiCnae(zv::db::Transacao& t, const QString& codigo);

} // namespace TDAORegistrosFiscais
