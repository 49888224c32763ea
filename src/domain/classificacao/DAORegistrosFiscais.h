#pragma once
#include "platform/db/CopiaRegistro.h"

#include <QString>
#include <QVariant>

namespace zv::db {
class Transacao;
}

// The store of the tax registries' tables (Aliquotas, AliquotasIPI, CodigoST, TB_CEST, CFOP,
// ClServico, CNAE): the only writer of their rows. Every operation runs in the caller's open
// transaction, so a registry's row and its event-log row commit or roll back together. A change
// saves a row the screen loaded earlier: it writes only the columns the user changed and throws
// zv::db::CopiaVencida, with nothing written, when the row went or another station changed one of
// those columns since (zv::db::gravaAlteracoes). A delete of a row still named elsewhere (the
// schema's reference list: products naming a rate, launches naming a CFOP …) throws
// zv::db::RegistroEmUso, nothing deleted.
namespace TDAORegistrosFiscais {

// A row as the screen loaded it: as read from the list and as its boxes show it (rates rounded to
// the box's decimals).
template <class Linha>
struct Carregada {
    Linha lida;
    Linha mostrada;
};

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
// Addressed by the code loaded; the flag is not changed (a rate keeps its situation).
void alteraAliquota(zv::db::Transacao& t, const Carregada<LinhaAliquota>& carregada, const LinhaAliquota& nova);
bool excluiAliquota(zv::db::Transacao& t, const QString& codigo);

void incluiAliquotaIPI(zv::db::Transacao& t, const LinhaAliquota& a);
void alteraAliquotaIPI(zv::db::Transacao& t, const Carregada<LinhaAliquota>& carregada, const LinhaAliquota& nova);
bool excluiAliquotaIPI(zv::db::Transacao& t, const QString& codigo);

// The editable part of an ICMS situation code (the code list itself is fixed).
struct LinhaCodigoST {
    QString codigo;
    QString descricao;
    QString lei;
    double aliquotaCredito = 0;
    QString memo;
};
void alteraCodigoST(zv::db::Transacao& t, const Carregada<LinhaCodigoST>& carregada, const LinhaCodigoST& nova);

struct LinhaCest {
    qint64 idCEST = 0;
    QString cest;
    QString descricao;
};
// Answers the identity the database gave the row.
qint64 incluiCest(zv::db::Transacao& t, const QString& cest, const QString& descricao);
void alteraCest(zv::db::Transacao& t, const Carregada<LinhaCest>& carregada, const LinhaCest& nova);
bool excluiCest(zv::db::Transacao& t, qint64 idCEST);

struct LinhaCfop {
    QString cdCFOP;
    QString cdSubCFOP;
    QString descricao;
    QString natureza;
    // FL_AlterarEstoque as stored: null (read as "altera"), 1 or 0.
    QVariant alteraEstoque;
};
void incluiCfop(zv::db::Transacao& t, const QString& cdCFOP, const QString& cdSubCFOP, const QString& descricao,
                const QString& natureza, bool alteraEstoque);
void alteraCfop(zv::db::Transacao& t, const Carregada<LinhaCfop>& carregada, const LinhaCfop& nova);
bool excluiCfop(zv::db::Transacao& t, const QString& cdCFOP, const QString& cdSubCFOP);

// Municipal service tax codes (CTM); the insert answers the identity the database gave the row.
struct LinhaServico {
    qint64 cdAtividade = 0;
    QString ctm;
    QString descricao;
};
qint64 incluiServico(zv::db::Transacao& t, const QString& ctm, const QString& descricao);
// Answers whether the CTM itself changed.
bool alteraServico(zv::db::Transacao& t, const Carregada<LinhaServico>& carregada, const LinhaServico& nova);
bool excluiServico(zv::db::Transacao& t, qint64 cdAtividade);

struct LinhaCnae {
    QString codigo;
    QString descricao;
    bool usaNaNfse = false;
};
void incluiCnae(zv::db::Transacao& t, const QString& codigo, const QString& descricao, bool usaNaNfse);
void alteraCnae(zv::db::Transacao& t, const Carregada<LinhaCnae>& carregada, const LinhaCnae& nova);
bool excluiCnae(zv::db::Transacao& t, const QString& codigo);

} // namespace TDAORegistrosFiscais
