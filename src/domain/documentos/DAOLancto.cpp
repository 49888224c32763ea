// The column maps of Lancto and IteLcto and their writes: one INSERT text per table, built from
// the columns each path names.
#include "domain/documentos/DAOLancto.h"

#include "domain/documentos/ColunasDocumento.h"
#include "domain/documentos/OrdemItem.h"
#include "platform/db/Consulta.h"
#include "platform/db/Lote.h"
#include "platform/db/MarcaTransacao.h"
#include "platform/db/Transacao.h"
#include "platform/db/Referencias.h"

#include <algorithm>
#include <tuple>
#include <vector>

using zv::dominio::documentos::MapaColunas;
using zv::dominio::documentos::executaPorChave;
using zv::dominio::documentos::PorChave;

namespace {

#define ZV_COLUNA_LANCTO(membro) ZV_COLUNA_DOCUMENTO(TLinhaLancto, membro)

// The map is built on the first call and shared from then on. It opens with the three columns that
// identify a launch, and le takes its SELECT list from it, so a column left out here is not read
// back even if the table has it.
const MapaColunas<TLinhaLancto>& mapaLancto()
{
    static const MapaColunas<TLinhaLancto> mapa(
        QStringLiteral("Lancto"),
        {ZV_COLUNA_LANCTO(dsLancamento), ZV_COLUNA_LANCTO(cdPessoa), ZV_COLUNA_LANCTO(dsStatus), ZV_COLUNA_LANCTO(cdComissao), ZV_COLUNA_LANCTO(dtEmissao),
         ZV_COLUNA_LANCTO(Dt_Efefiva_E_S), ZV_COLUNA_LANCTO(dtDataHora), ZV_COLUNA_LANCTO(nrParcelas), ZV_COLUNA_LANCTO(vlValor), ZV_COLUNA_LANCTO(dsUf),
         ZV_COLUNA_LANCTO(cdTipo), ZV_COLUNA_LANCTO(vlDesconto), ZV_COLUNA_LANCTO(vlAcrescimo), ZV_COLUNA_LANCTO(vlComissao), ZV_COLUNA_LANCTO(cdConvenio),
         ZV_COLUNA_LANCTO(dsFlag), ZV_COLUNA_LANCTO(cdCobranca), ZV_COLUNA_LANCTO(dsObs), ZV_COLUNA_LANCTO(cdTipoCartao), ZV_COLUNA_LANCTO(IND_PGTO),
         ZV_COLUNA_LANCTO(dsCFOP), ZV_COLUNA_LANCTO(NotaDePedido), ZV_COLUNA_LANCTO(dsLancamento_1), ZV_COLUNA_LANCTO(nrChvAcesso),
         ZV_COLUNA_LANCTO(nrProtocolo), ZV_COLUNA_LANCTO(vlFreteConhecimento), ZV_COLUNA_LANCTO(cdPaciente), ZV_COLUNA_LANCTO(cdMedico),
         ZV_COLUNA_LANCTO(cdConvenio_H), ZV_COLUNA_LANCTO(dtMaterial), ZV_COLUNA_LANCTO(nrBaseCalculoIcms), ZV_COLUNA_LANCTO(nrValorIcms),
         ZV_COLUNA_LANCTO(vlIcmsDesonerado), ZV_COLUNA_LANCTO(nrBaseIcmsSub), ZV_COLUNA_LANCTO(nrIcmsSub), ZV_COLUNA_LANCTO(nrAliquotaIcms),
         ZV_COLUNA_LANCTO(vlFrete), ZV_COLUNA_LANCTO(nrFrete), ZV_COLUNA_LANCTO(vlvalorProd), ZV_COLUNA_LANCTO(CFOP_Estendido), ZV_COLUNA_LANCTO(AIDF),
         ZV_COLUNA_LANCTO(dsSerie), ZV_COLUNA_LANCTO(dsModelo), ZV_COLUNA_LANCTO(vlIpi_Nota), ZV_COLUNA_LANCTO(vlDesPAcessorias), ZV_COLUNA_LANCTO(vlSeguro),
         ZV_COLUNA_LANCTO(vlPIS), ZV_COLUNA_LANCTO(vlCOFINS), ZV_COLUNA_LANCTO(Codigo_Municipio), ZV_COLUNA_LANCTO(dsDocContabil),
         ZV_COLUNA_LANCTO(dsEmitente), ZV_COLUNA_LANCTO(NrCod_Sit), ZV_COLUNA_LANCTO(nrPedidoCompra), ZV_COLUNA_LANCTO(dsCancelado),
         ZV_COLUNA_LANCTO(dtCancelamento), ZV_COLUNA_LANCTO(cdImpresso), ZV_COLUNA_LANCTO(dsUsuario), ZV_COLUNA_LANCTO(dtAlteracao),
         ZV_COLUNA_LANCTO(nrReciboCredito), ZV_COLUNA_LANCTO(nrVersao)},
        3);
    return mapa;
}

#undef ZV_COLUNA_LANCTO
#define ZV_COLUNA_ITE_LCTO(membro) ZV_COLUNA_DOCUMENTO(TLinhaIteLcto, membro)

// Works as mapaLancto does, with cdIteLcto as a fourth leading column: number, person and status
// pick out the items of a launch, and cdIteLcto tells one item from another.
const MapaColunas<TLinhaIteLcto>& mapaIteLcto()
{
    static const MapaColunas<TLinhaIteLcto> mapa(
        QStringLiteral("IteLcto"),
        {ZV_COLUNA_ITE_LCTO(dsLancamento), ZV_COLUNA_ITE_LCTO(cdPessoa), ZV_COLUNA_ITE_LCTO(dsStatus), ZV_COLUNA_ITE_LCTO(cdIteLcto), ZV_COLUNA_ITE_LCTO(cdProduto),
         ZV_COLUNA_ITE_LCTO(nrQtd), ZV_COLUNA_ITE_LCTO(vlUnitario), ZV_COLUNA_ITE_LCTO(vlUnitario_Desc), ZV_COLUNA_ITE_LCTO(vlUnitario_Bruto), ZV_COLUNA_ITE_LCTO(nrLote),
         ZV_COLUNA_ITE_LCTO(dsValidade), ZV_COLUNA_ITE_LCTO(dsCFOP), ZV_COLUNA_ITE_LCTO(CFOP_Estendido), ZV_COLUNA_ITE_LCTO(vlCompra),
         ZV_COLUNA_ITE_LCTO(nrCustoAquisicao), ZV_COLUNA_ITE_LCTO(nrCustoVenda), ZV_COLUNA_ITE_LCTO(nrvalorDesconto), ZV_COLUNA_ITE_LCTO(fl_Estoque),
         ZV_COLUNA_ITE_LCTO(dsCancelado), ZV_COLUNA_ITE_LCTO(dsServico), ZV_COLUNA_ITE_LCTO(dsnumserie), ZV_COLUNA_ITE_LCTO(id_Entrega),
         ZV_COLUNA_ITE_LCTO(nrQtdReal_Anterior), ZV_COLUNA_ITE_LCTO(nrSaldoConsignado), ZV_COLUNA_ITE_LCTO(dsNotaConsignado),
         ZV_COLUNA_ITE_LCTO(nrNumeroItem), ZV_COLUNA_ITE_LCTO(nrBaseCalculoIcms), ZV_COLUNA_ITE_LCTO(VLICMS), ZV_COLUNA_ITE_LCTO(nrBaseIcmsSub),
         ZV_COLUNA_ITE_LCTO(nrValorIpi), ZV_COLUNA_ITE_LCTO(nrAliquotaIcms), ZV_COLUNA_ITE_LCTO(nrAliquotaIpi), ZV_COLUNA_ITE_LCTO(vlFrete),
         ZV_COLUNA_ITE_LCTO(vlMargem_Varejo), ZV_COLUNA_ITE_LCTO(vlAtacado), ZV_COLUNA_ITE_LCTO(vlMargem_Atacado), ZV_COLUNA_ITE_LCTO(vlVarejo),
         ZV_COLUNA_ITE_LCTO(nrAliquota_ICMS_SUB), ZV_COLUNA_ITE_LCTO(VlICMS_ST), ZV_COLUNA_ITE_LCTO(MVAST), ZV_COLUNA_ITE_LCTO(CONV_QTD),
         ZV_COLUNA_ITE_LCTO(CONV_CADA_EMBALAGEM), ZV_COLUNA_ITE_LCTO(CONV_UND), ZV_COLUNA_ITE_LCTO(CONV_PRECO_EMB), ZV_COLUNA_ITE_LCTO(nrAliq_Pis),
         ZV_COLUNA_ITE_LCTO(nrAliq_Cofins), ZV_COLUNA_ITE_LCTO(dsPis_CST), ZV_COLUNA_ITE_LCTO(dsCofins_CST), ZV_COLUNA_ITE_LCTO(vlPis), ZV_COLUNA_ITE_LCTO(vlCofins),
         ZV_COLUNA_ITE_LCTO(dsCST), ZV_COLUNA_ITE_LCTO(RED_BC), ZV_COLUNA_ITE_LCTO(dsIPI_CST), ZV_COLUNA_ITE_LCTO(nrBase_IPI), ZV_COLUNA_ITE_LCTO(RED_BCST),
         ZV_COLUNA_ITE_LCTO(vlDespAcessorias), ZV_COLUNA_ITE_LCTO(vlUnitarioSintegra), ZV_COLUNA_ITE_LCTO(vlSeguro), ZV_COLUNA_ITE_LCTO(BCpis),
         ZV_COLUNA_ITE_LCTO(BCCOFINS), ZV_COLUNA_ITE_LCTO(vlIcmsDesonerado), ZV_COLUNA_ITE_LCTO(vlFCP_OP), ZV_COLUNA_ITE_LCTO(vlFCP_ST), ZV_COLUNA_ITE_LCTO(vlFCP_RET),
         ZV_COLUNA_ITE_LCTO(vlSimplesNacional)},
        4);
    return mapa;
}

#undef ZV_COLUNA_ITE_LCTO

// Used by both le methods, since IteLcto repeats the launch's three key columns. Its marks carry
// the column names, unlike PorChave, whose marks are L, P and S; the values bound must follow
// whichever text is used.
const QString kOndeLancto = QStringLiteral(" WHERE dsLancamento = :dsLancamento AND cdPessoa = :cdPessoa AND dsStatus = :dsStatus");

// A launch's new stamp: the writing transaction's random mark, so a launch removed and keyed again
// never carries the stamp an old copy of it was loaded with (never 0, the stamp of a launch stored
// before stamps were kept), and every write of one transaction leaves the same stamp.
qint64 novaVersao(const QSqlDatabase& db)
{
    return zv::db::marcaDaTransacao(db);
}

// The name under which a transaction notes that it stamped the launch.
QString nomeCarimbo(const TChaveDocumento& c)
{
    // For number "1001", person 7 and status "B" this gives "Lancto.nrVersao.1001.7.B". The
    // methods that write the stamp themselves note the same name, so that carimba does not write
    // it a second time.
    return QStringLiteral("Lancto.nrVersao.%1.%2.%3").arg(c.dsLancamento).arg(c.cdPessoa).arg(c.dsStatus);
}

} // namespace

