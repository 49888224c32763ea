/*
 * Carries out the checks, calculations and writes of the tax registries. A write takes the current
 * connection, opens a transaction, lets the TDAO store change the row, adds an event row and only
 * then confirms. An exception on the way leaves the function before confirma, so neither the row
 * nor its event is kept. Deletes share exclusaoVerificada, which turns the store's answer into an
 * Exclusao. The lookups take the connection from their caller and write nothing.
 */
#include "fiscal/registros/RegrasRegistros.h"

#include "domain/produtos/DAOProduto.h"
#include "frame/data/DModulo.h"
#include "frame/data/LogEventos.h"
#include "frame/session/EstadoLogin.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/core/Erro.h"
#include "platform/core/LimiteNumero.h"
#include "platform/db/Consulta.h"
#include "platform/db/Referencias.h"
#include "platform/db/Transacao.h"

namespace TDAO = TDAORegistrosFiscais;
using zv::Currency;
using zv::db::Transacao;

namespace zv::fiscal::registros {

namespace {

// Asked for again at each write, so the transaction opens on the connection that is current then
// and not on one kept from earlier.
QSqlDatabase conexaoRegistros() { return ConexaoAtual(); }

// Writes through t.db(), so the event belongs to the caller's transaction and stands or falls with
// the record. It has to be called before confirma.
void eventoRegistro(Transacao& t, const QString& texto, const QString& codigo)
{
    LogEventos::registra(texto, codigo, {}, {}, EstadoLogin().codigoUsuario(), QStringLiteral("7"), {}, t.db());
}

// A null scalar is read as no row. The queries passed here select the constant 1, because a
// nullable column could make an existing row look absent.
bool existeLinhaFiscal(const QSqlDatabase& db, const QString& sql, zv::db::Parametros p)
{
    return !zv::db::escalar(db, sql, p).isNull();
}

// Runs a delete in one transaction with its event row. The store's delete refuses a row still named
// elsewhere (the schema's reference list), checked inside the transaction: nothing is written then.
template <class Apaga>
Exclusao exclusaoVerificada(const QString& evento, const QString& codigo, Apaga apaga)
{
    // Both early returns below leave without confirma, so an event row is written only for a
    // delete that took place.
    Transacao t(conexaoRegistros());
    try {
        if (!apaga(t))
            return Exclusao::NaoEncontrado;
    } catch (const zv::db::RegistroEmUso&) {
        // Only the in-use refusal becomes an answer; other exceptions pass through to the caller.
        return Exclusao::EmUso;
    }
    eventoRegistro(t, evento, codigo);
    t.confirma();
    return Exclusao::Excluido;
}

// Turns a refusal into an exception for the writes. They call it before opening their transaction,
// so a refused row never reaches the database.
void exigeAliquotaNaFaixa(const LinhaAliquota& a, bool ipi)
{
    if (const auto recusa = recusaAliquota(a, ipi))
        throw zv::Erro(recusa->mensagem);
}

} // namespace

// Tests the percentages in table order and returns the first refusal, so with both the rate and
// the reduction out of range only the rate is reported. With a rate of 120, an ICMS row is refused
// at the maximum of 100 while an IPI row passes this limit.
std::optional<RecusaAliquota> recusaAliquota(const LinhaAliquota& a, bool ipi)
{
    // The name goes into the refusal message, so it has to match the label the user sees; flag S
    // selects the ISS wording.
    const QString aliquota = ipi                            ? QStringLiteral("Alíquota ( % )")
                             : a.flag == QLatin1String("S") ? QStringLiteral("Alíquota ISS ( % )")
                                                            : QStringLiteral("Alíquota ICMS ( % )");
    const struct {
        CampoAliquota campo;
        double valor;
        QString nome;
        double maximo;
    } faixas[] = {
        {CampoAliquota::Aliquota, a.valor, aliquota, ipi ? zv::LimiteValor : 100},
        {CampoAliquota::Fcp, a.fcp, QStringLiteral("Alíquota FCP ( % )"), 100},
        {CampoAliquota::Reducao, a.reducao, ipi ? QStringLiteral("Redução de IPI ( % )") : QStringLiteral("Redução de ICMS ( % )"), 100},
    };
    for (const auto& f : faixas) {
        // exigeFaixa reports by throwing. Catching it here adds which field failed, so a screen
        // can point to the right box.
        try {
            zv::exigeFaixa(f.valor, f.nome, 0, f.maximo);
        } catch (const zv::Erro& e) {
            return RecusaAliquota{f.campo, e.mensagem()};
        }
    }
    return std::nullopt;
}

QString formataNumero(Currency valor, int casas) { return valor.formata(casas, false); }

Currency aliquotaReduzida(Currency aliquota, Currency reducao)
{
    // Without this test a zero reduction would give back the full rate, 18 x 100 / 100 = 18,
    // instead of zero.
    if (aliquota.ehZero() || reducao.ehZero())
        return {};
    const Currency cem = Currency::deInteiro(100);
    // Multiplying before dividing keeps digits that an early division could round away in fixed
    // point. For 18 and 33,33 the steps are 66,67, then 1200,06, then 12,0006.
    return aliquota * (cem - reducao) / cem;
}

// Removes surplus leading zeros before padding, so different spellings of a code meet in one form:
// 102 and 00102 both give 0102. Codes longer than four digits are not cut: 51021 stays 51021.
QString formataCfop(const QString& texto)
{
    const QString digitos = SoDigitos(texto);
    // Text without digits stops here; otherwise the padding would turn it into 0000.
    if (digitos.isEmpty())
        return {};
    QString sem = digitos;
    // Keeps at least one digit, so 0000 shrinks to 0 and is padded back to 0000.
    while (sem.size() > 1 && sem.startsWith(QLatin1Char('0')))
        sem.remove(0, 1);
    return sem.size() >= 4 ? sem : QString(4 - sem.size(), QLatin1Char('0')) + sem;
}

std::optional<QString> flagAliquota(const QSqlDatabase& db, const QString& codigo)
{
    // COALESCE turns a NULL flag into an empty text, so nullopt can only mean that the code has no
    // row.
    zv::db::Consulta q(db, QStringLiteral("SELECT COALESCE(dsFlag, '') FROM Aliquotas WHERE dsCodTributacao = :Codigo"));
    q.param(QStringLiteral("Codigo"), codigo).executa();
    if (!q.proxima())
        return std::nullopt;
    return q.valor(0).toString();
}

bool aliquotaIPIExiste(const QSqlDatabase& db, const QString& codigo)
{
    return existeLinhaFiscal(db, QStringLiteral("SELECT 1 FROM AliquotasIPI WHERE dsCodTributacao = :Codigo"), {{"Codigo", codigo}});
}

// A row being changed passes its own id as exceto, otherwise it would be reported as a duplicate
// of itself.
bool cestExiste(const QSqlDatabase& db, const QString& cest, qint64 exceto)
{
    return existeLinhaFiscal(db, QStringLiteral("SELECT 1 FROM TB_CEST WHERE CEST = :CEST AND idCEST <> :id LIMIT 1"),
                  {{"CEST", cest}, {"id", exceto}});
}

bool ctmExiste(const QSqlDatabase& db, const QString& ctm, qint64 exceto)
{
    // A CTM is a whole number: 1401 and 01401 are one code.
    QString numero = ctm.trimmed();
    // The query strips the stored side in the same way, so a typed 01401 becomes 1401 and also
    // finds a stored 001401.
    while (numero.startsWith(QLatin1Char('0')))
        numero.remove(0, 1);
    return existeLinhaFiscal(db,
                             QStringLiteral("SELECT 1 FROM ClServico WHERE LTRIM(TRIM(cdClassificacao), '0') = :CODIGO "
                                            "AND cdAtividade <> :id LIMIT 1"),
                             {{"CODIGO", numero}, {"id", exceto}});
}

// On an empty table MAX gives NULL, which COALESCE makes 0, so the first preview is 1. Nothing is
// reserved: another station may take the number first, and the real one is what incluiServico
// returns.
qint64 proximoServico(const QSqlDatabase& db)
{
    return zv::db::escalar(db, QStringLiteral("SELECT COALESCE(MAX(cdAtividade), 0) + 1 FROM ClServico")).toLongLong();
}

// Looks in launches and launch items with one query; a single hit in either is enough. excluiCfop
// does not depend on this answer, since the store checks references inside its own transaction.
bool cfopEmUso(const QSqlDatabase& db, const QString& cdCFOP)
{
    return existeLinhaFiscal(db,
                             QStringLiteral("SELECT 1 FROM Lancto WHERE dsCFOP = :LANCTO UNION ALL "
                                            "SELECT 1 FROM IteLcto WHERE dsCFOP = :ITEM LIMIT 1"),
                             {{"LANCTO", cdCFOP}, {"ITEM", cdCFOP}});
}

bool ctmEmUso(const QSqlDatabase& db, const QString& ctm)
{
    return existeLinhaFiscal(db, QStringLiteral("SELECT 1 FROM Produto WHERE dsMercosul = :CODIGO LIMIT 1"), {{"CODIGO", ctm}});
}

// ---- rates ----

void incluiAliquota(const LinhaAliquota& a)
{
    exigeAliquotaNaFaixa(a, false);
    Transacao t(conexaoRegistros());
    TDAO::incluiAliquota(t, a);
    eventoRegistro(t, QStringLiteral("Inclusão de Aliquotas"), a.codigo);
    t.confirma();
}

// The event carries the code as loaded, not the one in nova, so it names the row that was changed.
// If the store finds the loaded copy stale it throws, and no event is written.
void alteraAliquota(const Carregada<LinhaAliquota>& carregada, const LinhaAliquota& nova)
{
    exigeAliquotaNaFaixa(nova, false);
    Transacao t(conexaoRegistros());
    TDAO::alteraAliquota(t, carregada, nova);
    eventoRegistro(t, QStringLiteral("Alteração de Aliquotas"), carregada.lida.codigo);
    t.confirma();
}

Exclusao excluiAliquota(const QString& codigo)
{
    return exclusaoVerificada(
        QStringLiteral("Exclusão de Aliquotas"), codigo,
        [&](Transacao& t) { return TDAO::excluiAliquota(t, codigo); });
}

void incluiAliquotaIPI(const LinhaAliquota& a)
{
    exigeAliquotaNaFaixa(a, true);
    Transacao t(conexaoRegistros());
    // The event comes before the row here, unlike in the other writes. The order does not matter
    // to the result, because both wait for the same confirma.
    eventoRegistro(t, QStringLiteral("Inclusão de Aliquotas IPI"), a.codigo);
    TDAO::incluiAliquotaIPI(t, a);
    t.confirma();
}

void alteraAliquotaIPI(const Carregada<LinhaAliquota>& carregada, const LinhaAliquota& nova)
{
    // Passing true lifts the upper limit of 100 from the rate only; the reduction keeps it.
    exigeAliquotaNaFaixa(nova, true);
    Transacao t(conexaoRegistros());
    TDAO::alteraAliquotaIPI(t, carregada, nova);
    eventoRegistro(t, QStringLiteral("Alteração de Aliquotas IPI"), carregada.lida.codigo);
    t.confirma();
}

Exclusao excluiAliquotaIPI(const QString& codigo)
{
    return exclusaoVerificada(
        QStringLiteral("Exclusão de Aliquotas IPI"), codigo,
        [&](Transacao& t) { return TDAO::excluiAliquotaIPI(t, codigo); });
}

// ---- tax situations ----

void alteraCodigoST(const Carregada<LinhaCodigoST>& carregada, const LinhaCodigoST& nova)
{
    Transacao t(conexaoRegistros());
    TDAO::alteraCodigoST(t, carregada, nova);
    eventoRegistro(t, QStringLiteral("Alteração de situção Tributaria"), carregada.lida.codigo);
    t.confirma();
}

// ---- CEST ----

qint64 incluiCest(const QString& cest, const QString& descricao)
{
    Transacao t(conexaoRegistros());
    // The id comes from the store and is returned for the caller to find the new row, while the
    // event records the CEST code itself.
    const qint64 id = TDAO::incluiCest(t, cest, descricao);
    eventoRegistro(t, QStringLiteral("Inclusão de CEST"), cest);
    t.confirma();
    return id;
}

void alteraCest(const Carregada<LinhaCest>& carregada, const LinhaCest& nova)
{
    Transacao t(conexaoRegistros());
    TDAO::alteraCest(t, carregada, nova);
    // Uses the new code, so a CEST changed from one code to another is logged under the one it now
    // has.
    eventoRegistro(t, QStringLiteral("Alteração de CEST"), nova.cest);
    t.confirma();
}

Exclusao excluiCest(qint64 idCEST, const QString& cest)
{
    return exclusaoVerificada(
        QStringLiteral("Exclusão de CEST"), cest,
        [&](Transacao& t) { return TDAO::excluiCest(t, idCEST); });
}

// ---- CFOP ----

void incluiCfop(const QString& cdCFOP, const QString& cdSubCFOP, const QString& descricao, const QString& natureza,
                bool alteraEstoque)
{
    Transacao t(conexaoRegistros());
    TDAO::incluiCfop(t, cdCFOP, cdSubCFOP, descricao, natureza, alteraEstoque);
    eventoRegistro(t, QStringLiteral("Inclusão de CFOP"), cdCFOP);
    t.confirma();
}

void alteraCfop(const Carregada<LinhaCfop>& carregada, const LinhaCfop& nova)
{
    Transacao t(conexaoRegistros());
    TDAO::alteraCfop(t, carregada, nova);
    eventoRegistro(t, QStringLiteral("Alteração de CFOP"), carregada.lida.cdCFOP);
    t.confirma();
}

Exclusao excluiCfop(const QString& cdCFOP, const QString& cdSubCFOP)
{
    // Code and sub-code together choose the row to delete, but the event records only the CFOP
    // code.
    return exclusaoVerificada(
        QStringLiteral("Exclusão de CFOP"), cdCFOP,
        [&](Transacao& t) { return TDAO::excluiCfop(t, cdCFOP, cdSubCFOP); });
}

// ---- service codes ----

qint64 incluiServico(const QString& ctm, const QString& descricao)
{
    Transacao t(conexaoRegistros());
    const qint64 id = TDAO::incluiServico(t, ctm, descricao);
    // The event needs the id that the insert produces, so the insert has to come first.
    eventoRegistro(t, QStringLiteral("Inclusão de Cl Serviço"), QString::number(id));
    t.confirma();
    return id;
}

void alteraServico(const Carregada<LinhaServico>& carregada, const LinhaServico& nova)
{
    Transacao t(conexaoRegistros());
    // Products follow the new CTM only when the store answers true and the loaded CTM was not
    // empty. With an empty one, the rename would be asked to match products that have no CTM.
    // Changing 1401 to 1402 moves products from 1401 to 1402 in this same transaction, so codes
    // and products cannot part ways if a later step fails.
    if (TDAO::alteraServico(t, carregada, nova) && !carregada.lida.ctm.isEmpty())
        TDAOProduto::RenomeiaCtm(t, carregada.lida.ctm, nova.ctm);
    eventoRegistro(t, QStringLiteral("Alteração de Cl Serviço"), QString::number(carregada.lida.cdAtividade));
    t.confirma();
}

Exclusao excluiServico(qint64 cdAtividade, const QString& ctm)
{
    return exclusaoVerificada(
        QStringLiteral("Exclusão de classificação fiscal de serviço"), QString::number(cdAtividade),
        [&](Transacao& t) { return TDAO::excluiServico(t, cdAtividade); });
}

// ---- CNAE ----

void incluiCnae(const QString& codigo, const QString& descricao, bool usaNaNfse)
{
    Transacao t(conexaoRegistros());
    TDAO::incluiCnae(t, codigo, descricao, usaNaNfse);
    eventoRegistro(t, QStringLiteral("Inclusão de Código de atividade(CNAE)"), codigo);
    t.confirma();
}

void alteraCnae(const Carregada<LinhaCnae>& carregada, const LinhaCnae& nova)
{
    Transacao t(conexaoRegistros());
    TDAO::alteraCnae(t, carregada, nova);
    eventoRegistro(t, QStringLiteral("Alteração de Código de atividade(CNAE)"), carregada.lida.codigo);
    t.confirma();
}

Exclusao excluiCnae(const QString& codigo)
{
    // The code serves twice, as the key of the row to delete and as the code in the event.
    return exclusaoVerificada(
        QStringLiteral("Exclusão de Código de atividade"), codigo,
        [&](Transacao& t) { return TDAO::excluiCnae(t, codigo); });
}

} // namespace zv::fiscal::registros
