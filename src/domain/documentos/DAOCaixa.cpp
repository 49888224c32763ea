/*
 * Writes, moves and deletes Caixa rows, in batches for inserts and by document key or receipt
 * number for the rest. A single static column map supplies the names, markers and values of an
 * insert, so the three follow the same order. The methods that work on one document stamp its
 * launch through TDAOLancto before they touch its rows; undoing a receipt does the same for each
 * document the receipt names. Nothing here opens or commits a transaction, so stamp and write hold
 * together only inside the one the caller has open.
 */
#include "domain/documentos/DAOCaixa.h"

#include "domain/documentos/ColunasDocumento.h"
#include "domain/documentos/DAOLancto.h"
#include "platform/db/Consulta.h"
#include "platform/db/Dialeto.h"
#include "platform/db/Lote.h"
#include "platform/db/Referencias.h"

#include <QRegularExpression>
#include <algorithm>

using zv::dominio::documentos::executaPorChave;
using zv::dominio::documentos::PorChave;
using zv::dominio::documentos::MapaColunas;

namespace {

#define ZV_COLUNA_CAIXA(membro) ZV_COLUNA_DOCUMENTO(TLinhaCaixa, membro)

// No key column: the row's identity cdCaixa is the database's.
const MapaColunas<TLinhaCaixa>& mapaCaixa()
{
    // Built once, on the first call, and shared afterwards. dtDataHora is not listed because
    // insere adds it to the statement itself; listing it here as well could name the column twice.
    static const MapaColunas<TLinhaCaixa> mapa(
        QStringLiteral("Caixa"),
        {ZV_COLUNA_CAIXA(dsLancamento), ZV_COLUNA_CAIXA(cdPessoa), ZV_COLUNA_CAIXA(dtEfetiva), ZV_COLUNA_CAIXA(dsStatus), ZV_COLUNA_CAIXA(cdPessoa_1),
         ZV_COLUNA_CAIXA(dtData), ZV_COLUNA_CAIXA(nrRecibo), ZV_COLUNA_CAIXA(vlValor), ZV_COLUNA_CAIXA(dsDeb_Cred), ZV_COLUNA_CAIXA(dsExtenso),
         ZV_COLUNA_CAIXA(dsCaixa), ZV_COLUNA_CAIXA(cdTurno), ZV_COLUNA_CAIXA(cd_Caixa), ZV_COLUNA_CAIXA(dsFlag), ZV_COLUNA_CAIXA(dstPag),
         ZV_COLUNA_CAIXA(dsContaCredito), ZV_COLUNA_CAIXA(cdParticipante)},
        0);
    return mapa;
}

#undef ZV_COLUNA_CAIXA

// SQL matches unquoted column names without regard to case, so a caller's spelling of the name
// must not decide whether dtDataHora is written.
bool ehEfetiva(const QString& coluna) { return coluna.compare(QLatin1String("dtEfetiva"), Qt::CaseInsensitive) == 0; }

} // namespace

const QStringList& TDAOCaixa::Colunas() { return mapaCaixa().nomes(); }

QStringList TDAOCaixa::ColunasComuns()
{
    // Because dtEfetiva is in this list, an insert that uses it writes dtDataHora too. nrRecibo,
    // cd_Caixa, dsFlag, dstPag, dsContaCredito and cdParticipante are left for the caller to add.
    return {QStringLiteral("dsLancamento"), QStringLiteral("cdPessoa"),   QStringLiteral("dtEfetiva"),
            QStringLiteral("dsStatus"),     QStringLiteral("cdPessoa_1"), QStringLiteral("dtData"),
            QStringLiteral("vlValor"),      QStringLiteral("dsDeb_Cred"), QStringLiteral("dsExtenso"),
            QStringLiteral("dsCaixa"),      QStringLiteral("cdTurno")};
}

void TDAOCaixa::insere(const QSqlDatabase& db, const TLinhaCaixa& linha, const TEscritaCaixa& escrita)
{
    insere(db, QList<TLinhaCaixa>{linha}, escrita);
}