const QStringList& TDAOLancto::colunas() { return mapaLancto().nomes(); }

QList<std::pair<QString, QVariant>> TDAOLancto::valores(const TLinhaLancto& l, const QStringList& colunas)
{
    return mapaLancto().valores(l, colunas);
}

// Writes the key, the columns the caller names, the stamp and the recording moment. A field that
// is filled in l but not named in colunas is not stored, apart from the key and a valid
// dtDataHora.
void TDAOLancto::insere(const QSqlDatabase& db, const TLinhaLancto& l, const QStringList& colunas)
{
    // Names are compared without regard to case, so a column the caller spelled differently is not
    // added twice, which would make the INSERT fail.
    QStringList todas = mapaLancto().comChave(colunas);
    if (!todas.contains(QStringLiteral("nrVersao"), Qt::CaseInsensitive))
        todas << QStringLiteral("nrVersao");
    // Every launch carries the moment it was recorded (the stock card, the stock by period and the
    // reports by hour order and pick launches by it): the server's, unless the writer gives one.
    const QString momento = QStringLiteral("dtDataHora");
    if (!todas.contains(momento, Qt::CaseInsensitive))
        todas << momento;
    // The choice rests on the value, not on the column list: a caller that names dtDataHora but
    // leaves it invalid still gets the server's time.
    const bool doServidor = !l.dtDataHora.isValid();
    TLinhaLancto linha = l;
    // Set on the copy, so an nrVersao the caller filled in is replaced and does not reach the
    // table.
    linha.nrVersao = novaVersao(db);
    // Notes the launch as already stamped. When its items are inserted next in the same
    // transaction, carimba finds the name taken and skips an UPDATE that would write the same
    // value.
    zv::db::primeiraVezNaTransacao(db, nomeCarimbo({l.dsLancamento, l.cdPessoa, l.dsStatus}));
    // With the server's time, the text holds the call zv_agora() in place of a bound mark for
    // dtDataHora.
    const auto [nomes, marcas] = mapaLancto().insercao(
        todas, doServidor ? QList<std::pair<QString, QString>>{{momento, QStringLiteral("zv_agora()")}}
                          : QList<std::pair<QString, QString>>{});
    zv::db::Consulta q(db, QStringLiteral("INSERT INTO Lancto (%1) VALUES (%2)").arg(nomes, marcas));
    const auto valores = mapaLancto().valores(linha, todas);
    // valores still lists dtDataHora, but the statement has no mark for it when the server
    // supplies the time, so that one pair is passed over.
    for (const auto& [nome, valor] : valores)
        if (!doServidor || nome.compare(momento, Qt::CaseInsensitive) != 0)
            q.param(nome, valor);
    q.executa();
    // The person, salesman, cost centre, card brand … the screen chose may have been deleted by
    // another station since: checked after the write, inside the document's transaction.
    zv::db::exigeInseridosNomeadosExistem(db, QStringLiteral("Lancto"), valores, QStringLiteral("o lançamento"));
}

