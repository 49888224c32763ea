#pragma once
#include "domain/classificacao/DAORegistrosFiscais.h"
#include "platform/core/Currency.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

// What the tax registry screens compute, check and write, without widgets. Each write opens its
// own transaction (joining one the caller has open), writes the row through the domain's store
// and the event-log row (option "7", the row's code in the launch field) together, and commits.
namespace zv::fiscal::registros {

using LinhaAliquota = TDAORegistrosFiscais::LinhaAliquota;
using LinhaCodigoST = TDAORegistrosFiscais::LinhaCodigoST;
using LinhaCest = TDAORegistrosFiscais::LinhaCest;
using LinhaCfop = TDAORegistrosFiscais::LinhaCfop;
using LinhaServico = TDAORegistrosFiscais::LinhaServico;
using LinhaCnae = TDAORegistrosFiscais::LinhaCnae;
template <class Linha>
using Carregada = TDAORegistrosFiscais::Carregada<Linha>;

// ---- numbers as the screens write them (a typed one is read by zv::moedaDigitada) ----
// "18,00": the decimal comma, `casas` decimals, no thousands separator.
QString formataNumero(zv::Currency valor, int casas);
// The ICMS rate after a base reduction, both in percent: rate x (100 - reduction) / 100 in fixed
// point (18 and 33,33 give 12,0006); zero when the reduction or the rate is zero.
zv::Currency aliquotaReduzida(zv::Currency aliquota, zv::Currency reducao);
// A CFOP code as stored: its digits left-padded with zeros to 4 ("102" gives "0102"); an empty
// text stays empty.
QString formataCfop(const QString& texto);

// ---- checks ----
// The flag ("C"/"S") of the ICMS/ISS rate registered under the code; none when there is none.
std::optional<QString> flagAliquota(const QSqlDatabase& db, const QString& codigo);
bool aliquotaIPIExiste(const QSqlDatabase& db, const QString& codigo);
// Whether another CEST row (not `exceto`) has the code.
bool cestExiste(const QSqlDatabase& db, const QString& cest, qint64 exceto = 0);
// Whether another service row (not `exceto`) has the CTM, as a whole number (leading zeros aside).
bool ctmExiste(const QSqlDatabase& db, const QString& ctm, qint64 exceto = 0);
// The service code the database will probably give the next row (largest plus one): a preview.
qint64 proximoServico(const QSqlDatabase& db);

// The first percentage of a rate row out of its range, named as its box is: no rate, FCP rate or
// reduction below 0; an ICMS or ISS rate, an FCP rate and a reduction not above 100 (a reduction
// past the whole base would turn the reduced rate negative). An IPI rate has no upper bound here:
// some pass 100 %. None when every one is in range.
enum class CampoAliquota { Aliquota, Fcp, Reducao };
struct RecusaAliquota {
    CampoAliquota campo;
    QString mensagem;
};
std::optional<RecusaAliquota> recusaAliquota(const LinhaAliquota& a, bool ipi);

// ---- writes ----
// A change saves the row the screen loaded (`carregada`): only the columns the user changed, and
// zv::db::CopiaVencida, nothing written, when the row went or another station changed one of them.
// A delete answers EmUso, nothing written, while any row still names the registry's row (the
// schema's reference list, checked inside the delete's transaction).
enum class Exclusao { Excluido, EmUso, NaoEncontrado };

// The rate writes refuse, with zv::Erro and nothing written, a row recusaAliquota refuses.
void incluiAliquota(const LinhaAliquota& a);
void alteraAliquota(const Carregada<LinhaAliquota>& carregada, const LinhaAliquota& nova);
// Refused while a product carries the rate as its ICMS/ISS rate (Produto.dsCodTributacao) or any
// other row names it.
Exclusao excluiAliquota(const QString& codigo);

void incluiAliquotaIPI(const LinhaAliquota& a);
void alteraAliquotaIPI(const Carregada<LinhaAliquota>& carregada, const LinhaAliquota& nova);
// Refused while a product carries the rate as its IPI rate (Produto.cdIPI) or any other row names it.
Exclusao excluiAliquotaIPI(const QString& codigo);

void alteraCodigoST(const Carregada<LinhaCodigoST>& carregada, const LinhaCodigoST& nova);

qint64 incluiCest(const QString& cest, const QString& descricao);
void alteraCest(const Carregada<LinhaCest>& carregada, const LinhaCest& nova);
// Refused while an NCM classification refers to the code (ClFiscal.IdCEST) or any other row names it.
Exclusao excluiCest(qint64 idCEST, const QString& cest);

void incluiCfop(const QString& cdCFOP, const QString& cdSubCFOP, const QString& descricao, const QString& natureza,
                bool alteraEstoque);
void alteraCfop(const Carregada<LinhaCfop>& carregada, const LinhaCfop& nova);
// Refused while a launch or a launch item carries the CFOP (Lancto.dsCFOP, IteLcto.dsCFOP), a
// pre-sale line or a product names it (another row of the same CFOP code staying keeps them named).
Exclusao excluiCfop(const QString& cdCFOP, const QString& cdSubCFOP);
bool cfopEmUso(const QSqlDatabase& db, const QString& cdCFOP);

qint64 incluiServico(const QString& ctm, const QString& descricao);
// The row and, in the same transaction, every product that carried the CTM loaded when the user
// changed it.
void alteraServico(const Carregada<LinhaServico>& carregada, const LinhaServico& nova);
// Refused while a product carries the CTM (Produto.dsMercosul) and no other row of the same CTM
// stays, or any other row names it.
Exclusao excluiServico(qint64 cdAtividade, const QString& ctm);
bool ctmEmUso(const QSqlDatabase& db, const QString& ctm);

void incluiCnae(const QString& codigo, const QString& descricao, bool usaNaNfse);
void alteraCnae(const Carregada<LinhaCnae>& carregada, const LinhaCnae& nova);
// Refused while the store's settings or any other row names the code.
Exclusao excluiCnae(const QString& codigo);

} // namespace zv::fiscal::registros