void TDAOCaixa::insere(const QSqlDatabase& db, const QList<TLinhaCaixa>& linhas, const TEscritaCaixa& escrita)
{
    // With no rows there is nothing to stamp, and a VALUES list without a row would not be valid
    // SQL.
    if (linhas.isEmpty())
        return;
    // Keys are collected without repeats, so a sale that writes three rows under one key hands
    // that key over once.
    QList<TChaveDocumento> chaves;
    for (const TLinhaCaixa& l : linhas)
        if (!chaves.contains(TChaveDocumento{l.dsLancamento, l.cdPessoa, l.dsStatus}))
            chaves.append({l.dsLancamento, l.cdPessoa, l.dsStatus});
    TDAOLancto::carimba(db, chaves);
    QList<std::pair<QString, QString>> expressoes;
    // The server's clock replaces the marker of dtEfetiva with a function call, so the dtEfetiva
    // held in the row is not stored. The binding loop below has to skip it for the same reason.
    if (escrita.efetivaDoServidor)
        expressoes.append({QStringLiteral("dtEfetiva"), QStringLiteral("zv_agora()")});
    auto [nomes, marcas] = mapaCaixa().insercao(escrita.colunas, expressoes);
    // dtDataHora is the moment of the entry, the one the cash list's hour window reads: the same
    // moment as dtEfetiva whenever the write carries one.
    const bool comEfetiva = std::any_of(escrita.colunas.cbegin(), escrita.colunas.cend(), ehEfetiva);
    // True only when the moment comes from the row. dtDataHora then needs one more bound value per
    // row; with the server's clock it is a second zv_agora() and binds nothing.
    const bool dataHoraLigada = comEfetiva && !escrita.efetivaDoServidor;
    if (comEfetiva) {
        nomes += QStringLiteral(", dtDataHora");
        marcas += escrita.efetivaDoServidor ? QStringLiteral(", zv_agora()") : QStringLiteral(", :dtDataHora");
    }
    // Several rows per statement (a sale writes two or three), each marker positional.
    static const QRegularExpression marca(QStringLiteral(":[A-Za-z_][A-Za-z0-9_]*"));
    // Named markers would repeat from row to row, so each becomes a question mark: ":cdPessoa,
    // zv_agora()" turns into "(?, zv_agora())". The function call survives because the pattern
    // needs a leading colon.
    const QString linhaMarcas = QLatin1Char('(') + QString(marcas).replace(marca, QStringLiteral("?")) + QLatin1Char(')');
    // The extra one is room for dtDataHora. When that is not bound the count is one too high,
    // which only makes the batches a little smaller.
    const qsizetype porLinha = std::max<qsizetype>(1, escrita.colunas.size() + 1);
    // Keeps a statement under the database's limit of bound values. The 11 common columns count as
    // 12 values a row, so a limit of 1200 would allow 100 rows, if LinhasPorComando is not lower.
    // The clamp needs LinhasPorComando to be at least 1.
    const qsizetype porComando = std::clamp<qsizetype>(
        (zv::db::ehSQLite(db) ? zv::db::ValoresPorComandoSQLite : zv::db::ValoresPorComandoPostgres) / porLinha, 1,
        zv::db::LinhasPorComando);
    QStringList nomesEscritos;
    std::vector<QVariantList> escritas;
    escritas.reserve(size_t(linhas.size()));
    for (qsizetype inicio = 0; inicio < linhas.size(); inicio += porComando) {
        // The last batch takes what is left: 250 rows at 100 a batch go as 100, 100 and 50. The
        // statement text depends on this count, so it is built again for each batch.
        const qsizetype n = std::min(porComando, linhas.size() - inicio);
        QStringList valores;
        for (qsizetype r = 0; r < n; ++r)
            valores << linhaMarcas;
        zv::db::Consulta q(db, QStringLiteral("INSERT INTO Caixa (%1) VALUES %2").arg(nomes, valores.join(QStringLiteral(", "))));
        // Runs on through all rows of the statement, since the question marks are counted from its
        // start and not from the start of each row.
        int posicao = 0;
        for (qsizetype r = 0; r < n; ++r) {
            QVariant efetiva;
            QVariantList escritaLinha;
            // Each row yields the same names, so one copy is kept and it describes every entry of
            // escritas when the check runs at the end.
            nomesEscritos.clear();
            for (const auto& [nome, valor] : mapaCaixa().valores(linhas.at(inicio + r), escrita.colunas)) {
                nomesEscritos << nome;
                escritaLinha << valor;
                if (ehEfetiva(nome))
                    efetiva = valor;
                // A dtEfetiva filled by the server has no question mark. Binding it would shift
                // every later value by one position.
                if (!(escrita.efetivaDoServidor && ehEfetiva(nome)))
                    q.paramPosicional(posicao++, valor);
            }
            // Bound last because dtDataHora was appended after the mapped columns.
            if (dataHoraLigada)
                q.paramPosicional(posicao++, efetiva);
            escritas.push_back(std::move(escritaLinha));
        }
        q.executa();
    }
    // The operator, the person and the receipt the rows name, checked after the write.
    zv::db::exigeInseridosNomeadosExistem(db, QStringLiteral("Caixa"), nomesEscritos, escritas, QStringLiteral("o caixa"));
}

int TDAOCaixa::excluiDoDocumento(const QSqlDatabase& db, const TChaveDocumento& chave, const QString& condicao,
                                 const QList<std::pair<QString, QVariant>>& valores)
{
    TDAOLancto::carimba(db, chave);
    // condicao is joined to the text as it stands, right after the key's WHERE, so it must be
    // empty or begin with " AND".
    return executaPorChave(db, QStringLiteral("DELETE FROM Caixa") + PorChave + condicao, chave, valores);
}