// The stamp changes along with the data, so a copy of the launch read before this write no longer
// matches in reclamaCopia. Only the columns named in colunas are rewritten, besides the stamp.
int TDAOLancto::altera(const QSqlDatabase& db, const TLinhaLancto& l, const QStringList& colunas)
{
    carimba(db, {l.dsLancamento, l.cdPessoa, l.dsStatus});
    return mapaLancto().altera(db, l, colunas);
}

// Reads every mapped column of the one launch; nullopt means that no row has this key.
std::optional<TLinhaLancto> TDAOLancto::le(const QSqlDatabase& db, const TChaveDocumento& chave)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT %1 FROM Lancto").arg(colunas().join(QStringLiteral(", "))) + kOndeLancto);
    q.executa({{"dsLancamento", chave.dsLancamento}, {"cdPessoa", chave.cdPessoa}, {"dsStatus", chave.dsStatus}});
    if (!q.proxima())
        return std::nullopt;
    return mapaLancto().le(q);
}

// Gives a row with just the key filled. The other fields keep their defaults, which do no harm as
// long as the caller names in insere or altera only the columns it has set.
TLinhaLancto TDAOLancto::comChave(const TChaveDocumento& chave)
{
    TLinhaLancto l;
    l.dsLancamento = chave.dsLancamento;
    l.cdPessoa = chave.cdPessoa;
    l.dsStatus = chave.dsStatus;
    return l;
}

const QStringList& TDAOIteLcto::colunas() { return mapaIteLcto().nomes(); }

QList<std::pair<QString, QVariant>> TDAOIteLcto::valores(const TLinhaIteLcto& l, const QStringList& colunas)
{
    return mapaIteLcto().valores(l, colunas);
}

// Inserts the items as one batch with a single column list for all of them, so rows that need
// different columns go in separate calls, as TDAOFabricacao does for the product and its
// components. An empty list returns before anything is stamped.
void TDAOIteLcto::insere(const QSqlDatabase& db, const QList<TLinhaIteLcto>& linhas, const QStringList& colunas)
{
    if (linhas.isEmpty())
        return;
    // Collects each launch once: ten items of one launch give a single key, and so a single stamp.
    QList<TChaveDocumento> chaves;
    for (const TLinhaIteLcto& l : linhas)
        if (!chaves.contains(TChaveDocumento{l.dsLancamento, l.cdPessoa, l.dsStatus}))
            chaves.append({l.dsLancamento, l.cdPessoa, l.dsStatus});
    TDAOLancto::carimba(db, chaves);
    const QStringList todas = mapaIteLcto().comChave(colunas);
    // The entries follow the order of todas, and each row's values are taken in that same order;
    // this is what lines the values up with the column names in the batch.
    const auto entradas = mapaIteLcto().entradas(todas);
    std::vector<QVariantList> valores;
    valores.reserve(size_t(linhas.size()));
    for (const TLinhaIteLcto& l : linhas) {
        QVariantList v;
        v.reserve(entradas.size());
        for (const auto* c : entradas)
            v << c->valor(l);
        valores.push_back(std::move(v));
    }
    zv::db::insereEmLote(db, QStringLiteral("IteLcto"), todas, valores);
    // The check comes after the write and in the same transaction, as for the launch itself, so a
    // failure here lets the caller roll the items back.
    zv::db::exigeInseridosNomeadosExistem(db, QStringLiteral("IteLcto"), todas, valores, QStringLiteral("os itens do lançamento"));
}

// Changing an item counts as changing its launch: the launch gets the new stamp, and a screen
// holding an older copy of the document is refused later.
int TDAOIteLcto::altera(const QSqlDatabase& db, const TLinhaIteLcto& l, const QStringList& colunas)
{
    TDAOLancto::carimba(db, {l.dsLancamento, l.cdPessoa, l.dsStatus});
    return mapaIteLcto().altera(db, l, colunas);
}

// Returns the items in the order sqlOrdemItem defines, or an empty list when the launch has none
// or does not exist.
QList<TLinhaIteLcto> TDAOIteLcto::le(const QSqlDatabase& db, const TChaveDocumento& chave)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT %1 FROM IteLcto").arg(colunas().join(QStringLiteral(", "))) + kOndeLancto +
                               QStringLiteral(" ORDER BY ") + zv::dominio::sqlOrdemItem());
    q.executa({{"dsLancamento", chave.dsLancamento}, {"cdPessoa", chave.cdPessoa}, {"dsStatus", chave.dsStatus}});
    QList<TLinhaIteLcto> r;
    while (q.proxima())
        r << mapaIteLcto().le(q);
    return r;
}

// condicao is SQL text joined straight after the key, so it is either empty or starts with " AND".
// Its values go through valores, under names other than L, P and S, which the key uses. When the
// condition spares the row, the launch stays but carries a new stamp.
int TDAOLancto::excluiDoDocumento(const QSqlDatabase& db, const TChaveDocumento& chave, const QString& condicao,
                                  const QList<std::pair<QString, QVariant>>& valores)
{
    carimba(db, chave);
    return executaPorChave(db, QStringLiteral("DELETE FROM Lancto") + PorChave + condicao, chave, valores);
}