QList<TDAOCaixa::Removida> TDAOCaixa::excluiDoDocumentoLendo(const QSqlDatabase& db, const TChaveDocumento& chave,
                                                             const QString& condicao,
                                                             const QList<std::pair<QString, QVariant>>& valores)
{
    TDAOLancto::carimba(db, chave);
    // RETURNING makes the delete report its own rows, so what is answered is exactly what was
    // removed, with no gap between a read and a delete.
    zv::db::Consulta q(db, QStringLiteral("DELETE FROM Caixa") + PorChave + condicao
                               + QStringLiteral(" RETURNING cdCaixa, dtData, vlValor"));
    // L, P and S are the markers of PorChave, so a marker inside condicao needs another name.
    q.param(QStringLiteral("L"), chave.dsLancamento).param(QStringLiteral("P"), chave.cdPessoa).param(QStringLiteral("S"), chave.dsStatus);
    for (const auto& [nome, valor] : valores)
        q.param(nome, valor);
    q.executa();
    QList<std::pair<qint64, Removida>> lidas;
    while (q.proxima())
        lidas.append({q.valor(0).toLongLong(), {zv::db::momentoDe(q.valor(1)).date(), zv::Currency::deVariant(q.valor(2))}});
    // RETURNING promises no order. cdCaixa is generated by the database, so sorting on it restores
    // the order of writing; it is dropped afterwards.
    std::sort(lidas.begin(), lidas.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<Removida> r;
    for (const auto& l : lidas)
        r << l.second;
    return r;
}

int TDAOCaixa::mudaPessoa(const QSqlDatabase& db, const TChaveDocumento& chave, int novaPessoa)
{
    TDAOLancto::carimba(db, chave);
    // The key still holds the old person, which the WHERE needs to find the rows; the new one
    // travels under its own marker.
    return executaPorChave(db, QStringLiteral("UPDATE Caixa SET cdPessoa = :NOVA") + PorChave, chave, {{QStringLiteral("NOVA"), novaPessoa}});
}

int TDAOCaixa::reduzVendaPrazo(const QSqlDatabase& db, const TChaveDocumento& chave, zv::Currency diferenca)
{
    TDAOLancto::carimba(db, chave);
    // The subtraction is done on the stored value: 100.00 with a difference of 15.00 becomes
    // 85.00, and a negative difference raises it. Only rows whose dsExtenso is still 'Vend Prazo'
    // match, so 0 means there was none.
    return executaPorChave(db, QStringLiteral("UPDATE Caixa SET vlValor = vlValor - :DIFERENCA") + PorChave + QStringLiteral(" AND dsExtenso = :EXTENSO"),
                           chave, {{QStringLiteral("DIFERENCA"), diferenca.paraVariant()}, {QStringLiteral("EXTENSO"), QStringLiteral("Vend Prazo")}});
}

void TDAOCaixa::desfazRecibo(const QSqlDatabase& db, int nrRecibo)
{
    // Must come first: the keys are found through nrRecibo, which the statements below clear or
    // delete.
    TDAOLancto::carimbaLidos(db, QStringLiteral("SELECT DISTINCT dsLancamento, cdPessoa, dsStatus FROM Caixa WHERE nrRecibo = :R"),
                             {{QStringLiteral("R"), nrRecibo}});
    // The two updates clear nrRecibo on the rows to keep, which saves them from the final delete.
    // COALESCE matters for a NULL dsCaixa: a bare <> would not be true for it, and the row would
    // be deleted instead of reset.
    zv::db::executa(db, QStringLiteral("UPDATE Caixa SET dsExtenso = 'Vend Prazo', nrRecibo = NULL WHERE nrRecibo = :R "
                                       "AND dsDeb_Cred = 'C' AND COALESCE(dsCaixa, '') <> 'Recebimento de Contas'"),
                    {{"R", nrRecibo}});
    zv::db::executa(db, QStringLiteral("UPDATE Caixa SET dsExtenso = 'Compra Prazo', nrRecibo = NULL WHERE nrRecibo = :R "
                                       "AND dsDeb_Cred = 'D' AND COALESCE(dsCaixa, '') <> 'Pagamento de Contas'"),
                    {{"R", nrRecibo}});
    // Takes what still carries the number, such as the 'Recebimento de Contas' and 'Pagamento de
    // Contas' rows. Run any earlier, it would also remove the sales and purchases being reset.
    zv::db::executa(db, QStringLiteral("DELETE FROM Caixa WHERE nrRecibo = :R"), {{"R", nrRecibo}});
}

void TDAOCaixa::excluiComplementares(const QSqlDatabase& db, const QString& dsLancamento, int cdFornecedor)
{
    // The link to the goods receipt is read from Lancto, not from Caixa, so the complementary
    // launches must still exist when this runs.
    zv::db::executa(db, QStringLiteral("DELETE FROM Caixa WHERE dsStatus = 'A' AND EXISTS (SELECT 1 FROM Lancto L "
                                       "WHERE L.dsLancamento = Caixa.dsLancamento AND L.cdPessoa = Caixa.cdPessoa AND L.dsStatus = 'A' "
                                       "AND L.dsLancamento_1 = :L AND L.cdMedico = :F)"),
                    {{"L", dsLancamento}, {"F", cdFornecedor}});
}

QString TDAOCaixa::textoNumeracao(const QString& chave)
{
    // Only builds the text: the caller binds :valor and passes in chave the WHERE clause, without
    // which the update would reach the whole table.
    return QStringLiteral("UPDATE Caixa SET dsLancamento = :valor") + chave;
}