// Moves the Lancto row only; the items follow through TDAOIteLcto::mudaPessoa, which the caller
// has to run with the same old key.
int TDAOLancto::mudaPessoa(const QSqlDatabase& db, const TChaveDocumento& chave, int novaPessoa)
{
    // Stamped under its key before it moves: the launch carries the stamp to the new one.
    carimba(db, chave);
    return executaPorChave(db, QStringLiteral("UPDATE Lancto SET cdPessoa = :NOVA") + PorChave, chave,
                           {{QStringLiteral("NOVA"), novaPessoa}});
}

// Returns 1 when this call cancelled the launch and 0 when it does not exist or was cancelled
// before. In the second case the first moment and reason are kept, because the condition leaves
// the row alone. The reason takes the place of whatever dsObs held.
int TDAOLancto::marcaCancelado(const QSqlDatabase& db, const TChaveDocumento& chave, const QDateTime& momento,
                               const QString& justificativa)
{
    trava(db, chave);
    // The UPDATE below writes nrVersao itself, so the name is noted here to spare a later carimba
    // the same work.
    zv::db::primeiraVezNaTransacao(db, nomeCarimbo(chave));
    // COALESCE: a launch never cancelled has dsCancelado NULL, and NULL <> 'S' is not true.
    return executaPorChave(db,
                           QStringLiteral("UPDATE Lancto SET dsCancelado = 'S', dtCancelamento = :D, dsObs = :OBS, nrVersao = :V")
                               + PorChave + QStringLiteral(" AND COALESCE(dsCancelado, 'N') <> 'S'"),
                           chave,
                           {{QStringLiteral("D"), momento}, {QStringLiteral("OBS"), justificativa}, {QStringLiteral("V"), novaVersao(db)}});
}

// Tells two cases apart: nullopt when there is no such launch, and 0 when the launch exists but
// has no stamp. The result can be kept with a loaded copy and given to reclamaCopia, which also
// reads a NULL stamp as 0.
std::optional<qint64> TDAOLancto::versao(const QSqlDatabase& db, const TChaveDocumento& chave)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT COALESCE(nrVersao, 0) FROM Lancto") + PorChave);
    q.executa({{"L", chave.dsLancamento}, {"P", chave.cdPessoa}, {"S", chave.dsStatus}});
    if (!q.proxima())
        return std::nullopt;
    return q.valor(0).toLongLong();
}

// The lock name holds the person alone, for example "CreditoFornecedor.7", so all credit launches
// of one person share one lock, whatever their numbers.
void TDAOLancto::travaCredito(const QSqlDatabase& db, int cdPessoa)
{
    zv::db::travaAteOFim(db, QStringLiteral("CreditoFornecedor.") + QString::number(cdPessoa));
}

void TDAOLancto::trava(const QSqlDatabase& db, const TChaveDocumento& chave)
{
    // A credit launch after its person's credit lock, which every spending of it holds before it
    // writes the credit's rows.
    if (chave.dsStatus == QLatin1String("Y"))
        travaCredito(db, chave.cdPessoa);
    // The lock is on a name built from the key, not on the row, so it can be taken for a launch
    // that is not stored.
    zv::db::travaAteOFim(db, QStringLiteral("Lancto.%1.%2.%3").arg(chave.dsLancamento).arg(chave.cdPessoa).arg(chave.dsStatus));
}

// Locks every launch first and stamps them afterwards. Sorting makes two transactions that claim
// the same launches ask for them in the same order, so neither holds one launch while it waits for
// another the other side already has. The number is compared as text, so "10" comes before "9";
// only the sameness of the order matters.
void TDAOLancto::reclamaEmOrdem(const QSqlDatabase& db, QList<TChaveDocumento> chaves)
{
    std::sort(chaves.begin(), chaves.end(), [](const TChaveDocumento& a, const TChaveDocumento& b) {
        return std::tie(a.dsLancamento, a.cdPessoa, a.dsStatus) < std::tie(b.dsLancamento, b.cdPessoa, b.dsStatus);
    });
    // std::unique drops only neighbouring equals, which is why the sort has to come before it.
    chaves.erase(std::unique(chaves.begin(), chaves.end()), chaves.end());
    for (const TChaveDocumento& c : chaves)
        trava(db, c);
    carimba(db, chaves);
}

// Claims the launch for a caller that works from a copy it read earlier. Say the copy was read
// with stamp 555 and another transaction has since written 812: the condition nrVersao = 555
// matches no row and the answer is nullopt. Call it before the transaction's other writes to the
// launch, since carimba would already have replaced the stamp the copy holds.
std::optional<qint64> TDAOLancto::reclamaCopia(const QSqlDatabase& db, const TChaveDocumento& chave, std::optional<qint64> versaoLida)
{
    trava(db, chave);
    const qint64 nova = novaVersao(db);
    QList<std::pair<QString, QVariant>> valores{{QStringLiteral("V"), nova}};
    QString condicao = QStringLiteral(" AND COALESCE(dsCancelado, 'N') <> 'S'");
    // Without a version read, the claim asks only that the launch exists and is not cancelled. A
    // version of 0 matches a launch whose stamp is NULL.
    if (versaoLida) {
        condicao += QStringLiteral(" AND COALESCE(nrVersao, 0) = :LIDA");
        valores.append({QStringLiteral("LIDA"), *versaoLida});
    }
    if (executaPorChave(db, QStringLiteral("UPDATE Lancto SET nrVersao = :V") + PorChave + condicao, chave, valores) != 1)
        return std::nullopt;
    // Noted only after the UPDATE took effect: a refused claim has stamped nothing, and must not
    // make a later carimba believe otherwise.
    zv::db::primeiraVezNaTransacao(db, nomeCarimbo(chave));
    return nova;
}

// Turns the refusal of reclamaCopia into an exception carrying the caller's text. A missing
// launch, a cancelled one and one stamped since are not told apart. The new stamp is returned so
// that the caller can bring its copy up to date.
qint64 TDAOLancto::exigeCopiaAtual(const QSqlDatabase& db, const TChaveDocumento& chave, std::optional<qint64> versaoLida,
                                   const QString& recusa)
{
    const std::optional<qint64> nova = reclamaCopia(db, chave, versaoLida);
    if (!nova)
        throw CopiaDesatualizada(recusa);
    return *nova;
}

// Stamps a launch at most once per transaction, however many writes touch it, which is enough
// because novaVersao gives the same value throughout. A key with no row behind it changes nothing
// and raises no error.
void TDAOLancto::carimba(const QSqlDatabase& db, const TChaveDocumento& chave)
{
    // The empty number is tested first, so it is not noted as stamped.
    if (chave.dsLancamento.isEmpty() || !zv::db::primeiraVezNaTransacao(db, nomeCarimbo(chave)))
        return;
    zv::db::Transacao t(db);
    // A credit launch's row after its person's credit lock, in the order trava takes them.
    if (chave.dsStatus == QLatin1String("Y"))
        travaCredito(db, chave.cdPessoa);
    executaPorChave(db, QStringLiteral("UPDATE Lancto SET nrVersao = :V") + PorChave, chave, {{QStringLiteral("V"), novaVersao(db)}});
    t.confirma();
}

// Uses the same order as reclamaEmOrdem, so that transactions stamping several launches reach the
// rows in one sequence. Duplicates may stay in the list: the second one finds its name noted and
// returns at once.
void TDAOLancto::carimba(const QSqlDatabase& db, QList<TChaveDocumento> chaves)
{
    std::sort(chaves.begin(), chaves.end(), [](const TChaveDocumento& a, const TChaveDocumento& b) {
        return std::tie(a.dsLancamento, a.cdPessoa, a.dsStatus) < std::tie(b.dsLancamento, b.cdPessoa, b.dsStatus);
    });
    for (const TChaveDocumento& c : chaves)
        carimba(db, c);
}

// The query given must select dsLancamento, cdPessoa and dsStatus in that order, since the columns
// are read by position. All keys are collected before the first stamp, so that carimba can sort
// them and no UPDATE on Lancto runs in the middle of the reading.
void TDAOLancto::carimbaLidos(const QSqlDatabase& db, const QString& sql, const QList<std::pair<QString, QVariant>>& valores)
{
    zv::db::Consulta q(db, sql);
    for (const auto& [nome, valor] : valores)
        q.param(nome, valor);
    q.executa();
    QList<TChaveDocumento> chaves;
    while (q.proxima()) {
        const TChaveDocumento c{q.valor(0).toString(), q.valor(1).toInt(), q.valor(2).toString()};
        if (!chaves.contains(c))
            chaves.append(c);
    }
    carimba(db, chaves);
}

// The same number and person can exist under several statuses; each of those launches is a row of
// its own and gets its stamp.
void TDAOLancto::carimbaDoNumero(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa)
{
    carimbaLidos(db, QStringLiteral("SELECT dsLancamento, cdPessoa, dsStatus FROM Lancto WHERE dsLancamento = :L AND cdPessoa = :P"),
                 {{QStringLiteral("L"), dsLancamento}, {QStringLiteral("P"), cdPessoa}});
}

// Clears the link and the cancel flag on launches of six statuses. The SELECT that stamps and the
// UPDATE that writes must keep the same status list: a status added only to the UPDATE would
// change launches without renewing their stamp. With dsCancelado NULL, the launch counts as not
// cancelled in marcaCancelado and reclamaCopia.
int TDAOLancto::desvinculaDevolucao(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa)
{
    carimbaLidos(db, QStringLiteral("SELECT dsLancamento, cdPessoa, dsStatus FROM Lancto WHERE dsLancamento = :L AND cdPessoa = :P "
                                    "AND dsStatus IN ('F', 'G', 'K', 'H', 'Q', 'R')"),
                 {{QStringLiteral("L"), dsLancamento}, {QStringLiteral("P"), cdPessoa}});
    return zv::db::executa(db, QStringLiteral("UPDATE Lancto SET dsLancamento_1 = NULL, dsCancelado = NULL WHERE dsLancamento = :L "
                                              "AND cdPessoa = :P AND dsStatus IN ('F', 'G', 'K', 'H', 'Q', 'R')"),
                           {{"L", dsLancamento}, {"P", cdPessoa}});
}

// Finds the launches of this number and person that have an instalment with the given document. It
// answers only once per transaction for the same three values: a second call returns an empty
// list, which then means "already handled" and not "no such launch". A caller that needs the keys
// again has to keep the first answer.
QList<TChaveDocumento> TDAOLancto::daParcela(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa,
                                             const QString& dsDocumento)
{
    if (dsLancamento.isEmpty()
        || !zv::db::primeiraVezNaTransacao(db, QStringLiteral("Parcela.carimbo.%1.%2.%3").arg(dsLancamento).arg(cdPessoa).arg(dsDocumento)))
        return {};
    // The launches by their number and person (the first columns of their key), each one's
    // instalment by its whole key: no plan reaches them through every launch or instalment of the
    // person, whatever the server knows of the tables' sizes.
    zv::db::Consulta q(db, QStringLiteral("SELECT L.dsStatus FROM Lancto L WHERE L.dsLancamento = :L AND L.cdPessoa = :P "
                                          "AND EXISTS (SELECT 1 FROM Parcela P WHERE P.dsLancamento = L.dsLancamento "
                                          "AND P.cdPessoa = L.cdPessoa AND P.dsStatus = L.dsStatus AND P.dsDocumento = :D)"));
    q.executa({{"L", dsLancamento}, {"P", cdPessoa}, {"D", dsDocumento}});
    QList<TChaveDocumento> r;
    while (q.proxima())
        r.append({dsLancamento, cdPessoa, q.valor(0).toString()});
    return r;
}

// For writes to an instalment known by its document rather than by its launch's status. Repeating
// it within a transaction costs little, as daParcela then returns an empty list and nothing is
// stamped.
void TDAOLancto::carimbaDaParcela(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa, const QString& dsDocumento)
{
    carimba(db, daParcela(db, dsLancamento, cdPessoa, dsDocumento));
}

// In these rows cdMedico is matched against the supplier's code, and dsLancamento_1 against the
// receipt's number. Only Lancto rows are deleted here.
int TDAOLancto::excluiComplementares(const QSqlDatabase& db, const QString& dsLancamento, int cdFornecedor)
{
    // partial key: every complementary payable of the goods receipt, found by the receipt's number.
    return zv::db::executa(db, QStringLiteral("DELETE FROM Lancto WHERE dsLancamento_1 = :L AND cdMedico = :F AND dsStatus = 'A'"),
                           {{"L", dsLancamento}, {"F", cdFornecedor}});
}

// The person in chave plays no part in the search. If number "500" with status "B" is stored for
// persons 3 and 9, both with card 12, then a change from 12 to 15 rewrites both launches and
// returns 2.
int TDAOLancto::mudaConvenio(const QSqlDatabase& db, const TChaveDocumento& chave, int cartaoAtual, int novoCartao,
                             const QDate& emissao)
{
    // The card owes the document instead of the person: the key's person stays, the card is matched.
    // The launches of the number (the first column of their key) with the card, the kind and issue
    // date compared here (either in the statement would let it reach them through every launch of
    // the kind, or of the kind issued that day), each then stamped and changed by its whole key.
    zv::db::Consulta lidos(db, QStringLiteral("SELECT dsLancamento, cdPessoa, dsStatus, dtEmissao FROM Lancto WHERE "
                                              "dsLancamento = :LANCAMENTO AND cdConvenio = :ATUAL"));
    lidos.executa({{"LANCAMENTO", chave.dsLancamento}, {"ATUAL", cartaoAtual}});
    QList<TChaveDocumento> chaves;
    // Only the day of dtEmissao is compared, so a time stored with it does not prevent a match. An
    // invalid emissao switches the date test off.
    while (lidos.proxima())
        if (lidos.valor(2).toString() == chave.dsStatus
            && (!emissao.isValid() || zv::db::momentoDe(lidos.valor(3)).date() == emissao))
            chaves.append({lidos.valor(0).toString(), lidos.valor(1).toInt(), lidos.valor(2).toString()});
    carimba(db, chaves);
    int mudadas = 0;
    // The current card is tested again in the UPDATE: a launch whose card changed after the
    // reading above is left as it is and not counted.
    for (const TChaveDocumento& c : chaves)
        mudadas += executaPorChave(db, QStringLiteral("UPDATE Lancto SET cdConvenio = :NOVO") + PorChave
                                           + QStringLiteral(" AND cdConvenio = :ATUAL"),
                                   c, {{QStringLiteral("NOVO"), novoCartao}, {QStringLiteral("ATUAL"), cartaoAtual}});
    return mudadas;
}

// The items are found through the issue date of their launch, so deleting the launches first would
// leave those items with nothing to match and they would remain. The cut-off date itself is
// included, and a launch without an issue date stays.
void TDAOLancto::excluiAjustesAte(const QSqlDatabase& db, const QDate& corte)
{
    // partial key: a purge by kind and date; the items of those launches go first.
    zv::db::executa(db, QStringLiteral("DELETE FROM IteLcto WHERE dsStatus IN ('S', 'T', '6', '7', '+', '-') AND EXISTS (SELECT 1 "
                                       "FROM Lancto L WHERE L.dsLancamento = IteLcto.dsLancamento AND L.cdPessoa = IteLcto.cdPessoa "
                                       "AND L.dsStatus = IteLcto.dsStatus AND L.dtEmissao <= :DATA1)"),
                    {{"DATA1", corte}});
    // partial key: every adjustment launch issued up to the cut-off.
    zv::db::executa(db, QStringLiteral("DELETE FROM Lancto WHERE dsStatus IN ('S', 'T', '6', '7', '+', '-') AND dtEmissao <= :DATA1"),
                    {{"DATA1", corte}});
}

int TDAOLancto::marcaNotaCancelada(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa, const QStringList& tipos)
{
    // The statuses are known beforehand, so each key is stamped directly without a query; a status
    // under which no launch exists simply stamps no row.
    for (const QString& tipo : tipos)
        carimba(db, {dsLancamento, cdPessoa, tipo});
    // marcasIn writes one mark per status and paramLista binds the list under the same TIPO
    // prefix, so both have to work from the same list.
    zv::db::Consulta q(db, QStringLiteral("UPDATE Lancto SET NrCod_Sit = 2 WHERE dsLancamento = :LANCTO AND cdPessoa = :PESSOA "
                                          "AND dsStatus ")
                               + zv::db::marcasIn(QStringLiteral("TIPO"), tipos.size()));
    q.param(QStringLiteral("LANCTO"), dsLancamento).param(QStringLiteral("PESSOA"), cdPessoa).paramLista(QStringLiteral("TIPO"), tipos);
    q.executa();
    return q.linhasAfetadas();
}

// carimbaDoNumero selects by number and person, exactly as the UPDATE does, so every launch
// changed here is also stamped. The count returned covers all statuses together.
int TDAOLancto::marcaTipoCartao(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa, int cdTipoCartao)
{
    // partial key: every launch of the settlement's number and person carries the card kind it was paid with.
    carimbaDoNumero(db, dsLancamento, cdPessoa);
    zv::db::Consulta q(db, QStringLiteral("UPDATE Lancto SET cdTipoCartao = :TIPO WHERE dsLancamento = :LANCAMENTO"
                                          " AND cdPessoa = :PESSOA"));
    q.executa({{"TIPO", cdTipoCartao}, {"LANCAMENTO", dsLancamento}, {"PESSOA", cdPessoa}});
    return q.linhasAfetadas();
}

// With an empty condicao all items of the launch go. The launch row itself stays and is stamped,
// because its content has changed.
int TDAOIteLcto::excluiDoDocumento(const QSqlDatabase& db, const TChaveDocumento& chave, const QString& condicao,
                                   const QList<std::pair<QString, QVariant>>& valores)
{
    TDAOLancto::carimba(db, chave);
    return executaPorChave(db, QStringLiteral("DELETE FROM IteLcto") + PorChave + condicao, chave, valores);
}

// Goes together with TDAOLancto::mudaPessoa, both given the old key. The stamp comes out the same
// whichever runs first: the first call stamps the launch under the old key and notes it, and the
// second finds it noted.
int TDAOIteLcto::mudaPessoa(const QSqlDatabase& db, const TChaveDocumento& chave, int novaPessoa)
{
    TDAOLancto::carimba(db, chave);
    return executaPorChave(db, QStringLiteral("UPDATE IteLcto SET cdPessoa = :NOVA") + PorChave, chave,
                           {{QStringLiteral("NOVA"), novaPessoa}});
}

// Returns the statements without running them. chave is the WHERE text, joined directly after
// :valor and so starting with a space, and :valor is the new number. Both have to be run with the
// same values, or the items would keep the old number and no longer belong to their launch.
QStringList TDAOLancto::textosNumeracao(const QString& chave)
{
    return {QStringLiteral("UPDATE Lancto SET dsLancamento = :valor") + chave,
            QStringLiteral("UPDATE IteLcto SET dsLancamento = :valor") + chave};
}
